"""The dialog on a screen of many dots per inch: on an X server that tells 192 dpi the window is
twice the client size, and every frame it shows is the normal frame with each pixel doubled, so a
pupil's session looks the same, only larger; clicks at the enlarged positions reach the same
controls. Each session types 2 and 1 into row 1 and clicks its button twice, and is read back at
each step: the halved enlarged window must equal the window of a normal screen pixel for pixel."""

import unittest

import layout
import xsession

CLIENT_WIDTH = 281
RED = (255, 0, 0)
GRAPH_ROWS = range(0, 220)


def sample(image, factor):
    """Every factor-th pixel across and down: the top-left pixel of each block."""
    rows = []
    for y in range(0, image.height, factor):
        row = image.rgb[y * image.width * 3:(y + 1) * image.width * 3]
        rows.append(b"".join(row[x * 3:x * 3 + 3] for x in range(0, image.width, factor)))
    return xsession.Image(image.width // factor, image.height // factor, b"".join(rows))


def enlarge(image, factor):
    """Each pixel made a factor x factor block, as the window should show it."""
    rows = []
    for y in range(image.height):
        row = image.rgb[y * image.width * 3:(y + 1) * image.width * 3]
        wide = b"".join(row[x * 3:x * 3 + 3] * factor for x in range(image.width))
        rows.append(wide * factor)
    return xsession.Image(image.width * factor, image.height * factor, b"".join(rows))


def red_in_graph(frame):
    return sum(1 for y in GRAPH_ROWS for x in range(frame.width) if frame.pixel(x, y) == RED)


class Session:
    """The program on its own X server, driven at the positions of a window enlarged by `factor`."""

    def __init__(self, test, **screen):
        self.server = xsession.XServer(**screen)
        test.addCleanup(self.server.close)
        self.program = xsession.Program(self.server, [xsession.PROGRAM])
        test.addCleanup(self.program.kill)
        self.factor = self.program.width // CLIENT_WIDTH

    def click(self, name):
        x, y = layout.centre(name)
        half_block = self.factor // 2
        self.program.click(x * self.factor + half_block, y * self.factor + half_block)

    def run(self):
        """The window's pixels at each step of the session: typed, clicked once, clicked again."""
        frames = {}
        for box, text in (("a1", "2"), ("b1", "1")):
            self.click(box)
            self.program.after(lambda: self.server.type(text))
        frames["typed"] = self.program.frame
        frames["clicked once"] = self.program.after(lambda: self.click("button1"))
        frames["clicked twice"] = self.program.after(lambda: self.click("button1"))
        return frames


class ScalingTest(unittest.TestCase):
    def test_at_192_dpi_the_window_shows_the_normal_session_with_every_pixel_doubled(self):
        large = Session(self, width=1280, height=1024, dpi=192)
        print(f"\nat 192 dpi SDL's resolution gave the factor {large.factor}"
              f" (a {large.program.width} x {large.program.height} window)")
        self.assertEqual((large.program.width, large.program.height), (562, 958))
        large_frames = large.run()

        normal = Session(self)
        self.assertEqual(normal.factor, 1)
        normal_frames = normal.run()

        self.assertEqual(red_in_graph(normal_frames["typed"]), 0)
        self.assertGreater(red_in_graph(normal_frames["clicked once"]), 50, "the click drew no curve")
        self.assertEqual(red_in_graph(normal_frames["clicked twice"]), 0, "the second click left the curve")
        for step, frame in large_frames.items():
            with self.subTest(step):
                self.assertIsNone(sample(frame, 2).differences(normal_frames[step]),
                                  "the halved window differs from the normal one here")
                self.assertIsNone(frame.differences(enlarge(normal_frames[step], 2)),
                                  "the window is not made of whole 2 x 2 blocks here")

    def test_the_factor_follows_the_resolution_and_never_makes_the_window_larger_than_the_screen(self):
        cases = [
            ({"width": 1920, "height": 1600, "dpi": 288}, (843, 1437)),
            ({"width": 1024, "height": 768, "dpi": 192}, (281, 479)),
            ({"width": 1024, "height": 768, "dpi": 96}, (281, 479)),
        ]
        for screen, size in cases:
            with self.subTest(**screen):
                session = Session(self, **screen)
                self.assertEqual((session.program.width, session.program.height), size)


if __name__ == "__main__":
    xsession.main()
