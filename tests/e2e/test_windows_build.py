"""The 32-bit Windows build, started under Wine in its own X server and a fresh Wine prefix: its
dialog comes up with the program's title, and Escape ends it with exit code 0; and where the system
draws, the reference for the layer: the row that row 1's a box shares with row 2's is row 2's top
border before an entry box's menu opens over both and after it closes, with no step."""

import os
import time

from tests.e2e import xsession
from tests.e2e.wine_dialog import FIRST_START_SECONDS, WineDialogTestCase


class WindowsBuildTest(WineDialogTestCase):
    def test_escape_ends_the_dialog_with_exit_code_0(self):
        exe = xsession.PROGRAM
        self.assertTrue(os.path.isfile(exe), f"no Windows build at {exe}")
        program = xsession.Program(self.server, ["wine", exe], timeout=FIRST_START_SECONDS)
        self.addCleanup(program.kill)
        program.focus()
        self.server.key("Escape")
        self.assertEqual(program.wait_exit(60), 0)


    def test_the_boxes_shared_row_is_the_same_after_a_menu_closes_over_them(self):
        exe = xsession.PROGRAM
        program = xsession.Program(self.server, ["wine", exe], timeout=FIRST_START_SECONDS)
        self.addCleanup(program.kill)
        program.focus()
        # Near the top left of row 1's a box (the system's dialog units are not the layer's, so the
        # boxes are found on the screen): its menu drops over the rest of it and over row 2's.
        column, row = self.find_first_box(program.frame)
        press = (column + 6, row + 4)
        program.after(lambda: program.click(*press))
        time.sleep(0.6)
        before = program.client()
        shared = self.shared_row(before, press)
        program.after(lambda: self.server.xdotool("mousemove", program.x + press[0], program.y + press[1], "click", "3"))
        program.after(lambda: self.server.key("Escape"))
        after = program.client()
        width = program.width
        for y in (shared - 1, shared, shared + 1):
            self.assertEqual(before.crop(column, y, width - column, 1).rgb, after.crop(column, y, width - column, 1).rgb,
                             f"row {y} changed where the menu was: a step in the boxes' border")
        self.server.key("Escape")
        self.assertEqual(program.wait_exit(60), 0)

    @staticmethod
    def find_first_box(image):
        """The top-left white pixel of row 1's a box: the first long white run of the lower half."""
        for y in range(image.height // 2, image.height):
            run = 0
            for x in range(image.width // 2):
                run = run + 1 if image.pixel(x, y) == (255, 255, 255) else 0
                if run == 20:
                    return x - 19, y
        raise AssertionError("no entry box found")

    @staticmethod
    def shared_row(image, press):
        """The first row of row 2's box border below the press: its darkest pixel in that column."""
        x, y = press
        while image.pixel(x, y) == (255, 255, 255):
            y += 1
        while image.pixel(x, y + 1) != (255, 255, 255):
            y += 1
        return y


if __name__ == "__main__":
    xsession.main()
