#!/usr/bin/env bash
# Measures a click from outside the program: under a private Xvfb, bench/click_probe starts
# build/grafexp, fills row 1 and clicks its button CLICKS times (default 41) through XTest, timing
# each click from the press to one pixel of the curve changing on the screen. RUNS starts (default
# 5); the median of every click of every run is printed with the target. The build directory is
# GRAFEXP_BUILD_DIR (default build).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${GRAFEXP_BUILD_DIR:-build}
runs=${RUNS:-5}
clicks=${CLICKS:-41}
target_ms=0.5

cmake -S . -B "$build" >/dev/null
cmake --build "$build" -j"$(nproc)" --target grafexp click_probe >/dev/null

display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 800x600x24 -br -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  xdpyinfo -display ":$display" >/dev/null 2>&1 && break
  sleep 0.05
done
export DISPLAY=":$display" SDL_VIDEODRIVER=x11
unset WAYLAND_DISPLAY

medians=""
for _ in $(seq "$runs"); do
  line=$("$build/bench/click_probe" 281 479 "$clicks" -- "$build/grafexp")
  echo "  $line"
  medians+="$(sed -n 's/.*click_ms_median=\([0-9.]*\).*/\1/p' <<<"$line") "
done
median=$(tr ' ' '\n' <<<"$medians" | sed '/^$/d' | sort -g | awk '{v[NR]=$1} END {print (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2)}')
verdict=$(awk -v m="$median" -v t="$target_ms" 'BEGIN {print (m <= t ? "met" : "MISSED")}')
printf 'click to screen under Xvfb, %d runs of %d clicks, median of the runs: %s ms, target <= %s: %s; %d cores\n' \
  "$runs" "$clicks" "$median" "$target_ms" "$verdict" "$(nproc)"
