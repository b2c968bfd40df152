#!/usr/bin/env bash
# Measures the program's start beside the floor that SDL2 sets: under a private Xvfb, the time from
# exec to the first frame on the screen and the peak resident memory, of build/grafexp and of a
# minimal SDL2 program that shows one frame of the same size. Both are started by the same probe
# and measured the same way (bench/first_frame_probe), taking turns in the order ABBA so that a
# drift of the machine weighs on both alike; WARMUPS starts of each (default 3) go first, not
# counted, to fill the file system's and fontconfig's caches. For RUNS runs each (default 21) it
# prints the least, quartiles, median and most, the ratio of the medians with its target, and the
# median of the ratios of the two programs' runs side by side.
#
# Given three processors or more (e.g. taskset -c 11-14 bench/startup.sh), the X server
# and the probe have one each and the programs up to three of the rest, kept awake and at a
# real-time priority where the script may (start_bench_run in bench/display.sh; AWAKE=0 and
# REALTIME=0 turn those off): waking a sleeping processor costs a varying delay, large in a virtual
# machine, that would otherwise make most of the spread. The build directory is GRAFEXP_BUILD_DIR
# (default build). Both programs start in the script's own environment, so the session is chosen
# by how the script is run: under dbus-run-session with a session bus, under env -u HOME -u
# DBUS_SESSION_BUS_ADDRESS with neither a bus nor a home.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${GRAFEXP_BUILD_DIR:-build}
runs=${RUNS:-21}
warmups=${WARMUPS:-3}
settle_ms=300
width=281
height=479

cmake -S . -B "$build" >/dev/null
cmake --build "$build" -j"$(nproc)" --target grafexp minimal_sdl first_frame_probe >/dev/null

source bench/display.sh
start_bench_run 3

program_option=()
[ "${#BENCH_PROGRAM_CPUS[@]}" -eq 0 ] || program_option=("--cpus=$(IFS=,; echo "${BENCH_PROGRAM_CPUS[*]}")")
probe() { "${BENCH_PROBE[@]}" "$build/bench/first_frame_probe" "${program_option[@]}" "$width" "$height" "$settle_ms" -- "$1"; }
programs=("$build/grafexp" "$build/bench/minimal_sdl")
names=(grafexp minimal_sdl)

for _ in $(seq "$warmups"); do
  for program in "${programs[@]}"; do probe "$program" >/dev/null; done
done

declare -A frame_ms rss_kb
ratios=""
for run in $(seq "$runs"); do
  order=(0 1)
  [ $((run % 2)) -eq 1 ] || order=(1 0)
  declare -A this_run
  for i in "${order[@]}"; do
    line=$(probe "${programs[$i]}")
    this_run[${names[$i]}]=$(sed -n 's/.*first_frame_ms=\([0-9.]*\).*/\1/p' <<<"$line")
    frame_ms[${names[$i]}]+="${this_run[${names[$i]}]} "
    rss_kb[${names[$i]}]+="$(sed -n 's/.*max_rss_kb=\([0-9]*\).*/\1/p' <<<"$line") "
  done
  ratios+="$(awk -v a="${this_run[grafexp]}" -v b="${this_run[minimal_sdl]}" 'BEGIN {printf "%.3f", a / b}') "
done

verdict() { awk -v r="$1" -v t="$2" 'BEGIN {print (r <= t ? "met" : "MISSED")}'; }
ms() { awk '{printf "%7.1f %7.1f %7.1f %7.1f %7.1f", $1, $2, $3, $4, $5}' <<<"$1"; }

printf '\nstart-up under Xvfb (%d x %d window), %d runs each after %d uncounted, ABBA; %d cores here' \
  "$width" "$height" "$runs" "$warmups" "$(nproc)"
if [ "${#BENCH_PROGRAM_CPUS[@]}" -gt 0 ]; then
  printf '; X server on cpu %s, probe on %s, programs on %s' "$(bench_cpus | sed -n 1p)" "$(bench_cpus | sed -n 2p)" \
    "${BENCH_PROGRAM_CPUS[*]}"
fi
printf '; processors kept awake: %s; real-time priority: %s\n' "$([ "$BENCH_AWAKE" = 0 ] && echo no || echo yes)" \
  "$([ "$BENCH_REALTIME" = 0 ] && echo no || echo yes)"
printf '%-12s %-39s %14s\n' program "first frame (ms): min  q1  median  q3  max" "peak RSS (KB)"
for name in "${names[@]}"; do
  printf '%-12s %-39s %14s\n' "$name" "$(ms "$(spread "${frame_ms[$name]}")")" "$(median "${rss_kb[$name]}")"
  printf '  runs (ms):  %s\n  runs (KB):  %s\n' "${frame_ms[$name]}" "${rss_kb[$name]}"
done
frame_ratio=$(awk -v a="$(median "${frame_ms[grafexp]}")" -v b="$(median "${frame_ms[minimal_sdl]}")" 'BEGIN {printf "%.2f", a / b}')
rss_ratio=$(awk -v a="$(median "${rss_kb[grafexp]}")" -v b="$(median "${rss_kb[minimal_sdl]}")" 'BEGIN {printf "%.2f", a / b}')
printf 'grafexp / minimal_sdl first frame = %s, target <= 1.1: %s (median of the side-by-side ratios %.2f)\n' \
  "$frame_ratio" "$(verdict "$frame_ratio" 1.1)" "$(median "$ratios")"
printf 'grafexp / minimal_sdl peak RSS    = %s, target <= 1.5: %s\n' "$rss_ratio" "$(verdict "$rss_ratio" 1.5)"
