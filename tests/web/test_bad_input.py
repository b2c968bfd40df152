"""Rough input on the web page gets what it gets on Linux: each case plays the same session on the
page in headless Chromium or Firefox ESR and on the native program's headless host, and compares the
frames byte for byte; the page must also stay alive (no script error, the program still running).

LongPasteTest pastes 100 kB through the system clipboard and looks at both ends of the box.
ForeignTextTest types characters outside Windows-1252, which both show as '?'.
TapStormTest taps all over the dialog, hundreds of times, with entries in every row.
TabTest walks the tab stops forwards and back, typing on the way.
TouchTest types and draws a curve with taps alone.

Usage: test_bad_input.py --page-dir <the web build's web/> --headless-session <web_headless_session>
       [--engine chromium|firefox]
"""

import random
import sys
import unittest

from tests.e2e import layout
from tests.web import page_fixture

FRAME_WIDTH, FRAME_HEIGHT = 281, 479
RED = (255, 0, 0)


class Session:
    """One session played on the page and kept for the native program alike."""

    def __init__(self, test, device_pixel_ratio=1):
        self.page = page_fixture.Page(device_pixel_ratio=device_pixel_ratio)
        test.addCleanup(self.page.close)
        self.browser = self.page.browser
        self.mark = self.browser.event_mark()
        self.actions = []

    def play(self, session):
        self.page.play(session)
        self.actions += session

    def click(self, name):
        self.play(page_fixture.click(name))

    def tap_at(self, x, y):
        """A finger's tap on frame pixel (x, y)."""
        self.play([("tap", x, y)])

    def tap(self, name):
        self.tap_at(*layout.centre(name))

    def type(self, text):
        self.play([("text", text)])

    def key(self, name, shift=False):
        self.play(page_fixture.chord("shift", name) if shift else page_fixture.key(name))

    def paste(self, text):
        """Text put on the system clipboard by another program, then Ctrl+V."""
        self.play([("clipboard", text)] + page_fixture.chord("control", "V"))

    def native_frame(self):
        """The native program's last frame after the same session, as readFrame's bytes."""
        return page_fixture.native_frame(self.actions)

    def assert_same_frame(self, test, what):
        shown, expected = self.page.frame(), self.native_frame()
        test.assertEqual(len(shown), FRAME_WIDTH * FRAME_HEIGHT * 4, what)
        test.assertTrue(shown == expected, f"{what}: the page's frame differs from the native one, "
                        + page_fixture.first_difference(expected, shown, FRAME_WIDTH))
        return shown

    def assert_alive(self, test):
        test.assertEqual(self.browser.script_errors(self.mark), [], "the page's script threw")
        test.assertFalse(self.browser.evaluate("grafexp.ended"), "the program ended")


def fill_every_row(session):
    """Entries in all six rows, three of them out of range, so that buttons draw curves and notices."""
    rows = [("2", "1"), ("0,5", "0"), ("20", "1"), ("3/2", "-2"), ("1", "0"), ("10", "9")]
    for number, (a, b) in enumerate(rows, start=1):
        session.click(f"a{number}")
        session.type(a)
        session.click(f"b{number}")
        session.type(b)


class LongPasteTest(unittest.TestCase):
    def test_a_100_kb_paste_gives_the_box_what_linux_gives_it(self):
        session = Session(self)
        text = ("1/2 -3,5 ñandú € 😀 Ω " * 5000)[:100_000]
        session.click("a1")
        session.paste(text)
        session.assert_same_frame(self, "after the paste")
        session.key("Home")
        start = session.assert_same_frame(self, "at the start of the box")
        session.key("End")
        end = session.assert_same_frame(self, "at the end of the box")
        self.assertNotEqual(start, end, "the box did not scroll: the paste is not all there")
        session.click("button1")
        session.assert_same_frame(self, "after the row's button")
        session.assert_alive(self)


class ForeignTextTest(unittest.TestCase):
    def test_characters_outside_windows_1252_show_as_question_marks(self):
        # The box is narrower than the text: it is looked at from its end and from its start.
        session = Session(self)
        session.click("a1")
        session.type("aΩЖ中😀é€b")
        at_end = session.assert_same_frame(self, "after typing")
        session.key("Home")
        at_start = session.assert_same_frame(self, "at the start of the box")
        # What the box holds is "a????é€b": one '?' a character, the emoji too (one character, two
        # UTF-16 units).
        plain = Session(self)
        plain.click("a1")
        plain.type("a????é€b")
        self.assertTrue(at_end == plain.native_frame(), "the end of the text is not shown as on Linux")
        plain.key("Home")
        self.assertTrue(at_start == plain.native_frame(), "the characters are not shown as one '?' each")
        session.assert_alive(self)


class TapStormTest(unittest.TestCase):
    def test_hundreds_of_taps_all_over_the_dialog_end_as_on_linux(self):
        session = Session(self)
        fill_every_row(session)
        chooser = random.Random(20261221)
        targets = layout.STOP_NAMES
        for tap in range(1, 401):
            if chooser.random() < 0.5:
                session.tap(chooser.choice(targets))
            else:
                session.tap_at(chooser.randrange(FRAME_WIDTH), chooser.randrange(FRAME_HEIGHT))
            if tap % 100 == 0:
                session.assert_same_frame(self, f"after {tap} taps")
        frames = session.browser.evaluate("grafexp.frameCount")
        session.tap("button1")
        self.assertGreater(session.browser.evaluate("grafexp.frameCount"), frames, "a tap no longer paints")
        session.assert_same_frame(self, "after the last tap")
        session.assert_alive(self)


class TabTest(unittest.TestCase):
    def test_tab_and_shift_tab_walk_the_tab_stops_as_on_linux(self):
        session = Session(self)
        session.click("a1")
        for _ in range(20):
            session.key("Tab")
            session.type("1")
        for _ in range(7):
            session.key("Tab", shift=True)
        session.type("5")
        session.assert_same_frame(self, "after the walk")
        self.assertFalse(session.browser.evaluate("document.activeElement === document.body"),
                         "Tab left the page's text input")
        session.assert_alive(self)


class TouchTest(unittest.TestCase):
    def test_taps_type_and_draw_a_curve_as_clicks_do(self):
        for ratio in (1, 2):
            with self.subTest(device_pixel_ratio=ratio):
                session = Session(self, ratio)
                session.tap("a1")
                self.assertTrue(session.browser.evaluate("grafexp.textInput"), "a tap on a box gives it the keyboard")
                session.type("2")
                session.tap("b1")
                session.type("1")
                session.tap("button1")
                frame = session.assert_same_frame(self, "after the taps")
                self.assertEqual(session.page.pixel(frame, 140, 153), RED, "2^(x-1) at x = 0")
                session.assert_alive(self)


def main():
    rest = page_fixture.parse_arguments()
    unittest.main(module="__main__", argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
