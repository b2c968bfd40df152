"""The page on the screens that pupils and teachers use, in either engine (--engine chromium or
firefox): phones in both orientations at the common ratios, a tablet, a 1080p projector, a 4K
screen, laptops at fractional ratios and a page zoomed from 110 % to 400 %. At each, one page (its
window and ratio changed under it, as a rotated phone or a zoom does) must choose the scale that
the table says, place the canvas on whole device pixels, and show on the screen (a screenshot at
the device's ratio, not the canvas's own pixels) the native program's frame enlarged by that scale,
every device pixel exact. NarrowWindowTest scrolls a window narrower than the dialog to both of its
edges. GestureTest swipes, pinches and drags a finger over the dialog on a phone held sideways.

Usage: test_screens.py --page-dir <the web build's web/> --headless-session <web_headless_session>
       [--engine chromium|firefox] [unittest arguments]
"""

import base64
import subprocess
import sys
import unittest

from tests.web import engines
from tests.web import page_fixture

ENGINE = "chromium"
FRAME_WIDTH, FRAME_HEIGHT = 281, 479

# (screen, CSS width, CSS height, devicePixelRatio, the scale the page must choose). The page keeps
# 9 CSS pixels on each side for its margin and the canvas's outline; the scale is the most device
# pixels per frame pixel that fit, and never below the ratio rounded up (a zoom of 125 % shows the
# dialog at 2, not 1). The zoomed pages are a 1920 x 1080 screen at ratio 1, zoomed.
SCREENS = [
    ("phone, portrait, ratio 3", 360, 640, 3, 3),              # (640 - 18) * 3 / 479 = 3.9
    ("phone, portrait, ratio 2.625", 360, 640, 2.625, 3),      # (360 - 18) * 2.625 / 281 = 3.19
    ("phone, portrait, ratio 2.75", 360, 640, 2.75, 3),        # (360 - 18) * 2.75 / 281 = 3.35
    ("phone, landscape, ratio 3", 640, 360, 3, 3),             # 2.14 fits; never below 3
    ("phone, landscape, ratio 2.625", 640, 360, 2.625, 3),     # 1.8 fits; never below 3
    ("tablet, portrait, ratio 2", 768, 1024, 2, 4),            # (1024 - 18) * 2 / 479 = 4.2
    ("tablet, landscape, ratio 2", 1024, 768, 2, 3),           # (768 - 18) * 2 / 479 = 3.13
    ("1080p projector, ratio 1", 1920, 1080, 1, 2),            # (1080 - 18) / 479 = 2.2
    ("4K screen, ratio 2", 1920, 1080, 2, 4),                  # (1080 - 18) * 2 / 479 = 4.4
    ("laptop, ratio 1", 1280, 720, 1, 1),                      # (720 - 18) / 479 = 1.47
    ("laptop, ratio 1.25", 1024, 576, 1.25, 2),                # 1.45 fits; never below 2
    ("laptop, ratio 1.5", 1280, 720, 1.5, 2),                  # (720 - 18) * 1.5 / 479 = 2.2
    ("laptop, ratio 2.25", 1280, 720, 2.25, 3),                # (720 - 18) * 2.25 / 479 = 3.3
    ("zoom 110 %", 1745, 982, 1.1, 2),                         # (982 - 18) * 1.1 / 479 = 2.2
    ("zoom 125 %", 1536, 864, 1.25, 2),                        # (864 - 18) * 1.25 / 479 = 2.2
    ("zoom 150 %", 1280, 720, 1.5, 2),
    ("zoom 200 %", 960, 540, 2, 2),                            # (540 - 18) * 2 / 479 = 2.18
    ("zoom 300 %", 640, 360, 3, 3),
    ("zoom 400 %", 480, 270, 4, 4),                            # 2.1 fits; never below 4
]

# The page scrolls the focused box into view when the window changes; the test looks at the page
# from its top, as it opens.
PLACEMENT = """(async () => {
  for (let i = 0; i < 3; i++) await new Promise((done) => requestAnimationFrame(done));
  scrollTo(0, 0);
  for (let i = 0; i < 2; i++) await new Promise((done) => requestAnimationFrame(done));
  const r = document.getElementById('frame').getBoundingClientRect();
  return { ratio: devicePixelRatio, scale: grafexp.scale, left: r.left, top: r.top, width: r.width,
           height: r.height, viewWidth: innerWidth, viewHeight: innerHeight };
})()"""


def screen_pixels(png):
    """(width, height, RGB bytes row after row) of a PNG, decoded by ImageMagick."""
    size = subprocess.run(["convert", "png:-", "-format", "%w %h", "info:"], input=png, capture_output=True,
                          check=True).stdout.split()
    rgb = subprocess.run(["convert", "png:-", "-depth", "8", "rgb:-"], input=png, capture_output=True,
                         check=True).stdout
    return int(size[0]), int(size[1]), rgb


def enlarged_rows(frame, scale):
    """The native frame (0x00RRGGBB little-endian words) as RGB rows, each pixel scale times across."""
    rows = []
    for y in range(FRAME_HEIGHT):
        row = bytearray()
        for x in range(FRAME_WIDTH):
            blue, green, red = frame[(y * FRAME_WIDTH + x) * 4:(y * FRAME_WIDTH + x) * 4 + 3]
            row += bytes((red, green, blue)) * scale
        rows.append(bytes(row))
    return rows


def first_wrong_pixel(screen, placement, expected_rows, scale):
    """Where the screen first differs from the enlarged frame over the part of it in the viewport,
    or None; the frame starts at the canvas's device-pixel position."""
    width, height, rgb = screen
    left = round(placement["left"] * placement["ratio"])
    top = round(placement["top"] * placement["ratio"])
    for device_y in range(max(0, top), min(height, top + FRAME_HEIGHT * scale)):
        expected = expected_rows[(device_y - top) // scale]
        start, end = max(0, left), min(width, left + FRAME_WIDTH * scale)
        shown = rgb[(device_y * width + start) * 3:(device_y * width + end) * 3]
        wanted = expected[(start - left) * 3:(end - left) * 3]
        if shown != wanted:
            column = next(i for i in range(0, len(shown), 3) if shown[i:i + 3] != wanted[i:i + 3]) // 3
            return (start + column - left, device_y - top)
    return None


def open_page(test, width, height, ratio):
    browser = engines.driver(ENGINE).Browser(device_pixel_ratio=ratio, width=width, height=height)
    test.addCleanup(browser.close)
    browser.navigate(page_fixture.page_url())
    browser.wait_for("window.grafexp && grafexp.frameCount > 0")
    return browser


class ScreenTableTest(unittest.TestCase):
    def test_each_screen_gets_its_scale_on_whole_device_pixels_and_the_exact_frame(self):
        native = page_fixture.native_frame([])
        enlarged = {}
        # One browser a ratio, started at it as a device's screen is; its window then resized under
        # the page from screen to screen.
        for launch_ratio in sorted({screen[3] for screen in SCREENS}):
            screens = [screen for screen in SCREENS if screen[3] == launch_ratio]
            browser = open_page(self, *screens[0][1:4])
            for name, width, height, ratio, scale in screens:
                with self.subTest(name):
                    browser.set_device_metrics(width, height, ratio)
                    self.check_screen(browser, native, enlarged, width, height, ratio, scale)
            browser.close()

    def check_screen(self, browser, native, enlarged, width, height, ratio, scale):
        placement = browser.evaluate(PLACEMENT)
        # Firefox takes the nearest ratio of its own units (60 / 23 for 2.625): the page's is the one.
        shown_ratio = placement["ratio"]
        self.assertAlmostEqual(shown_ratio, ratio, delta=0.03)
        self.assertEqual(placement["scale"], scale)
        # At least as large as the zoom asks: the dialog's CSS size is never below 281 x 479.
        self.assertGreaterEqual(placement["width"] * shown_ratio / scale, FRAME_WIDTH * shown_ratio / ratio - 0.01)
        self.assertGreaterEqual(scale, ratio)
        for edge in ("left", "top"):
            device = placement[edge] * shown_ratio
            self.assertAlmostEqual(device, round(device), delta=0.02, msg=f"{edge} at {device} device px")
        self.assertAlmostEqual(placement["width"] * shown_ratio, FRAME_WIDTH * scale, delta=0.02)
        self.assertAlmostEqual(placement["height"] * shown_ratio, FRAME_HEIGHT * scale, delta=0.02)
        screen = screen_pixels(browser.screenshot())
        self.assertAlmostEqual(screen[0], width * shown_ratio, delta=1)
        self.assertAlmostEqual(screen[1], height * shown_ratio, delta=1)
        if scale not in enlarged:
            enlarged[scale] = enlarged_rows(native, scale)
        placement["ratio"] = shown_ratio
        wrong = first_wrong_pixel(screen, placement, enlarged[scale], scale)
        self.assertIsNone(wrong, f"the screen differs from the frame enlarged {scale} times at device pixel {wrong}"
                                 " of the frame")


class NarrowWindowTest(unittest.TestCase):
    def test_a_window_narrower_than_the_dialog_scrolls_to_both_of_its_edges(self):
        browser = open_page(self, 250, 600, 1)
        edges = ("(() => { const r = document.getElementById('frame').getBoundingClientRect();"
                 " return [r.left, r.right]; })()")
        browser.evaluate("scrollTo(0, 0)")
        left, _ = browser.evaluate(edges)
        self.assertGreaterEqual(left, 0, "the dialog's left edge is out of reach")
        browser.evaluate("scrollTo(10000, 0)")
        _, right = browser.evaluate(edges)
        self.assertLessEqual(right, browser.evaluate("document.documentElement.clientWidth"),
                             "the dialog's right edge is out of reach")


class GestureTest(unittest.TestCase):
    """A phone held sideways (640 x 360 at ratio 3, a touch screen): the dialog is taller than the
    window, and a swipe or a pinch that starts over it scrolls or zooms the page, while a finger
    dragged along the entry box being typed in selects its text, as on Linux."""

    def setUp(self):
        if ENGINE != "chromium":
            self.skipTest("only Chromium's headless touch events scroll and zoom the page")
        self.browser = open_page(self, 640, 360, 3)
        self.browser.enable_touch()
        self.left, self.top, self.width, self.height = self.browser.evaluate(
            "(() => { const r = document.getElementById('frame').getBoundingClientRect();"
            " return [r.left, r.top, r.width, r.height]; })()")

    def css(self, x, y):
        """The CSS point at the middle of frame pixel (x, y)."""
        return (self.left + (x + 0.5) * self.width / FRAME_WIDTH, self.top + (y + 0.5) * self.height / FRAME_HEIGHT)

    def drag(self, points):
        self.browser.touch("touchStart", [points[0]])
        for point in points[1:]:
            self.browser.touch("touchMove", [point])
        self.browser.touch("touchEnd", [])

    def test_a_swipe_over_the_dialog_scrolls_the_page_down_to_the_properties_panel(self):
        x, y = self.css(140, 300)
        self.drag([(x, y - step) for step in range(0, 300, 20)])
        self.browser.wait_for("scrollY > 0", timeout=5)
        self.browser.evaluate("scrollTo(0, document.documentElement.scrollHeight)")
        bottom = self.browser.evaluate("document.getElementById('frame').getBoundingClientRect().bottom")
        self.assertLessEqual(bottom, 360, "the dialog's bottom, the properties panel, is out of reach")

    def test_a_pinch_over_the_dialog_zooms_the_page(self):
        x, y = self.css(140, 200)
        self.browser.touch("touchStart", [(x - 20, y), (x + 20, y)])
        for step in range(1, 16):
            self.browser.touch("touchMove", [(x - 20 - 5 * step, y), (x + 20 + 5 * step, y)])
        self.browser.touch("touchEnd", [])
        self.browser.wait_for("visualViewport.scale > 1.5", timeout=5)

    def test_a_finger_dragged_along_the_entry_box_selects_its_text_and_scrolls_nothing(self):
        box_left, box_top, box_right, box_bottom = page_fixture.layout.RECTS["a1"]
        start = page_fixture.layout.centre("a1")
        self.browser.tap(*self.css(*start))
        self.browser.insert_text("123456")
        # Down and to the right across the box, as a thumb goes: a page would take it for a swipe.
        points = [(column, box_top + 1 + step) for step, column in enumerate(range(box_left + 2, box_right - 2, 2))
                  if box_top + 1 + step < box_bottom - 1]
        self.drag([self.css(*point) for point in points])
        self.assertEqual(self.browser.evaluate("[scrollX, scrollY]"), [0, 0])
        typed = page_fixture.click_at(*start) + [("text", "123456")]
        drag = [("move", *points[0]), ("down", *points[0], 1)] + [("move-held", *point) for point in points[1:]]
        shown = base64.b64decode(self.browser.evaluate("grafexp.readFrame()"))
        self.assertTrue(shown == page_fixture.native_frame(typed + drag + [("up", *points[-1])]),
                        "the drag did not select as a mouse's does")
        self.assertNotEqual(shown, page_fixture.native_frame(typed), "the drag selected nothing")


def main():
    global ENGINE
    rest = page_fixture.parse_arguments()
    ENGINE = page_fixture.ENGINE
    unittest.main(module="__main__", argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
