"""The Windows build under Wine in a fresh prefix of its own on its own X server, driven as a pupil
at the keyboard drives it: the session that the Windows tests share (a curve drawn from row 1, then
an entry refused in row 2), and the prefix's user settings (the system colours) set before a start.
"""

import shutil
import subprocess
import tempfile
import unittest

import xsession

# The first start of a fresh prefix sets Wine up (wineboot), which can take a minute or more.
FIRST_START_SECONDS = 240

# Wine's own "MS Sans Serif" has a 12-pixel cell where Windows' has 13, which gives the dialog
# 6 x 12 base units and a client area of 281 x 443; this face stands in with Windows' 6 x 13, so
# that the dialog is laid out as on Windows and as the layer lays it out (281 x 479).
WINDOWS_DIALOG_FONT = "DejaVu Sans Condensed"

HIGH_CONTRAST_COLOURS = {"Window": "0 0 0", "ButtonFace": "0 0 0",
                         "WindowText": "255 255 255", "ButtonText": "255 255 255"}


class WineDialogTestCase(unittest.TestCase):
    """A test case with its own X server and Wine prefix, both removed after it."""

    def setUp(self):
        self.prefix = tempfile.mkdtemp(prefix="grafexp-wine-")
        self.addCleanup(shutil.rmtree, self.prefix, ignore_errors=True)
        self.server = xsession.XServer()
        self.addCleanup(self.server.close)
        self.server.env.update(WINEPREFIX=self.prefix, WINEDEBUG="-all",
                               WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d")
        self.addCleanup(self.stop_wineserver)

    def stop_wineserver(self):
        subprocess.run(["wineserver", "-k"], env=self.server.env, check=False,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.wait_until_idle()

    def wait_until_idle(self):
        subprocess.run(["wineserver", "-w"], env=self.server.env, check=False, timeout=120,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def set_colours(self, colours):
        """Writes the user's system colours, as the Control Panel keeps them, for the next start."""
        for name, value in colours.items():
            subprocess.run(["wine", "reg", "add", r"HKCU\Control Panel\Colors", "/v", name, "/d", value, "/f"],
                           env=self.server.env, check=True, capture_output=True, timeout=FIRST_START_SECONDS)
        self.wait_until_idle()

    def lay_out_as_windows_does(self):
        """The dialog font stood in for with one of Windows' metrics, for the next start."""
        subprocess.run(["wine", "reg", "add", r"HKCU\Software\Wine\Fonts\Replacements", "/v", "MS Sans Serif",
                        "/d", WINDOWS_DIALOG_FONT, "/f"],
                       env=self.server.env, check=True, capture_output=True, timeout=FIRST_START_SECONDS)
        self.wait_until_idle()

    def start(self, command=None, env=None):
        program = xsession.Program(self.server, command or ["wine", xsession.PROGRAM],
                                   timeout=FIRST_START_SECONDS, env=env)
        self.addCleanup(program.kill)
        program.focus()
        return program

    def draw_a_curve_then_refuse_an_entry(self, program):
        """Row 1: a = 2, b = 1, its button pressed with Space; then row 2's a = 20, pressed too,
        which the program refuses with its notice. The focus starts in row 1's a box."""
        self.server.type("2")
        self.server.key("Tab")
        self.server.type("1")
        self.server.key("Tab")
        program.after(lambda: self.server.key("space"))
        self.server.key("Tab")
        self.server.type("20")
        self.server.key("Tab", "Tab")
        return program.after(lambda: self.server.key("space"))

    def end(self, program):
        self.server.key("Escape")
        self.assertEqual(program.wait_exit(60), 0)
