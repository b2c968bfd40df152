"""The Windows build under the system's high-contrast colours (black window and face, white text):
the properties panel and the reminder notice are white boxes that the program draws itself, and
their text is the same black text inside them as in normal colours, pixel for pixel."""

from tests.e2e import xsession
from tests.e2e.wine_dialog import HIGH_CONTRAST_COLOURS, WineDialogTestCase


def panel_box(program):
    """The properties panel's frame inside its outline and rounded corners: it hangs from the client
    area's bottom."""
    return 10, program.height - 112, program.width - 20, 104


def notice_box(program):
    """The reminder notice's box, inside its outline: laid across 0.6 of the width from the top."""
    reference = int(program.width * 0.6)
    return 7, reference - 28, program.width - 14, 31


def dark_pixels(image):
    return sum(1 for i in range(0, len(image.rgb), 3) if max(image.rgb[i:i + 3]) < 128)


class HighContrastTest(WineDialogTestCase):
    def session_picture(self):
        program = self.start()
        picture = self.draw_a_curve_then_refuse_an_entry(program)
        self.end(program)
        self.wait_until_idle()
        return program, picture

    def test_the_panel_and_the_notice_keep_their_black_text(self):
        program, normal = self.session_picture()
        self.set_colours(HIGH_CONTRAST_COLOURS)
        _, contrast = self.session_picture()
        self.assertNotEqual(normal.rgb, contrast.rgb, "the high-contrast colours did not reach the dialog")
        for name, box in (("panel", panel_box(program)), ("notice", notice_box(program))):
            with self.subTest(name):
                expected = normal.crop(*box)
                self.assertGreater(dark_pixels(expected), 200, f"no text in the {name} in normal colours")
                self.assertEqual(expected.rgb, contrast.crop(*box).rgb,
                                 f"the {name}'s text differs in high contrast")


if __name__ == "__main__":
    xsession.main()
