"""The end-to-end tests: the real program in its own X server, read back as pixels and over AT-SPI."""
