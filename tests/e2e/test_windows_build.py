"""The 32-bit Windows build, started under Wine in its own X server and a fresh Wine prefix: its
dialog comes up with the program's title, and Escape ends it with exit code 0."""

import os
import shutil
import subprocess
import tempfile
import unittest

import xsession

# The first start of a fresh prefix sets Wine up (wineboot), which can take a minute or more.
FIRST_START_SECONDS = 240


class WindowsBuildTest(unittest.TestCase):
    def setUp(self):
        self.prefix = tempfile.mkdtemp(prefix="grafexp-wine-")
        self.addCleanup(shutil.rmtree, self.prefix, ignore_errors=True)
        self.server = xsession.XServer()
        self.addCleanup(self.server.close)
        self.server.env.update(WINEPREFIX=self.prefix, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")
        self.addCleanup(self.stop_wineserver)

    def stop_wineserver(self):
        subprocess.run(["wineserver", "-k"], env=self.server.env, check=False,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.run(["wineserver", "-w"], env=self.server.env, check=False, timeout=60,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def test_escape_ends_the_dialog_with_exit_code_0(self):
        exe = xsession.PROGRAM
        self.assertTrue(os.path.isfile(exe), f"no Windows build at {exe}")
        program = xsession.Program(self.server, ["wine", exe], timeout=FIRST_START_SECONDS)
        self.addCleanup(program.kill)
        program.focus()
        self.server.key("Escape")
        self.assertEqual(program.wait_exit(60), 0)


if __name__ == "__main__":
    xsession.main()
