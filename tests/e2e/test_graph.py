"""The graph as a pupil makes it: entries typed into the rows and the rows' buttons clicked, checked
on the window's pixels. Positions are worked out by hand for the 281 x 479 client area: the origin
column is 281 div 2 = 140, the x axis lies on row trunc(0.58 x 281) = 162, one unit of x is 25
pixels and one unit of y 18 pixels. The reminder notice is the box from (5, 138) to (276, 173),
from 0.6 x 281 = 168.6: trunc(168.6 - 30) and trunc(168.6 + 5); its top edge is row 138. The
properties panel's frame runs from row 479 - 115 = 364 to 479 - 2, its top edge on row 364."""

from tests.e2e import layout
from tests.e2e import xsession

BLACK, WHITE = (0, 0, 0), (255, 255, 255)
SLOT_COLOURS = {
    1: ("red", (255, 0, 0)), 2: ("green", (0, 255, 0)), 3: ("magenta", (255, 0, 255)),
    4: ("navy", (0, 0, 128)), 5: ("purple", (128, 0, 128)), 6: ("spring green", (0, 255, 128)),
}
GRAPH_ROWS = range(0, 220)
NOTICE_TOP_ROW, NOTICE_LEFT, NOTICE_RIGHT = 138, 5, 276
PANEL_TOP_ROW = 364


def count_on_row(frame, row, columns, colour):
    return sum(1 for x in columns if frame.pixel(x, row) == colour)


def count_in_rows(frame, rows, colour):
    return sum(1 for y in rows for x in range(frame.width) if frame.pixel(x, y) == colour)


class GraphTest(xsession.ProgramTestCase):
    def enter(self, slot, a, b):
        for box, text in ((f"a{slot}", a), (f"b{slot}", b)):
            self.program.click(*layout.centre(box))
            self.program.after(lambda: self.server.type(text))

    def click_button(self, slot):
        """Clicks a row's button and returns the pixels once the repaint has been shown. The click
        may leave the picture as it was, so a mark follows it: Tab to the next box, a 9 typed at its
        end and taken back. Once the 9 has come and gone on screen, the click has been handled."""
        self.program.click(*layout.centre(f"button{slot}"))
        self.server.key("Tab", "End")
        self.program.after(lambda: self.server.type("9"))
        return self.program.after(lambda: self.server.key("BackSpace"))

    def assert_notice(self, frame, shown):
        edge = count_on_row(frame, NOTICE_TOP_ROW, range(NOTICE_LEFT, NOTICE_RIGHT), BLACK)
        if shown:
            self.assertEqual(edge, NOTICE_RIGHT - NOTICE_LEFT, "the notice's top edge is not whole")
            self.assertEqual(frame.pixel(NOTICE_LEFT, 155), BLACK)
            self.assertEqual(frame.pixel(NOTICE_RIGHT - 1, 155), BLACK)
            self.assertEqual(frame.pixel(NOTICE_LEFT + 1, NOTICE_TOP_ROW + 1), WHITE)
            self.assertEqual(frame.pixel(NOTICE_RIGHT - 2, 171), WHITE)
        else:
            self.assertLess(edge, 10, "a notice's top edge is drawn")

    def assert_panel(self, frame, shown):
        edge = count_on_row(frame, PANEL_TOP_ROW, range(20, 261), BLACK)
        self.assertEqual(edge, 241 if shown else 0, "properties panel's top edge")

    def replace(self, box, text):
        self.program.click(*layout.centre(box))
        self.server.key("End", *["BackSpace"] * 5)
        self.program.after(lambda: self.server.type(text))

    def test_a_bad_entry_shows_the_notice_each_time_and_draws_no_curve(self):
        self.enter(1, "0", "1")
        self.enter(2, "2", "1")
        frame = self.click_button(1)
        self.assert_notice(frame, shown=True)
        self.assertEqual(count_in_rows(frame, GRAPH_ROWS, SLOT_COLOURS[1][1]), 0, "a curve is drawn")
        self.assert_panel(frame, shown=False)

        # The notice is what one paint drew and no row keeps it: another row's clicks, which show its
        # curve and hide it again, repaint the window without it. So a notice seen after the next
        # click is that click's own paint.
        self.assert_notice(self.click_button(2), shown=False)  # row 2 shown
        frame = self.click_button(2)  # and hidden again
        self.assert_notice(frame, shown=False)
        self.assertEqual(count_in_rows(frame, GRAPH_ROWS, SLOT_COLOURS[2][1]), 0, "row 2's curve stayed")

        # A second click switches the bad row on again and its paint finds the entry bad again; a row
        # left on would be hidden by this click instead and draw no notice.
        frame = self.click_button(1)
        self.assert_notice(frame, shown=True)
        self.assertEqual(count_in_rows(frame, GRAPH_ROWS, SLOT_COLOURS[1][1]), 0, "a curve is drawn")

        self.replace("a1", "2")
        frame = self.click_button(1)
        self.assertGreater(count_in_rows(frame, GRAPH_ROWS, SLOT_COLOURS[1][1]), 50, "the corrected row's curve")
        self.assert_notice(frame, shown=False)
        self.assertIsNone(self.program.process.poll(), "the program ended")

    def test_a_good_entry_draws_the_curve_and_a_second_click_removes_it(self):
        self.enter(1, "2", "1")
        frame = self.click_button(1)
        self.assert_notice(frame, shown=False)
        # 2^(x - 1) x 18 pixels: x = 0 is 9 above the axis, x = 1 is 18 and x = 2 is 36.
        for column, row in ((140, 153), (165, 144), (190, 126)):
            self.assertEqual(frame.pixel(column, row), SLOT_COLOURS[1][1], f"curve at ({column}, {row})")
        self.assert_panel(frame, shown=True)

        frame = self.click_button(1)
        self.assertEqual(count_in_rows(frame, range(frame.height), SLOT_COLOURS[1][1]), 0, "the curve stayed")
        self.assert_panel(frame, shown=False)

    def test_an_entry_copied_and_pasted_into_another_row_draws_that_row_the_same_curve(self):
        self.program.click(*layout.centre("a1"))
        self.program.after(lambda: self.server.type("2"))
        self.program.after(lambda: self.server.key("shift+Home"))
        self.server.key("ctrl+c")
        self.program.click(*layout.centre("a2"))
        self.program.after(lambda: self.server.key("ctrl+v"))
        self.program.click(*layout.centre("b2"))
        self.program.after(lambda: self.server.type("1"))
        frame = self.click_button(2)
        for column, row in ((140, 153), (165, 144), (190, 126)):
            self.assertEqual(frame.pixel(column, row), SLOT_COLOURS[2][1], f"curve at ({column}, {row})")

    def test_six_rows_shown_at_once_each_in_its_colour(self):
        for slot, b in zip(range(1, 7), ("1", "0", "-1", "2", "-2", "3")):
            self.enter(slot, "2", b)
            self.click_button(slot)
        frame = self.program.frame
        self.assert_notice(frame, shown=False)
        for slot, (name, colour) in SLOT_COLOURS.items():
            self.assertGreater(count_in_rows(frame, GRAPH_ROWS, colour), 20, f"row {slot}'s {name} curve")
        self.assert_panel(frame, shown=True)


if __name__ == "__main__":
    xsession.main()
