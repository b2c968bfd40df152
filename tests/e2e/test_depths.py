"""The dialog on X screens of every colour depth Xvfb offers: 8 bits (whose colours are packed in
an order SDL has no format for), 15, 16, 24 and 30 bits (which SDL has no format for either), and
an 8-bit screen whose DirectColor visual SDL is told to take. On each, after 2 and 1 are typed
into row 1 and its button is clicked, the window read through its own visual and colormap (as the
screen shows it once the window's colormap is installed) shows the 24-bit screen's frame, each
colour within the one step that the depth's levels lie apart; the program ends with 0 and says
nothing. On an 8-bit palette, which SDL cannot draw in, the program says so in one line that names
the depth and the fix, and fails."""

import subprocess
import unittest

from tests.e2e import layout
from tests.e2e import xsession

# The most that a colour of each depth may lie from the 24-bit one, in 8-bit levels (red, green,
# blue): a whole step of the depth's levels, which a conversion may round or cut to.
DEPTH_TOLERANCE = {8: (37, 37, 85), 15: (9, 9, 9), 16: (9, 5, 9), 24: (0, 0, 0), 30: (1, 1, 1)}
RED = (255, 0, 0)


class WindowProgram(xsession.Program):
    """The program, its pixels read through its window's own visual: on an 8-bit screen the root
    window's palette does not tell the window's colours apart."""

    def client(self):
        return self.server.window_image(self.window)


def session(depth, env=None):
    """The client pixels after row 1 shows 2^(x-1), the exit code after Escape, and stderr."""
    with xsession.XServer(depth=depth) as server:
        program = WindowProgram(server, [xsession.PROGRAM], env=dict(server.env, **(env or {})))
        try:
            for box, text in (("a1", "2"), ("b1", "1")):
                program.click(*layout.centre(box))
                program.after(lambda: server.type(text))
            program.click(*layout.centre("button1"))
            frame = program.wait_for_stable_frame(unlike=program.frame)
            server.key("Escape")
            return frame, program.wait_exit(10), program.stderr
        finally:
            program.kill()


def visual_of_class(depth, visual_class):
    """The id of the visual of a class on a Xvfb screen of `depth` bits."""
    with xsession.XServer(depth=depth) as server:
        listing = subprocess.run(["xdpyinfo"], env=server.env, capture_output=True, text=True, check=True).stdout
    visual = None
    for line in listing.splitlines():
        if "visual id:" in line:
            visual = line.split()[-1]
        elif "class:" in line and line.split()[-1] == visual_class:
            return visual
    raise AssertionError(f"no {visual_class} visual")


def farthest(expected, actual):
    """The largest difference of each colour between two images of one size, and where it is."""
    worst = [(0, None)] * 3
    for offset in range(0, len(expected.rgb), 3):
        for channel in range(3):
            difference = abs(expected.rgb[offset + channel] - actual.rgb[offset + channel])
            if difference > worst[channel][0]:
                pixel = offset // 3
                worst[channel] = (difference, (pixel % expected.width, pixel // expected.width))
    return worst


class DepthTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.reference, _, _ = session(24)

    def check_shows_the_frame(self, depth, env=None):
        frame, code, stderr = session(depth, env)
        self.assertEqual((code, stderr), (0, ""))
        self.assertEqual((frame.width, frame.height), (self.reference.width, self.reference.height))
        for channel, ((difference, where), most) in enumerate(zip(farthest(self.reference, frame),
                                                                 DEPTH_TOLERANCE[depth])):
            self.assertLessEqual(difference, most, f"colour {channel} off by {difference} at {where}")
        # The curve is there in its own colour, as near red as the depth has.
        self.assertTrue(all(abs(a - b) <= most for a, b, most in zip(frame.pixel(165, 144), RED,
                                                                     DEPTH_TOLERANCE[depth])))

    def test_each_depth_shows_the_frame(self):
        for depth in (8, 15, 16, 24, 30):
            with self.subTest(depth=depth):
                self.check_shows_the_frame(depth)

    def test_an_8_bit_direct_colour_visual_shows_the_frame(self):
        self.check_shows_the_frame(8, {"SDL_VIDEO_X11_VISUALID": visual_of_class(8, "DirectColor")})

    def test_an_8_bit_palette_gets_one_line_and_a_failure(self):
        with xsession.XServer(depth=8) as server:
            env = dict(server.env, SDL_VIDEO_X11_VISUALID=visual_of_class(8, "PseudoColor"))
            result = subprocess.run([xsession.PROGRAM], env=env, capture_output=True, text=True, timeout=30)
        self.assertEqual(result.returncode, 1)
        lines = result.stderr.splitlines()
        self.assertEqual(len(lines), 1, result.stderr)
        self.assertIn("8-bit colour", lines[0])
        self.assertIn("start the X server with 16- or 24-bit colour", lines[0])


if __name__ == "__main__":
    xsession.main()
