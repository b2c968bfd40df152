"""The Windows installer under Wine, in a fresh prefix and its own X server, as IT deploys it.

Its interface is Spanish. /S installs without a question: the stripped exe, its icon and the README
into Program Files, a Start-menu shortcut for every user that shows the icon, and an uninstaller
registered in Add/Remove Programs with the icon and the version. The program starts from the
installed path and Escape ends it with 0. The uninstaller's /S removes the folder, the shortcut and
the registry key.
"""

import argparse
import os
import subprocess
import sys
import unittest

from tests.e2e import xsession
from tests.packaging.wine_prefix import FIRST_START_SECONDS, WinePrefixTestCase

INSTALLER = None  # the installer under test, from --installer
VERSION = None  # the version it installs, from --version

INSTALLED_FILES = {"grafexp.exe", "grafexp.ico", "README.md", "Desinstalar.exe"}
SHORTCUT = "ProgramData/Microsoft/Windows/Start Menu/Programs/Funciones exponenciales.lnk"


class WindowsInstallerTest(WinePrefixTestCase):
    def test_interface_is_spanish(self):
        installer = subprocess.Popen(["wine", INSTALLER], env=self.prefix.env,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(installer.wait)
        self.addCleanup(installer.kill)

        def installer_window():
            found = self.server.run("xdotool", "search", "--onlyvisible", "--name", "Funciones exponenciales",
                                    check=False).split()
            return found[0] if found else None
        window = xsession.wait_until(installer_window, FIRST_START_SECONDS, "the installer's window")
        self.assertEqual(self.server.run("xdotool", "getwindowname", window).strip(),
                         "Instalación de Funciones exponenciales")

    def test_silent_install_start_and_silent_uninstall(self):
        self.assertEqual(self.prefix.run(INSTALLER, "/S"), 0)
        folders = self.prefix.install_folders()
        self.assertEqual(len(folders), 1, folders)
        folder = folders[0]
        print("installed files:", *sorted(os.listdir(folder)), sep="\n  ")
        self.assertEqual(set(os.listdir(folder)), INSTALLED_FILES)
        symbols = subprocess.run(["i686-w64-mingw32-nm", os.path.join(folder, "grafexp.exe")],
                                 capture_output=True, text=True)
        self.assertIn("no symbols", symbols.stderr, "the installed exe keeps its symbols")
        self.assertShortcutShowsTheIcon()
        entry = self.prefix.uninstall_entry("grafexp")
        self.assertIsNotNone(entry, "no uninstall key in the registry")
        self.assertEqual(entry["DisplayName"], '"Funciones exponenciales"')
        self.assertEqual(entry["DisplayVersion"], f'"{VERSION}"')
        self.assertRegex(entry["DisplayIcon"], r'\\\\grafexp\.ico"$')
        self.assertRegex(entry["QuietUninstallString"], r'\\\\Desinstalar\.exe\\" /S"$')

        program = xsession.Program(self.server, ["wine", os.path.join(folder, "grafexp.exe")], env=self.prefix.env,
                                   timeout=60)
        self.addCleanup(program.kill)
        program.focus()
        self.server.key("Escape")
        self.assertEqual(program.wait_exit(60), 0)
        self.prefix.wait_until_idle()

        self.assertEqual(self.prefix.run(os.path.join(folder, "Desinstalar.exe"), "/S"), 0)
        self.assertEqual(self.prefix.install_folders(), [])
        self.assertFalse(os.path.exists(self.prefix.drive_c(SHORTCUT)), "the shortcut is left")
        self.assertIsNone(self.prefix.uninstall_entry("grafexp"), "the uninstall key is left")

    def assertShortcutShowsTheIcon(self):
        shortcut = self.prefix.drive_c(SHORTCUT)
        self.assertTrue(os.path.isfile(shortcut), "no Start-menu shortcut for every user")
        with open(shortcut, "rb") as link:
            self.assertTrue("\\grafexp.ico".encode("utf-16-le") in link.read(), "the shortcut shows no icon")


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--installer", required=True)
    parser.add_argument("--version", required=True)
    known, rest = parser.parse_known_args()
    INSTALLER, VERSION = os.path.abspath(known.installer), known.version
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
