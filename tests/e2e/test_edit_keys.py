"""The entry boxes and the dialog's arrow keys under real input, in either build: the Linux build,
or with --program pointing at grafexp.exe, the Windows build under Wine in a fresh prefix, so the
same cases check our layer and the system's own controls alike.

- the key sequences of tests/user/edit_key_cases.txt, each typed into row 1's a box, the text read
  back through the X clipboard (Home, Shift+End, Ctrl+C) and compared with the system's result;
- a double click, which selects the word under the pointer;
- the box's context menu, opened with the right button and operated with its mnemonics;
- Down on row 1's button moves the focus to row 2's a box with its text selected, so Space
  replaces that entry and draws no curve.

Controls are found from the template's dialog units and the client size, which differ between
the builds' dialog fonts.
"""

import os
import shutil
import subprocess
import tempfile
import time
import unittest

from tests.e2e import layout
from tests.e2e import xsession

CASES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "user", "edit_key_cases.txt")
DIALOG_UNITS = (187, 295)  # the template's width and height
FIRST_START_SECONDS = 240  # a fresh Wine prefix sets itself up on the first start
KEY_NAMES = {"Left": "Left", "Right": "Right", "Up": "Up", "Down": "Down", "Home": "Home", "End": "End",
             "Back": "BackSpace", "Del": "Delete", "Ins": "Insert"}
MODIFIERS = {"S": "shift", "C": "ctrl"}


def read_cases():
    with open(CASES, encoding="utf-8") as table:
        rows = [line.rstrip("\n").split("\t") for line in table if line.strip() and not line.startswith("#")]
    return [(name, keys, expected) for name, keys, expected in rows]


def xdotool_steps(keys):
    """The case's keys as xdotool steps: ("type", text) and ("key", keysym)."""
    steps, position = [], 0
    while position < len(keys):
        if keys[position] == "{":
            end = keys.index("}", position)
            *held, name = keys[position + 1:end].split("+")
            keysym = KEY_NAMES.get(name, name.lower() if len(name) == 1 else name)
            steps.append(("key", "+".join([MODIFIERS[m] for m in held] + [keysym])))
            position = end + 1
        else:
            end = keys.find("{", position)
            end = len(keys) if end < 0 else end
            steps.append(("type", keys[position:end]))
            position = end
    return steps


class EditKeysTest(unittest.TestCase):
    """One program for all the cases: a fresh Wine prefix takes a minute or more to set up."""

    @classmethod
    def setUpClass(cls):
        cls.cleanups = []
        try:
            cls.server = xsession.XServer()
            cls.cleanups.append(cls.server.close)
            command, timeout = [xsession.PROGRAM], 20
            if xsession.PROGRAM.endswith(".exe"):
                cls.start_wine_prefix()
                command, timeout = ["wine", xsession.PROGRAM], FIRST_START_SECONDS
            cls.program = xsession.Program(cls.server, command, timeout=timeout)
            cls.cleanups.append(cls.program.kill)
            cls.program.focus()
        except BaseException:
            cls.tearDownClass()
            raise

    @classmethod
    def tearDownClass(cls):
        for cleanup in reversed(cls.cleanups):
            cleanup()

    @classmethod
    def start_wine_prefix(cls):
        prefix = tempfile.mkdtemp(prefix="grafexp-wine-")
        cls.cleanups.append(lambda: shutil.rmtree(prefix, ignore_errors=True))
        cls.server.env.update(WINEPREFIX=prefix, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")
        cls.cleanups.append(lambda: subprocess.run(["wineserver", "-k"], env=cls.server.env, check=False,
                                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))

    def centre(self, name):
        """The centre of a tab stop in screen pixels."""
        _, x, y, width, height = next(stop for stop in layout.TAB_STOPS if stop[0] == name)
        scale_x = self.program.width / DIALOG_UNITS[0]
        scale_y = self.program.height / DIALOG_UNITS[1]
        return self.program.x + round((x + width / 2) * scale_x), self.program.y + round((y + height / 2) * scale_y)

    def click(self, name, button=1):
        x, y = self.centre(name)
        self.server.xdotool("mousemove", x, y, "click", button)

    def play(self, keys):
        for kind, what in xdotool_steps(keys):
            if kind == "key":
                self.server.key(what)
            else:
                self.server.type(what)

    def clipboard(self):
        result = subprocess.run([xsession.TOOLS["read_clipboard"]], env=self.server.env, capture_output=True)
        return result.stdout.decode("utf-8") if result.returncode == 0 else None

    def text_of(self, name, tag):
        """The box's text, read through the clipboard: it is wrapped in "[tag:" and "]" first, so
        that what comes back is known to be this copy and not an earlier one, even when empty."""
        self.click(name)
        self.play("{End}]{Home}[" + tag + ":{Home}{S+End}{C+C}")
        copied = xsession.wait_until(
            lambda: (lambda text: text if text and text.startswith(f"[{tag}:") else None)(self.clipboard()),
            10, f"the clipboard to hold the copy tagged {tag}")
        self.assertTrue(copied.endswith("]"), f"the copy {copied!r} lost its end")
        return copied[len(tag) + 2:-1]

    def empty_box(self, name):
        self.click(name)
        self.play("{Home}{S+End}{Del}")

    def test_key_sequences_give_the_systems_text(self):
        for number, (name, keys, expected) in enumerate(read_cases(), start=1):
            with self.subTest(name):
                self.empty_box("a1")
                self.play("old{Home}{S+End}{Del}" + keys)
                self.assertEqual(self.text_of("a1", f"{number:02}"), expected, f"{name}: {keys}")

    def test_the_context_menu_copies_deletes_and_undoes(self):
        self.empty_box("a1")
        self.play("12,5{S+Left}{S+Left}")
        before = self.program.wait_for_stable_frame()
        self.program.frame = before
        self.program.after(lambda: self.click("a1", button=3))  # the menu shows
        self.program.after(lambda: self.server.key("c"))  # Copiar: the menu goes
        xsession.wait_until(lambda: self.clipboard() == ",5", 10, "the menu's Copiar to copy ',5'")
        # Wine's menu speaks the session's language, so the rest goes by place: Eliminar is the
        # fifth item and Deshacer the first.
        self.program.after(lambda: self.click("a1", button=3))
        self.program.after(lambda: self.server.key("Down", "Down", "Down", "Down", "Down", "Return"))
        self.program.after(lambda: self.click("a1", button=3))
        self.program.after(lambda: self.server.key("Down", "Return"))  # Deshacer: ",5" is back, selected
        self.server.type("7")
        self.assertEqual(self.text_of("a1", "menu"), "127")
        self.assertIsNone(self.program.process.poll(), "the menu's keys ended the program")

    def test_a_double_click_selects_the_word_under_the_pointer(self):
        self.empty_box("a1")
        self.play("12 5{Home}")
        _, y = self.centre("a1")
        left = self.program.x + round(36 * self.program.width / DIALOG_UNITS[0])  # a1's left edge
        # Longer than the double-click time, so that the click that focused the box is not taken
        # for the first half of this double click.
        time.sleep(0.7)
        # Inside the "1", past the border and the margin that both builds leave before the text.
        self.server.xdotool("mousemove", left + 8, y, "click", "--repeat", "2", "--delay", "80", "1")
        self.server.type("7")
        self.assertEqual(self.text_of("a1", "double"), "75", "the word and its space were not selected")

    def test_down_on_a_button_moves_to_the_next_rows_a_box_and_selects_its_text(self):
        self.empty_box("a2")
        self.play("3")
        self.empty_box("a1")
        self.play("2{Tab}1{Tab}")  # the focus is on row 1's button
        graph = self.graph_pixels()
        self.server.key("Down", "space")
        self.assertEqual(self.text_of("a2", "down"), " ", "Space did not replace row 2's a")
        self.assertEqual(self.graph_pixels(), graph, "a curve was drawn")

    def graph_pixels(self):
        """The graph panel's pixels: the band above the instructions."""
        frame = self.program.wait_for_stable_frame()
        return frame.crop(0, 0, frame.width, frame.height * 40 // 100).rgb


if __name__ == "__main__":
    xsession.main()
