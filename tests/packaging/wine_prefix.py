"""A fresh Wine prefix on an X server, for running an installer as IT would on a new computer.

No menu entries or file associations leak to the desktop. Its registry is read from the files that
wineserver saves (system.reg), after every process of the prefix has ended.
"""

import glob
import os
import re
import shutil
import subprocess
import tempfile
import unittest

from tests.e2e import xsession

# The first start of a fresh prefix sets Wine up (wineboot), which can take a minute or more.
FIRST_START_SECONDS = 240
UNINSTALL_PATH = r"Software\\\\(?:Wow6432Node\\\\)?Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\"


class WinePrefix:
    def __init__(self, server):
        self.path = tempfile.mkdtemp(prefix="grafexp-wine-")
        self.env = dict(server.env, WINEPREFIX=self.path, WINEDEBUG="-all",
                        WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d")

    def run(self, *command, timeout=FIRST_START_SECONDS):
        """Runs a Windows program and waits for it and every process it started; its exit code."""
        result = subprocess.run(["wine", *command], env=self.env, capture_output=True, text=True, timeout=timeout)
        self.wait_until_idle()
        return result.returncode

    def wait_until_idle(self):
        # wineserver -w returns once the prefix's last process has ended and the registry is saved.
        subprocess.run(["wineserver", "-w"], env=self.env, check=False, timeout=120)

    def drive_c(self, *parts):
        return os.path.join(self.path, "drive_c", *parts)

    def install_folders(self):
        return glob.glob(self.drive_c("Program Files*", "grafexp"))

    def machine_keys(self, path_pattern):
        """{key name: {value name: value as the .reg file writes it}} of the machine's registry keys
        whose path matches the pattern (a regular expression over the path as system.reg spells it)."""
        with open(os.path.join(self.path, "system.reg"), encoding="utf-8", errors="replace") as registry:
            text = registry.read()
        keys = {}
        for match in re.finditer(r"^\[(" + path_pattern + r")\][^\n]*\n(.*?)(?:\n\n|\Z)", text,
                                 re.MULTILINE | re.DOTALL):
            keys[match.group(1)] = dict(re.findall(r'^"([^"]+)"=(.*)$', match.group(2), re.MULTILINE))
        return keys

    def uninstall_entries(self):
        """{name of the entry's key: its values} of every entry in Add/Remove Programs."""
        return {path.rsplit("\\", 1)[-1]: values
                for path, values in self.machine_keys(UNINSTALL_PATH + r"[^\\\]]+").items()}

    def uninstall_entry(self, name):
        """The values of one Add/Remove Programs entry (32-bit view), or None."""
        return self.uninstall_entries().get(name)

    def stop(self):
        subprocess.run(["wineserver", "-k"], env=self.env, check=False,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.wait_until_idle()

    def remove(self):
        shutil.rmtree(self.path, ignore_errors=True)


class WinePrefixTestCase(unittest.TestCase):
    """A test case with its own X server and a fresh prefix on it, both removed after it."""

    def setUp(self):
        self.server = xsession.XServer()
        self.addCleanup(self.server.close)
        self.prefix = WinePrefix(self.server)
        self.addCleanup(self.prefix.remove)
        self.addCleanup(self.prefix.stop)
