#!/usr/bin/env python3
"""Times the web page's start in headless Chromium: from the navigation to the first frame that the
page hands to its canvas (putImageData or drawImage on a 2D context, as seen by a hook installed
before the page's own scripts run), in a fresh browser with a fresh profile, offline.
Prints one line: first_frame_ms=<milliseconds>.

Usage: bench-web-start.py <grafexp.html> [device pixel ratio]
"""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tests" / "web"))
import cdp  # noqa: E402

# performance.now() counts from the navigation's start, so the first call's time is the figure.
FIRST_FRAME_HOOK = """
(() => {
  const mark = () => { if (window.__firstFrameMs === undefined) window.__firstFrameMs = performance.now(); };
  for (const context of [window.CanvasRenderingContext2D, window.OffscreenCanvasRenderingContext2D]) {
    if (!context) continue;
    for (const name of ['putImageData', 'drawImage']) {
      const original = context.prototype[name];
      context.prototype[name] = function (...args) { const result = original.apply(this, args); mark(); return result; };
    }
  }
})();
"""


def main():
    page = pathlib.Path(sys.argv[1]).resolve()
    ratio = float(sys.argv[2]) if len(sys.argv) > 2 else 1
    with cdp.Browser(device_pixel_ratio=ratio) as browser:
        browser.send("Page.addScriptToEvaluateOnNewDocument", {"source": FIRST_FRAME_HOOK})
        browser.navigate(page.as_uri(), wait_load=False)
        first_frame = browser.wait_for("window.__firstFrameMs", timeout=60)
    print(f"first_frame_ms={first_frame:.1f}")


if __name__ == "__main__":
    main()
