"""The program on a machine where fontconfig finds no font at all (an empty configuration): it draws
its text from the built-in glyph table, rendered from the very faces that the normal start draws
with, so its window shows what the normal start shows, pixel for pixel, the instructions and a
typed entry included; it says so in one line on stderr, and Escape still ends it with 0."""

import os
import tempfile
import unittest

from tests.e2e import layout
from tests.e2e import xsession

EMPTY_CONFIGURATION = '<?xml version="1.0"?>\n<fontconfig></fontconfig>\n'
# The instructions' four lines, between the graph panel (0.8 x 281 = 224.8 pixels high) and the
# first row of entries (the b boxes' top, 179 dialog units down: row 290).
INSTRUCTION_ROWS = range(226, 289)


def dark_pixels(frame, rows):
    return sum(1 for y in rows for x in range(frame.width) if max(frame.pixel(x, y)) < 128)


class NoFontTest(unittest.TestCase):
    def session(self, env=None):
        """The window after a 2 is typed into row 1's a box, the program's exit code and stderr."""
        with xsession.XServer() as server:
            program = xsession.Program(server, [xsession.PROGRAM], env=dict(server.env, **(env or {})))
            self.addCleanup(program.kill)
            program.click(*layout.centre("a1"))
            frame = program.after(lambda: server.type("2"))
            server.key("Escape")
            return frame, program.wait_exit(10), program.stderr

    def test_text_is_drawn_from_the_built_in_table(self):
        with tempfile.TemporaryDirectory() as folder:
            configuration = os.path.join(folder, "fonts.conf")
            with open(configuration, "w") as out:
                out.write(EMPTY_CONFIGURATION)
            without_fonts, code, stderr = self.session({"FONTCONFIG_FILE": configuration})
        self.assertEqual(code, 0)
        lines = stderr.splitlines()
        self.assertEqual(len(lines), 1, stderr)
        self.assertIn("no font was found", lines[0])
        self.assertIn("built-in", lines[0])
        self.assertGreater(dark_pixels(without_fonts, INSTRUCTION_ROWS), 500, "no text in the instructions")
        with_fonts, _, normal_stderr = self.session()
        self.assertEqual(normal_stderr, "")
        self.assertIsNone(with_fonts.differences(without_fonts), "the window differs from the normal start's")


if __name__ == "__main__":
    xsession.main()
