"""The page in high contrast, in either engine (--engine chromium or firefox). Where the browser
forces the system's colours, or the person prefers more contrast, the page's first frame is already
the high-contrast picture, byte for byte the native program's in the same pair; six curves drawn in
it, read back from the canvas, are each at least 4.5:1 against the fill read beside them, at least
20 apart from one another and from the text in CIEDE2000, and at least two pixels across in every
row and column they cross (each read alone). FollowTest (Chromium, whose emulation of the media
features can change while the page runs) turns the request on and off under a running program: the
frame follows at once, each time the native program's frame in the same colours. PageTextTest
reads every text the page itself shows (the licence's full text opened too): none is smaller than
12 CSS pixels.

Usage: test_contrast.py --page-dir <the web build's web/> --headless-session <web_headless_session>
       [--engine chromium|firefox] [unittest arguments]; GRAFEXP_PICTURES=<folder> keeps the frames.
"""

import time
import unittest

from tests.e2e import xsession
from tests.e2e.test_contrast import check_curves
from tests.web import engines, page_fixture

WIDTH, HEIGHT = 281, 479
ENTRIES = [("2", "-2"), ("2", "0"), ("2", "2"), ("0,5", "0"), ("3", "1"), ("0,5", "-2")]

# How each engine is asked for high contrast: Chromium by emulating the media feature, Firefox by
# the preferences a person sets (its own colours forced always, white on black; the system's
# accessibility theme, which asks for more contrast).
REQUESTS = {
    "forced colours": ([{"name": "forced-colors", "value": "active"}],
                       {"browser.display.document_color_use": 2, "browser.display.foreground_color": "#ffffff",
                        "browser.display.background_color": "#000000"}),
    "more contrast": ([{"name": "prefers-contrast", "value": "more"}], {"ui.useAccessibilityTheme": 1}),
}


class ContrastPage(page_fixture.Page):
    """The page opened with high contrast asked for as `request` says, in the engine under test."""

    def __init__(self, request):
        features, prefs = REQUESTS[request] if request else ([], {})
        if page_fixture.ENGINE == "firefox":
            browser = engines.driver("firefox").Browser(prefs=prefs)
        else:
            browser = engines.driver("chromium").Browser()
            emulate(browser, features)
        super().__init__(browser=browser)

    def emulate(self, features):
        emulate(self.browser, features)

    def preference(self):
        """The page's own reading of what it is asked for: [high, foreground, background]."""
        return self.browser.evaluate(
            "(() => { const p = new PageContrast(() => {}).preference(); return [p.high, p.foreground, p.background]; })()")

    def press(self, row):
        self.play(page_fixture.click(f"button{row}"))

    def image(self):
        return image_of(self.frame())


def emulate(browser, features):
    browser.send("Emulation.setEmulatedMedia", {"features": features})


def image_of(frame):
    """A frame of 0x00RRGGBB pixels, 4 little-endian bytes each, as an image of RGB bytes."""
    return xsession.Image(WIDTH, HEIGHT, b"".join(frame[i + 2:i - 1 if i else None:-1] for i in range(0, len(frame), 4)))


def six_curves():
    session = []
    for row, (a, b) in enumerate(ENTRIES, start=1):
        session += page_fixture.type_into(f"a{row}", a) + page_fixture.type_into(f"b{row}", b) + page_fixture.click(f"button{row}")
    return session


def native_image(session, pair=None):
    """The native program's last frame after `session`, in the high-contrast `pair` if one is given."""
    contrast = ["--high-contrast", "%06x" % pair[0], "%06x" % pair[1]] if pair else []
    return image_of(page_fixture.native_frame(session, *contrast))


def rgb_of(number):
    return (number >> 16) & 0xFF, (number >> 8) & 0xFF, number & 0xFF


class ContrastTest(unittest.TestCase):
    def test_asked_for_high_contrast_the_page_draws_curves_a_pupil_can_tell_apart(self):
        for request in REQUESTS:
            with self.subTest(request):
                page = ContrastPage(request)
                self.addCleanup(page.close)
                high, foreground, background = page.preference()
                self.assertTrue(high, "the page did not hear the request")
                pair = (foreground, background)
                self.assertIsNone(page.image().differences(native_image([], pair)), "the first frame differs")
                page.play(six_curves())
                frame = page.image()
                xsession.keep_picture(frame, f"{page_fixture.ENGINE}-{request.replace(' ', '-')}")
                self.assertIsNone(frame.differences(native_image(six_curves(), pair)),
                                  "the six curves differ from the native program's")
                fill = frame.pixel(20, 150)
                self.assertEqual(fill, rgb_of(background))
                check_curves(self, frame, lambda: self.each_curve_alone(page), f"{page_fixture.ENGINE}, {request}", fill,
                             rgb_of(foreground))

    def test_unasked_the_page_draws_the_programs_own_colours(self):
        page = ContrastPage(None)
        self.addCleanup(page.close)
        self.assertFalse(page.preference()[0])
        page.play(six_curves())
        frame = page.image()
        xsession.keep_picture(frame, f"{page_fixture.ENGINE}-normal")
        self.assertIsNone(frame.differences(native_image(six_curves())))

    @staticmethod
    def each_curve_alone(page):
        for row in range(1, 6):
            page.press(row)
        alone = {6: page.image()}
        for row in range(5, 0, -1):
            page.press(row)
            page.press(row + 1)
            alone[row] = page.image()
        return dict(sorted(alone.items()))


class FollowTest(unittest.TestCase):
    def test_the_frame_follows_the_request_while_the_program_runs(self):
        if page_fixture.ENGINE != "chromium":
            self.skipTest("Firefox's preferences are read as it starts")
        page = ContrastPage(None)
        self.addCleanup(page.close)
        drawn = page_fixture.type_into("a1", "2") + page_fixture.type_into("b1", "1") + page_fixture.click("button1")
        page.play(drawn)
        normal = native_image(drawn)
        self.assertIsNone(page.image().differences(normal))
        for features, pair in (([{"name": "forced-colors", "value": "active"}], (0x000000, 0xFFFFFF)),
                               ([{"name": "prefers-contrast", "value": "more"},
                                 {"name": "prefers-color-scheme", "value": "dark"}], (0xFFFFFF, 0x000000)),
                               ([], None)):
            with self.subTest(features=features):
                page.emulate(features)
                if pair:
                    self.assertEqual(page.preference()[1:], list(pair))
                expected = native_image(drawn, pair) if pair else normal
                deadline = time.monotonic() + 10
                while page.image().differences(expected) and time.monotonic() < deadline:
                    time.sleep(0.05)
                self.assertIsNone(page.image().differences(expected))


# Each text node the page shows, with its element's font size; the dialog's elements for screen
# readers, unseen over the canvas, are the program's and left out.
SHOWN_TEXTS = """(() => {
  for (const details of document.querySelectorAll("details")) details.open = true;
  const sizes = [];
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    const element = node.parentElement;
    if (!node.textContent.trim() || element.closest("#dialog, script, [hidden]")) continue;
    if (element.getClientRects().length === 0) continue;
    sizes.push([node.textContent.trim().slice(0, 40), parseFloat(getComputedStyle(element).fontSize)]);
  }
  return sizes;
})()"""


class PageTextTest(unittest.TestCase):
    def test_no_text_of_the_page_is_below_12_pixels(self):
        page = ContrastPage(None)
        self.addCleanup(page.close)
        sizes = page.browser.evaluate(SHOWN_TEXTS)
        self.assertTrue(any(text.startswith("Fonts of the web page") for text, _ in sizes), f"no licence text: {sizes}")
        self.assertEqual([(text, size) for text, size in sizes if size < 12], [])


if __name__ == "__main__":
    page_fixture.main()
