#!/usr/bin/env python3
"""Times the web page's start in a headless browser, Chromium or Firefox ESR: from the navigation to
the first frame shown on the page's canvas, as the page itself records it (grafexp.firstFrameMs,
performance.now() of that frame, which counts from the navigation's start), in a fresh browser with
a fresh profile, offline; and where that time went, from the page's own marks: until its script
began (the page's HTML, with the module inside it, read and parsed), the module's bytes ready
(decoded from the page's base64), the module unpacked and compiled, and the first frame
(instantiated, run and painted).
Prints one line: first_frame_ms=<ms> script_ms=<ms> bytes_ms=<ms> compiled_ms=<ms>.

Usage: bench/web-start.py <grafexp.html> [device pixel ratio] [--engine chromium|firefox]
"""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent))  # the tests' package, from the root

from tests.web import engines  # noqa: E402


def main():
    engine = engines.take_engine_argument(sys.argv)
    page = pathlib.Path(sys.argv[1]).resolve()
    ratio = float(sys.argv[2]) if len(sys.argv) > 2 else 1
    with engines.driver(engine).Browser(device_pixel_ratio=ratio) as browser:
        browser.navigate(page.as_uri(), wait_load=False)
        first_frame = browser.wait_for("window.grafexp && grafexp.firstFrameMs", timeout=60, interval=0.01)
        marks = browser.evaluate("grafexp.startMs")
    print(f"first_frame_ms={first_frame:.1f} script_ms={marks['script']:.1f} bytes_ms={marks['bytes']:.1f}"
          f" compiled_ms={marks['compiled']:.1f}")


if __name__ == "__main__":
    main()
