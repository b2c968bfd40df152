#!/usr/bin/env bash
# The web build's figures beside the Linux build's, measured in one run on this machine:
# - the size of grafexp.html, raw and compressed with gzip -9;
# - the start: from the navigation to the first frame on the page's canvas in headless Chromium (the
#   page's own grafexp.firstFrameMs; a fresh browser and profile each run, offline), taking turns
#   with the Linux program's start under a private Xvfb (exec to the first frame on the screen, as
#   scripts/bench-startup.sh measures it);
#   RUNS runs each (default 9), medians;
# - the paint: the paint timer's scenarios (the floor of one memset of the frame, paint-empty,
#   paint-full, paint-notice), natively and as the web build's wasm32-wasi module under Node's WASI,
#   one after the other, medians of 15 batches.
# The builds are build-bench (Linux, RelWithDebInfo, the benchmarks' build type) and build-web
# (the web build, whose module is -O2 like it); the figures do not depend on any other build.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${RUNS:-9}
native=build-bench
web=build-web
width=281
height=479
settle_ms=300

cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
cmake --build "$native" -j"$(nproc)" --target grafexp first_frame_probe paint_timer >/dev/null
cmake -S . -B "$web" --toolchain cmake/wasm32-wasi.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$web" -j"$(nproc)" --target web paint_timer >/dev/null
page="$web/web/grafexp.html"
# The module in the page is optimised once more by binaryen, with an Asyncify step that instruments
# only the path down to its wait and none of the paint; the timer gets the same optimisation, so
# that its figures are the page's.
wasm_timer="$web/tools/paint_timer/paint_timer-opt.wasm"
wasm-opt -O2 "$web/tools/paint_timer/paint_timer.wasm" -o "$wasm_timer"

ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
verdict() { awk -v r="$1" -v t="$2" 'BEGIN {print (r <= t ? "met" : "MISSED")}'; }

raw=$(stat -c %s "$page")
gzipped=$(gzip -9 -c "$page" | wc -c)
printf 'size of grafexp.html: %d bytes raw (%.1f KB), %d bytes gzip -9 (%.1f KB); target <= 400 KB raw: %s\n' \
  "$raw" "$(awk -v b="$raw" 'BEGIN {print b / 1024}')" "$gzipped" "$(awk -v b="$gzipped" 'BEGIN {print b / 1024}')" \
  "$(verdict "$raw" 409600)"

source scripts/bench-display.sh
start_bench_display

native_start() {
  DISPLAY="$BENCH_DISPLAY" SDL_VIDEODRIVER=x11 WAYLAND_DISPLAY='' \
    "$native/bench/first_frame_probe" "$width" "$height" "$settle_ms" -- "$native/grafexp" |
    sed -n 's/.*first_frame_ms=\([0-9.]*\).*/\1/p'
}
page_start() { python3 -B scripts/bench-web-start.py "$page" | sed -n 's/.*first_frame_ms=\([0-9.]*\).*/\1/p'; }

# One start of each first, not counted: it fills the file system's and fontconfig's caches.
native_start >/dev/null
page_start >/dev/null
native_ms=""
page_ms=""
for _ in $(seq "$runs"); do
  native_ms+="$(native_start) "
  page_ms+="$(page_start) "
done
printf '\nstart, %d runs each, medians; %d cores\n' "$runs" "$(nproc)"
printf '  Linux under Xvfb, exec to first frame on screen (ms): %s   runs: %s\n' "$(median "$native_ms")" "$native_ms"
printf '  page in headless Chromium, navigation to first frame (ms): %s   runs: %s\n' "$(median "$page_ms")" "$page_ms"
start_ratio=$(ratio "$(median "$page_ms")" "$(median "$native_ms")")
printf '  page / Linux = %s, target <= 2: %s\n' "$start_ratio" "$(verdict "$start_ratio" 2)"

native_paint=$("$native/tools/paint_timer/paint_timer")
web_paint=$(node --no-warnings tools/paint_timer/run_wasi.mjs "$wasm_timer")
printf '\npaint, median microseconds of 15 batches (fastest batch in brackets)\n'
printf '  %-13s %20s %20s %7s\n' scenario Linux "wasm (Node)" ratio
while read -r name median fastest _; do
  read -r _ web_median web_fastest _ < <(grep "^$name " <<<"$web_paint")
  printf '  %-13s %20s %20s %7s\n' "$name" "$median ($fastest)" "$web_median ($web_fastest)" \
    "$(ratio "$web_median" "$median")"
done <<<"$native_paint"
full_ratio=$(ratio "$(awk '$1 == "paint-full" {print $2}' <<<"$web_paint")" \
                   "$(awk '$1 == "paint-full" {print $2}' <<<"$native_paint")")
printf '  paint-full wasm / Linux = %s, target <= 2: %s\n' "$full_ratio" "$(verdict "$full_ratio" 2)"
