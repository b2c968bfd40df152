"""The tests of what a school installs: the Debian package and the Windows installers under Wine."""
