"""The dialog on a screen of many dots per inch: on an X server that tells 192 dpi the window is
twice the client size, and every frame it shows is the normal frame with each pixel doubled, so a
pupil's session looks the same, only larger; clicks at the enlarged positions reach the same
controls. Each session types 2 and 1 into row 1 and clicks its button twice, and is read back at
each step: the halved enlarged window must equal the window of a normal screen pixel for pixel.

The factor follows the desktop's scale setting, the X resource Xft.dpi first, then GDK_SCALE, then
the screen's physical resolution, and the window never grows past the screen: a table of cases."""

import unittest

from tests.e2e import layout
from tests.e2e import xsession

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

    def __init__(self, test, resources=None, environment=None, **screen):
        self.server = xsession.XServer(**screen)
        test.addCleanup(self.server.close)
        if resources:
            # As a desktop's settings daemon or xrdb leaves them, for each client to read at its start.
            self.server.run("xprop", "-root", "-f", "RESOURCE_MANAGER", "8s", "-set", "RESOURCE_MANAGER", resources)
        # The factor is the settings' of this case alone, not those of the desktop running the test.
        env = dict(self.server.env)
        env.pop("GDK_SCALE", None)
        env.update(environment or {})
        self.program = xsession.Program(self.server, [xsession.PROGRAM], env=env)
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

    def test_the_factor_follows_the_desktops_setting_then_the_screen_and_the_window_fits_the_screen(self):
        large, huge = {"width": 1920, "height": 1600}, {"width": 1920, "height": 1080}
        cases = [
            # The screen's physical resolution alone.
            ("96 dpi", {"width": 1024, "height": 768, "dpi": 96}, None, None, 1),
            ("185 dpi (a 24-inch 4K monitor)", dict(huge, dpi=185), None, None, 2),
            ("191.96 dpi (Xvfb -dpi 192 at 1920 x 1080)", dict(huge, dpi=192), None, None, 2),
            ("192 dpi", {"width": 1280, "height": 1024, "dpi": 192}, None, None, 2),
            ("288 dpi", dict(large, dpi=288), None, None, 3),
            # Xft.dpi on a 96-dpi screen, and over a screen that asks for more.
            ("Xft.dpi 96", dict(large, dpi=96), "Xft.dpi:\t96\n", None, 1),
            ("Xft.dpi 144", dict(large, dpi=96), "Xft.dpi:\t144\n", None, 2),
            ("Xft.dpi 192", dict(large, dpi=96), "Xft.antialias:\t1\nXft.dpi:\t192\n", None, 2),
            ("Xft.dpi 288", dict(large, dpi=96), "Xft.dpi:\t288\n", None, 3),
            ("Xft.dpi 96 on a 288-dpi screen", dict(large, dpi=288), "Xft.dpi:\t96\n", None, 1),
            # GDK_SCALE where no Xft.dpi is set, and under one that is.
            ("GDK_SCALE=2", dict(large, dpi=96), None, "2", 2),
            ("GDK_SCALE=3 under Xft.dpi 96", dict(large, dpi=96), "Xft.dpi:\t96\n", "3", 1),
            # Never larger than the screen: the factor is lowered until the window fits.
            ("288 dpi on a 1080-row screen", dict(huge, dpi=288), None, None, 2),
            ("Xft.dpi 192 on a 768-row screen", {"width": 1024, "height": 768, "dpi": 96}, "Xft.dpi:\t192\n", None, 1),
        ]
        for name, screen, resources, gdk_scale, factor in cases:
            with self.subTest(name):
                environment = {"GDK_SCALE": gdk_scale} if gdk_scale else None
                session = Session(self, resources=resources, environment=environment, **screen)
                size = (session.program.width, session.program.height)
                print(f"\n{name}: {size[0]} x {size[1]}, factor {session.factor}", end="")
                self.assertEqual(size, (281 * factor, 479 * factor))
                self.assertLessEqual(size[1], screen["height"])

if __name__ == "__main__":
    xsession.main()
