"""The Windows build under the system's high-contrast colours (black window and face, white text).
With the high-contrast mode off, the properties panel and the reminder notice are white boxes that
the program draws itself, and their text is the same black text inside them as in normal colours,
pixel for pixel. With the mode on, the exe draws the high-contrast picture: the graph's fill and
text in the system's pair, and each of six curves, read back from the screen, at least 4.5:1
against the fill, at least 20 apart from every other (and from the text) in CIEDE2000, and at least
two pixels across in every row and column it crosses. Wine keeps the mode's Flags in the registry
but its SystemParametersInfo always says the mode is off, so these cases start the tests' copy of
the exe (--tool registry_contrast=...), which reads the Flags from the registry instead; a running
exe is told of a change of them as Windows tells it (--tool announce_contrast_change=...)."""

import subprocess

from tests.e2e import colours, layout, xsession
from tests.e2e import msaa_reading as msaa
from tests.e2e.test_contrast import GRAPH_ROWS, MINIMUM_CONTRAST, check_six_curves, draw_six_curves
from tests.e2e.wine_dialog import FIRST_START_SECONDS, HIGH_CONTRAST_COLOURS, WineDialogTestCase

HIGH_CONTRAST_KEY = r"HKCU\Control Panel\Accessibility\HighContrast"
MODE_ON, MODE_OFF = "127", "126"  # Windows' Flags with and without HCF_HIGHCONTRASTON
LIGHT_COLOURS = {"Window": "255 255 255", "ButtonFace": "255 255 255",
                 "WindowText": "0 0 0", "ButtonText": "0 0 0"}


def panel_box(program):
    """The properties panel's frame inside its outline and rounded corners: it hangs from the client
    area's bottom."""
    return 10, program.height - 112, program.width - 20, 104


def notice_box(program):
    """The reminder notice's box, inside its outline: laid across 0.6 of the width from the top."""
    reference = int(program.width * 0.6)
    return 7, reference - 28, program.width - 14, 31


def notice_text(program):
    """The notice's two lines, inside its box with room to spare."""
    reference = int(program.width * 0.6)
    return 10, reference - 24, program.width - 20, 22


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


def refuse_row_two_again(server, program):
    """Row 2's a box, 2 as the six curves left it, made 20 and its button pressed: the notice."""
    program.click(*layout.centre("a2"))
    program.after(lambda: server.type("0"))
    return program.after(lambda: program.click(*layout.centre("button2")))


class HighContrastModeTest(WineDialogTestCase):
    def set_mode(self, flags, running=False):
        """Writes the mode's Flags; with no exe `running`, waits for Wine to settle before the next start."""
        subprocess.run(["wine", "reg", "add", HIGH_CONTRAST_KEY, "/v", "Flags", "/d", flags, "/f"],
                       env=self.server.env, check=True, capture_output=True, timeout=FIRST_START_SECONDS)
        if not running:
            self.wait_until_idle()

    def six_curves(self, name, exe=None):
        program = self.start(["wine", exe or xsession.TOOLS["registry_contrast"]])
        frame = draw_six_curves(self.server, program)
        xsession.keep_picture(frame, name)
        return program, frame

    def test_the_mode_draws_curves_a_pupil_can_tell_apart_on_the_systems_pair(self):
        self.lay_out_as_windows_does()
        for name, system, fill, foreground, words in (
                ("dark", HIGH_CONTRAST_COLOURS, (0, 0, 0), (255, 255, 255), ("amarilla", "turquesa")),
                ("light", LIGHT_COLOURS, (255, 255, 255), (0, 0, 0), ("marr\u00f3n", "turquesa"))):
            with self.subTest(name):
                self.set_colours(system)
                self.set_mode(MODE_ON)
                program, frame = self.six_curves("windows-contrast-" + name)
                try:
                    self.check_colour_words(words)
                    self.check_picture(name, program, frame, fill, foreground)
                    self.end(program)
                finally:
                    program.kill()
                    self.wait_until_idle()

    def check_picture(self, name, program, frame, fill, foreground):
        self.assertEqual(frame.pixel(20, 150), fill, "the graph's fill is not the system's window colour")
        title = colours.colour_counts(frame.crop(10, 6, 50, 16), range(16))
        self.assertTrue(all(colours.is_blend(rgb, fill, foreground) for rgb in title),
                        f"the title is not in the system's pair: {[colours.hex_colour(c) for c in title]}")
        self.assertGreaterEqual(max(colours.contrast(rgb, fill) for rgb in title), MINIMUM_CONTRAST,
                                "the title is not drawn in the system's window-text colour")
        x_axis = colours.colour_counts(frame.crop(20, 150, 1, 25), range(25))
        self.assertIn(foreground, x_axis, "the x axis is not drawn in the system's window-text colour")
        curves = check_six_curves(self, program, frame, name, fill, foreground)
        notice = refuse_row_two_again(self.server, program)
        xsession.keep_picture(notice, f"windows-contrast-{name}-notice")
        for box_name, box, picture in (("panel", panel_box(program), frame), ("notice", notice_text(program), notice)):
            self.assert_in_pair(picture.crop(*box), fill, foreground, curves, box_name)

    def assert_in_pair(self, picture, fill, foreground, curves, name):
        """Every pixel of `picture` in the pair or between (or a curve's, which the program draws over
        the notice), and its text drawn in the foreground."""
        counts = colours.colour_counts(picture, range(picture.height))
        others = [colours.hex_colour(rgb) for rgb in counts
                  if not colours.is_blend(rgb, fill, foreground) and rgb not in curves]
        self.assertEqual(others, [], f"the {name} is not in the system's pair")
        self.assertGreater(sum(n for rgb, n in counts.items() if rgb != fill and rgb not in curves), 200,
                           f"no text in the {name}")
        self.assertGreaterEqual(max(colours.contrast(rgb, fill) for rgb in counts), MINIMUM_CONTRAST,
                                f"the {name}'s text is not in the system's window-text colour")

    def check_colour_words(self, words):
        """The graph with its six curves, as a screen reader reads it, names them by the colours shown."""
        _, nodes = msaa.read_tree(xsession.TOOLS["msaa_client"], self.server.env)
        graph = next(node for node in nodes if node.role == msaa.ROLE_GRAPHIC)
        for word in words:
            self.assertIn(word, graph.description)
        self.assertNotIn("violeta", graph.description)

    def test_with_the_mode_off_the_picture_is_the_programs_own(self):
        self.lay_out_as_windows_does()
        program, normal = self.six_curves("windows-normal", xsession.PROGRAM)
        self.end(program)
        self.wait_until_idle()
        self.set_mode(MODE_OFF)
        program, off = self.six_curves("windows-mode-off")
        self.assertIsNone(off.differences(normal))

    def test_the_picture_follows_the_mode_while_the_exe_runs(self):
        self.lay_out_as_windows_does()
        self.set_colours(HIGH_CONTRAST_COLOURS)
        self.set_mode(MODE_OFF)
        program, normal = self.six_curves("windows-before-change")

        def announce(flags):
            self.set_mode(flags, running=True)
            subprocess.run(["wine", xsession.TOOLS["announce_contrast_change"]], env=self.server.env, check=True,
                           capture_output=True, timeout=FIRST_START_SECONDS)
        contrast = program.after(lambda: announce(MODE_ON))
        self.assertEqual(contrast.pixel(20, 150), (0, 0, 0), "the graph's fill is not the system's window colour")
        self.assertEqual(len(colours.curve_colours(contrast, GRAPH_ROWS, (0, 0, 0), (255, 255, 255))), 6)
        self.assertIsNone(program.after(lambda: announce(MODE_OFF)).differences(normal))
        self.end(program)


if __name__ == "__main__":
    xsession.main()
