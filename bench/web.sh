#!/usr/bin/env bash
# The web build's figures beside the Linux build's, measured in one run on this machine:
# - the size of grafexp.html, raw and compressed with gzip -9;
# - the start: from the navigation to the first frame on the page's canvas in headless Chromium and
#   in headless Firefox ESR (the page's own grafexp.firstFrameMs; a fresh browser and profile each
#   run, offline), with where the time went (until the page's script began, the module's bytes
#   decoded from base64, unpacked and compiled, the first frame), and each engine's floor: the same
#   navigation to an empty page that only records when its script began; taking turns with the
#   Linux program's start under
#   a private Xvfb (exec to the first frame on the screen, as bench/startup.sh measures it);
#   RUNS runs each (default 9), medians;
# - the paint: the paint timer's scenarios (the floor of one memset of the frame, paint-empty,
#   paint-full, paint-notice), natively and as a wasm32-wasi module through the page's own Asyncify
#   step and optimisation (paint_timer-page.wasm) inside headless Chromium and Firefox ESR on the
#   page's own WASI calls (bench/web-paint.py), and under Node's WASI, one after the other,
#   medians of 15 batches; the target is each browser's against the native paint.
# The builds are build-bench (Linux, RelWithDebInfo, the benchmarks' build type) and build-web
# (the web build, RelWithDebInfo too, whose module is compiled at -O3 and optimised whole when it is
# linked, as it ships); the figures do not depend on any other build.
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
cmake --build "$web" -j"$(nproc)" --target web paint_timer_page >/dev/null
page="$web/web/grafexp.html"
wasm_timer="$web/bench/paint_timer/paint_timer-page.wasm"
# Beside it, the same timer optimised alike but with no Asyncify step at all: what the step costs.
plain_timer="$web/bench/paint_timer/paint_timer-plain.wasm"
wasm-opt -O2 "$web/bench/paint_timer/paint_timer.wasm" -o "$plain_timer"
# An empty page that records only when its script began: each engine's own cost of a navigation.
floor_page=$(mktemp --suffix=.html)
trap 'rm -f "$floor_page"' EXIT
cat >"$floor_page" <<'HTML'
<!DOCTYPE html><html lang="es"><head><meta charset="utf-8"><title>-</title></head><body><script>
window.grafexp = { firstFrameMs: performance.now() };
window.grafexp.startMs = { script: grafexp.firstFrameMs, bytes: grafexp.firstFrameMs, compiled: grafexp.firstFrameMs };
</script></body></html>
HTML

ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
verdict() { awk -v r="$1" -v t="$2" 'BEGIN {print (r <= t ? "met" : "MISSED")}'; }

raw=$(stat -c %s "$page")
gzipped=$(gzip -9 -c "$page" | wc -c)
printf 'size of grafexp.html: %d bytes raw (%.1f KB), %d bytes gzip -9 (%.1f KB); target <= 300 KB raw: %s\n' \
  "$raw" "$(awk -v b="$raw" 'BEGIN {print b / 1024}')" "$gzipped" "$(awk -v b="$gzipped" 'BEGIN {print b / 1024}')" \
  "$(verdict "$raw" 307200)"

source bench/display.sh
start_bench_display

native_start() {
  DISPLAY="$BENCH_DISPLAY" SDL_VIDEODRIVER=x11 WAYLAND_DISPLAY='' \
    "$native/bench/first_frame_probe" "$width" "$height" "$settle_ms" -- "$native/grafexp" |
    sed -n 's/.*first_frame_ms=\([0-9.]*\).*/\1/p'
}
# One line of bench/web-start.py: first_frame_ms=... script_ms=... bytes_ms=... compiled_ms=...
page_start() { python3 -B bench/web-start.py "$1" --engine "$2"; }
field() { sed -n "s/.*$1=\([0-9.]*\).*/\1/p" <<<"$2"; }

# One start of each first, not counted: it fills the file system's and fontconfig's caches.
native_start >/dev/null
for engine in chromium firefox; do page_start "$page" "$engine" >/dev/null; done
native_ms=""
declare -A first own script bytes compiled floor
for _ in $(seq "$runs"); do
  native_ms+="$(native_start) "
  for engine in chromium firefox; do
    line=$(page_start "$page" "$engine")
    first[$engine]+="$(field first_frame_ms "$line") "
    script[$engine]+="$(field script_ms "$line") "
    own[$engine]+="$(awk -v f="$(field first_frame_ms "$line")" -v s="$(field script_ms "$line")" 'BEGIN {print f - s}') "
    bytes[$engine]+="$(awk -v b="$(field bytes_ms "$line")" -v s="$(field script_ms "$line")" 'BEGIN {print b - s}') "
    compiled[$engine]+="$(awk -v c="$(field compiled_ms "$line")" -v b="$(field bytes_ms "$line")" 'BEGIN {print c - b}') "
    floor[$engine]+="$(field first_frame_ms "$(page_start "$floor_page" "$engine")") "
  done
done
printf '\nstart, %d runs each, medians; %d cores\n' "$runs" "$(nproc)"
printf '  Linux under Xvfb, exec to first frame on screen (ms): %s   runs: %s\n' "$(median "$native_ms")" "$native_ms"
for engine in chromium firefox; do
  printf '  page in headless %s, navigation to first frame (ms): %s   runs: %s\n' "$engine" \
    "$(median "${first[$engine]}")" "${first[$engine]}"
  printf '    until its script began %s (an empty page: %s), decoding the module %s, unpacking and compiling it %s\n' \
    "$(median "${script[$engine]}")" "$(median "${floor[$engine]}")" "$(median "${bytes[$engine]}")" \
    "$(median "${compiled[$engine]}")"
  printf '    the page'"'"'s own part, from its script to the first frame: %s\n' "$(median "${own[$engine]}")"
done
start_ratio=$(ratio "$(median "${first[chromium]}")" "$(median "$native_ms")")
printf '  Chromium page / Linux = %s, target <= 2: %s\n' "$start_ratio" "$(verdict "$start_ratio" 2)"
engine_ratio=$(ratio "$(median "${first[firefox]}")" "$(median "${first[chromium]}")")
printf '  Firefox / Chromium = %s, target <= 1.5: %s\n' "$engine_ratio" "$(verdict "$engine_ratio" 1.5)"

native_paint=$("$native/bench/paint_timer/paint_timer")
chromium_paint=$(python3 -B bench/web-paint.py "$wasm_timer" --engine chromium)
firefox_paint=$(python3 -B bench/web-paint.py "$wasm_timer" --engine firefox)
web_paint=$(node --no-warnings bench/paint_timer/run_wasi.mjs "$wasm_timer")
plain_paint=$(node --no-warnings bench/paint_timer/run_wasi.mjs "$plain_timer")
printf '\npaint, median microseconds of 15 batches (fastest batch in brackets), the page'"'"'s wasm beside Linux\n'
printf '  %-13s %18s %18s %6s %18s %6s %18s %6s %18s\n' scenario Linux Chromium ratio Firefox ratio Node ratio \
  "Node, no Asyncify"
# The median and fastest batch of one scenario in one run's lines.
figures() { awk -v name="$1" '$1 == name {print $2 " (" $3 ")"}' <<<"$2"; }
median_of() { awk -v name="$1" '$1 == name {print $2}' <<<"$2"; }
while read -r name median _; do
  printf '  %-13s %18s' "$name" "$(figures "$name" "$native_paint")"
  for run in "$chromium_paint" "$firefox_paint" "$web_paint"; do
    printf ' %18s %6s' "$(figures "$name" "$run")" "$(ratio "$(median_of "$name" "$run")" "$median")"
  done
  printf ' %18s\n' "$(figures "$name" "$plain_paint")"
done <<<"$native_paint"
native_full=$(median_of paint-full "$native_paint")
for engine in chromium firefox; do
  run=${engine}_paint
  full_ratio=$(ratio "$(median_of paint-full "${!run}")" "$native_full")
  printf '  paint-full in %s / Linux = %s, target <= 1.3: %s\n' "$engine" "$full_ratio" "$(verdict "$full_ratio" 1.3)"
done
