#!/usr/bin/env python3
"""Uses the real page (the web build's grafexp.html, from file://, offline) as a pupil would on three
screens, in headless Chromium and headless Firefox ESR, and saves what the screen shows at its own
device pixels: a phone (360 x 640 CSS pixels at ratio 2.625, a touch screen: boxes tapped, an
entry typed through the on-screen keyboard's text path, the button tapped, the page swiped down to
the properties panel), a 1080p projector (ratio 1: clicks and typing) and a laptop at the
fractional ratio 1.5. Each picture is <engine>-<screen>.png in the output folder; the script fails
when a curve does not show where 2^(x-1) and 0.5^x must be.

Usage: scripts/screenshot-web-screens.py [grafexp.html] [output folder]
       (default: build-web/web/grafexp.html and build-web/screens)
"""
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT))  # the tests' package, from the repository's root

from tests.e2e import layout  # noqa: E402
from tests.web import engines  # noqa: E402

SCREENS = [  # name, CSS width, CSS height, ratio, touch
    ("phone", 360, 640, 2.625, True),
    ("projector", 1920, 1080, 1, False),
    ("laptop-1.5", 1280, 720, 1.5, False),
]
RED, NAVY = (255, 0, 0), (0, 0, 128)


def use_the_page(browser, touch):
    """Types 2^(x-1) into row 1 and 0.5^x into row 4 and shows both, by taps or clicks."""
    left, top, x_scale, y_scale = browser.evaluate(
        "(() => { const r = document.getElementById('frame').getBoundingClientRect();"
        " return [r.left + scrollX, r.top + scrollY, r.width / grafexp.width, r.height / grafexp.height]; })()")

    def press(name):
        x, y = layout.centre(name)
        browser.evaluate(f"scrollTo(0, {max(0, top + y * y_scale - 200)})")
        scroll_x, scroll_y = browser.evaluate("[scrollX, scrollY]")
        point = (left - scroll_x + (x + 0.5) * x_scale, top - scroll_y + (y + 0.5) * y_scale)
        (browser.tap if touch else browser.click)(*point)

    for box, text in (("a1", "2"), ("b1", "1"), ("a4", "0,5"), ("b4", "0")):
        press(box)
        browser.insert_text(text)
    press("button1")
    press("button4")
    browser.wait_for("grafexp.idle")


def check_curves(browser):
    import base64
    frame = base64.b64decode(browser.evaluate("grafexp.readFrame()"))

    def pixel(x, y):
        offset = (y * 281 + x) * 4
        return frame[offset + 2], frame[offset + 1], frame[offset]
    # 2^(x-1) at x = 1 is 18 pixels above the axis row 162 at column 165; 0.5^x at x = -1 is 36.
    for colour, (x, y) in ((RED, (165, 144)), (NAVY, (115, 126))):
        if pixel(x, y) != colour:
            raise SystemExit(f"no curve at ({x}, {y}): {pixel(x, y)}")


def main():
    page = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ROOT / "build-web" / "web" / "grafexp.html").resolve()
    output = pathlib.Path(sys.argv[2] if len(sys.argv) > 2 else ROOT / "build-web" / "screens")
    output.mkdir(parents=True, exist_ok=True)
    for engine in ("chromium", "firefox"):
        for name, width, height, ratio, touch in SCREENS:
            with engines.driver(engine).Browser(device_pixel_ratio=ratio, width=width, height=height) as browser:
                if touch:
                    browser.enable_touch()
                browser.navigate(page.as_uri())
                browser.wait_for("window.grafexp && grafexp.frameCount > 0")
                use_the_page(browser, touch)
                check_curves(browser)
                browser.evaluate("scrollTo(0, 0)")
                scale = browser.evaluate("grafexp.scale")
                browser.screenshot(str(output / f"{engine}-{name}.png"))
                print(f"{engine} {name}: {width} x {height} at {ratio}, scale {scale}: {output / f'{engine}-{name}.png'}")


if __name__ == "__main__":
    main()
