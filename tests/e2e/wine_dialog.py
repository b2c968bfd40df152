"""The Windows build under Wine in a fresh prefix of its own on its own X server, driven as a pupil
at the keyboard drives it: the session that the Windows tests share (a curve drawn from row 1, then
an entry refused in row 2), and the prefix's user settings (the system colours) set before a start.
"""

import shutil
import subprocess
import tempfile
import unittest

from tests.e2e import xsession

# The first start of a fresh prefix sets Wine up (wineboot), which can take a minute or more.
FIRST_START_SECONDS = 240

# Wine's own "MS Sans Serif" has a 12-pixel cell where Windows' has 13, which gives the dialog
# 6 x 12 base units and a client area of 281 x 443; this face stands in with Windows' 6 x 13, so
# that the dialog is laid out as on Windows and as the layer lays it out (281 x 479).
WINDOWS_DIALOG_FONT = "DejaVu Sans Condensed"

HIGH_CONTRAST_COLOURS = {"Window": "0 0 0", "ButtonFace": "0 0 0",
                         "WindowText": "255 255 255", "ButtonText": "255 255 255"}


def draw_row_one(server, program):
    """a = 2, Tab, b = 1, Tab, Space on row 1's button: its curve drawn. The focus starts in its a box."""
    server.type("2")
    server.key("Tab")
    server.type("1")
    server.key("Tab")
    return program.after(lambda: server.key("space"))


def refuse_row_two(server, program):
    """From row 1's button: Tab, row 2's a = 20, its button pressed with Space, which the program
    refuses with its notice."""
    server.key("Tab")
    server.type("20")
    server.key("Tab", "Tab")
    return program.after(lambda: server.key("space"))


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
        """The session: row 1's curve drawn, then row 2's entry refused. The focus starts in row 1's a box."""
        draw_row_one(self.server, program)
        return refuse_row_two(self.server, program)

    def end(self, program):
        self.server.key("Escape")
        self.assertEqual(program.wait_exit(60), 0)
