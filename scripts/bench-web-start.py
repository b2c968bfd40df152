#!/usr/bin/env python3
"""Times the web page's start in headless Chromium: from the navigation to the first frame shown on
the page's canvas, as the page itself records it (grafexp.firstFrameMs, performance.now() of that
frame, which counts from the navigation's start), in a fresh browser with a fresh profile, offline.
Prints one line: first_frame_ms=<milliseconds>.

Usage: bench-web-start.py <grafexp.html> [device pixel ratio]
"""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tests" / "web"))
import cdp  # noqa: E402


def main():
    page = pathlib.Path(sys.argv[1]).resolve()
    ratio = float(sys.argv[2]) if len(sys.argv) > 2 else 1
    with cdp.Browser(device_pixel_ratio=ratio) as browser:
        browser.navigate(page.as_uri(), wait_load=False)
        first_frame = browser.wait_for("window.grafexp && grafexp.firstFrameMs", timeout=60, interval=0.01)
    print(f"first_frame_ms={first_frame:.1f}")


if __name__ == "__main__":
    main()
