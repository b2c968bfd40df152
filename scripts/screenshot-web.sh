#!/usr/bin/env bash
# Takes the README's picture of the web page: the real page (the web build's grafexp.html, from
# file://, offline) in headless Chromium at devicePixelRatio 2, with 2^(x-1) in row 1 and 0.5^x in
# row 4 typed and clicked as a pupil would, saved as docs/grafexp-web.png: the page's viewport at
# the screen's pixels (the frame shown at scale 2).
# Usage: scripts/screenshot-web.sh [path/to/grafexp.html]   (default: the web build in build-web)
set -euo pipefail
cd "$(dirname "$0")/.."
page=${1:-}
if [ -z "$page" ]; then
  cmake -S . -B build-web --toolchain cmake/wasm32-wasi.cmake >/dev/null
  cmake --build build-web -j"$(nproc)" --target web >/dev/null
  page=build-web/web/grafexp.html
fi
python3 -B - "$(realpath "$page")" docs/grafexp-web.png <<'PYTHON'
import pathlib
import sys

from tests.e2e import layout
from tests.web import cdp

page, output = sys.argv[1], sys.argv[2]
with cdp.Browser(device_pixel_ratio=2, width=400, height=640) as browser:
    browser.navigate(pathlib.Path(page).as_uri())
    browser.wait_for("window.grafexp && grafexp.frameCount > 0")
    left, top, x_scale, y_scale = browser.evaluate(
        "(() => { const r = document.getElementById('frame').getBoundingClientRect();"
        " return [r.left, r.top, r.width / grafexp.width, r.height / grafexp.height]; })()")

    def click(name):
        x, y = layout.centre(name)
        browser.click(left + (x + 0.5) * x_scale, top + (y + 0.5) * y_scale)

    for box, text in (("a1", "2"), ("b1", "1"), ("a4", "0,5"), ("b4", "0")):
        click(box)
        browser.insert_text(text)
    click("button1")
    click("button4")
    # The focus rectangle of the last button clicked is left in the picture, as a pupil sees it.
    assert browser.evaluate("grafexp.scale") == 2, "the page does not show the frame at scale 2"
    browser.screenshot(output)
print(output)
PYTHON
