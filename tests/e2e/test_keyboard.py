"""The keyboard as a pupil uses it: where the focus starts, how Tab and Shift+Tab walk the rows,
and that Enter in an edit box changes nothing. The focus is found by what the screen shows: a typed
digit lands in the focused edit box, and a focused button differs from its look without focus."""

from tests.e2e import layout
from tests.e2e import xsession


class KeyboardTest(xsession.ProgramTestCase):
    def setUp(self):
        super().setUp()
        self.unfocused_buttons = None

    def type_and_find_box(self, text):
        """Types `text` and returns the tab stop whose pixels changed, or fails when none did."""
        before = self.program.frame
        after = self.program.after(lambda: self.server.type(text))
        changed = before.differences(after)
        name = layout.control_at(changed)
        self.assertIsNotNone(name, f"typing {text!r} changed pixels at {changed}, in no tab stop")
        self.assertTrue(layout.inside(changed, name), f"typing {text!r} changed {changed}, beyond {name}")
        return name

    def button_looks(self, frame):
        return {name: frame.crop(l, t, r - l, b - t).rgb
                for name, (l, t, r, b) in layout.RECTS.items() if name.startswith("button")}

    def focused_button(self):
        now = self.button_looks(self.program.frame)
        differing = [name for name in now if now[name] != self.unfocused_buttons[name]]
        self.assertLessEqual(len(differing), 1, f"more than one button looks focused: {differing}")
        return differing[0] if differing else None

    def assert_focus(self, expected, step):
        if expected.startswith("button"):
            self.assertEqual(self.focused_button(), expected, f"after {step}")
            return
        self.assertIsNone(self.focused_button(), f"a button looks focused after {step}")
        self.assertEqual(self.type_and_find_box("8"), expected, f"after {step}")
        self.program.after(lambda: self.server.key("BackSpace"))

    def walk(self, key, order):
        for step, expected in enumerate(order, start=1):
            self.program.after(lambda: self.server.key(key))
            self.assert_focus(expected, f"{key} number {step}")

    def test_typing_goes_to_the_a_box_of_the_first_row(self):
        self.assertEqual(self.type_and_find_box("2"), "a1")
        self.assertEqual(self.type_and_find_box("5"), "a1")

    def test_tab_walks_the_eighteen_stops_in_order_and_wraps(self):
        self.unfocused_buttons = self.button_looks(self.program.frame)
        self.assert_focus("a1", "the start")
        self.walk("Tab", layout.STOP_NAMES[1:] + ["a1", "b1"])

    def test_shift_tab_walks_back_and_wraps(self):
        self.unfocused_buttons = self.button_looks(self.program.frame)
        backwards = list(reversed(layout.STOP_NAMES))
        self.walk("shift+Tab", backwards + ["button6"])

    def test_enter_in_an_edit_box_changes_nothing(self):
        typed = self.program.after(lambda: self.server.type("2"))
        self.server.key("Return")
        # The digit typed after Enter is handled after it, so once it shows, Enter has had its effect.
        after = self.program.after(lambda: self.server.type("1"))
        changed = typed.differences(after)
        self.assertTrue(layout.inside(changed, "a1"), f"Enter and a digit changed {changed}, beyond the a box")
        self.assertIsNone(self.program.process.poll(), "Enter ended the program")


if __name__ == "__main__":
    xsession.main()
