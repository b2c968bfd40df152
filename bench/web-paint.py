#!/usr/bin/env python3
"""Times the paint inside a headless browser, Chromium or Firefox ESR: the paint timer's module
(bench/paint_timer, through the page's own Asyncify step and optimisation: paint_timer-page.wasm)
run on the page's own WASI calls (web/wasi.js) in a page of its own, from file://, in a fresh
browser and profile, offline. Prints the timer's lines as it prints them natively:
  <name> <median microseconds> <fastest batch's microseconds> <iterations per batch>
Firefox is asked for its clock unrounded (privacy.reduceTimerPrecision off), as Chromium's already
is to a tenth of a millisecond; a batch lasts about 20 ms.

Usage: bench/web-paint.py <paint_timer-page.wasm> [--engine chromium|firefox]
"""
import base64
import pathlib
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent))  # the tests' package, from the root
from tests.web import bidi  # noqa: E402
from tests.web import engines  # noqa: E402

RUNNER = """
const printed = [];
console.log = (line) => printed.push(line);
(async () => {
  const bytes = Uint8Array.from(atob(document.getElementById("timer").textContent), (c) => c.charCodeAt(0));
  let memory = null;
  const { instance } = await WebAssembly.instantiate(bytes, { wasi_snapshot_preview1: createWasi(() => memory) });
  memory = instance.exports.memory;
  try {
    instance.exports._start();
  } catch (error) {
    if (!(error instanceof ProgramExit) || error.code !== 0) throw error;
  }
  window.paintTimes = printed;
})().catch((error) => { window.paintTimes = { error: String(error) }; });
"""


def main():
    engine = engines.take_engine_argument(sys.argv)
    timer = pathlib.Path(sys.argv[1])
    bidi.PROFILE_PREFS["privacy.reduceTimerPrecision"] = False
    wasi = (HERE.parent / "web" / "wasi.js").read_text(encoding="utf-8")
    encoded = base64.b64encode(timer.read_bytes()).decode("ascii")
    with tempfile.TemporaryDirectory() as folder:
        page = pathlib.Path(folder) / "paint.html"
        page.write_text(f'<!DOCTYPE html><html lang="en"><head><meta charset="utf-8"><title>paint</title></head><body>'
                        f'<script type="application/octet-stream" id="timer">{encoded}</script>'
                        f"<script>{wasi}\n{RUNNER}</script></body></html>", encoding="utf-8")
        with engines.driver(engine).Browser() as browser:
            browser.navigate(page.as_uri())
            times = browser.wait_for("window.paintTimes", timeout=180, interval=0.1)
    if isinstance(times, dict):
        sys.exit(f"the paint timer failed in {engine}: {times['error']}")
    print("\n".join(times))


if __name__ == "__main__":
    main()
