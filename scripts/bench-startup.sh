#!/usr/bin/env bash
# Measures the program's start beside the floor that SDL2 sets: under a private Xvfb, the time from
# exec to the first frame on the screen and the peak resident memory, of build/grafexp and of a
# minimal SDL2 program that shows one frame of the same size. Both are started by the same probe
# and measured the same way, taking turns; the medians of RUNS runs each (default 9) are printed
# with their ratios. The build directory is GRAFEXP_BUILD_DIR (default build).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${GRAFEXP_BUILD_DIR:-build}
runs=${RUNS:-9}
settle_ms=300
width=281
height=479

cmake -S . -B "$build" >/dev/null
cmake --build "$build" -j"$(nproc)" --target grafexp minimal_sdl first_frame_probe >/dev/null

source scripts/bench-display.sh
start_bench_display
export DISPLAY="$BENCH_DISPLAY" SDL_VIDEODRIVER=x11
unset WAYLAND_DISPLAY

probe() { "$build/bench/first_frame_probe" "$width" "$height" "$settle_ms" -- "$1"; }
programs=("$build/grafexp" "$build/bench/minimal_sdl")
names=(grafexp minimal_sdl)

# One start of each first, not counted: it fills the file system's and fontconfig's caches.
for program in "${programs[@]}"; do probe "$program" >/dev/null; done

declare -A frame_ms rss_kb
for _ in $(seq "$runs"); do
  for i in "${!programs[@]}"; do
    line=$(probe "${programs[$i]}")
    frame_ms[${names[$i]}]+="$(sed -n 's/.*first_frame_ms=\([0-9.]*\).*/\1/p' <<<"$line") "
    rss_kb[${names[$i]}]+="$(sed -n 's/.*max_rss_kb=\([0-9]*\).*/\1/p' <<<"$line") "
  done
done

verdict() { awk -v r="$1" -v t="$2" 'BEGIN {print (r <= t ? "met" : "MISSED")}'; }

printf '\nstart-up under Xvfb (%d x %d window), %d runs each, medians; %d cores\n' "$width" "$height" "$runs" "$(nproc)"
printf '%-12s %18s %16s\n' program "first frame (ms)" "peak RSS (KB)"
for name in "${names[@]}"; do
  printf '%-12s %18s %16s\n' "$name" "$(median "${frame_ms[$name]}")" "$(median "${rss_kb[$name]}")"
  printf '  runs (ms):  %s\n  runs (KB):  %s\n' "${frame_ms[$name]}" "${rss_kb[$name]}"
done
frame_ratio=$(awk -v a="$(median "${frame_ms[grafexp]}")" -v b="$(median "${frame_ms[minimal_sdl]}")" 'BEGIN {printf "%.2f", a / b}')
rss_ratio=$(awk -v a="$(median "${rss_kb[grafexp]}")" -v b="$(median "${rss_kb[minimal_sdl]}")" 'BEGIN {printf "%.2f", a / b}')
printf 'grafexp / minimal_sdl first frame = %s, target <= 1.1: %s\n' "$frame_ratio" "$(verdict "$frame_ratio" 1.1)"
printf 'grafexp / minimal_sdl peak RSS    = %s, target <= 1.5: %s\n' "$rss_ratio" "$(verdict "$rss_ratio" 1.5)"
