#!/usr/bin/env bash
# Measures a click from outside the program: under a private Xvfb, bench/click_probe starts
# build/grafexp, fills row 1 and clicks its button CLICKS times (default 41) through XTest, timing
# each click from the press to one pixel of the curve changing on the screen. RUNS starts (default
# 5); the median of every click of every run is printed with the target. The build directory is
# GRAFEXP_BUILD_DIR (default build).
#
# Given three processors or more (e.g. taskset -c 7-10 bench/click.sh), the X server, the
# probe and the program each have one, kept awake and at a real-time priority where the script may
# (start_bench_run in bench/display.sh; AWAKE=0 and REALTIME=0 turn those off): a click wakes the
# X server and the program, and waking a sleeping processor costs a varying delay, large in a
# virtual machine. The last line says which of these held.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${GRAFEXP_BUILD_DIR:-build}
runs=${RUNS:-5}
clicks=${CLICKS:-41}
target_ms=0.5

cmake -S . -B "$build" >/dev/null
cmake --build "$build" -j"$(nproc)" --target grafexp click_probe >/dev/null

source bench/display.sh
start_bench_run 1
program_pin=()
[ "${#BENCH_PROGRAM_CPUS[@]}" -eq 0 ] || program_pin=(taskset -c "${BENCH_PROGRAM_CPUS[0]}")

medians=""
for _ in $(seq "$runs"); do
  line=$("${BENCH_PROBE[@]}" "$build/bench/click_probe" 281 479 "$clicks" -- "${program_pin[@]}" "$build/grafexp")
  echo "  $line"
  medians+="$(sed -n 's/.*click_ms_median=\([0-9.]*\).*/\1/p' <<<"$line") "
done
median=$(median "$medians")
verdict=$(awk -v m="$median" -v t="$target_ms" 'BEGIN {print (m <= t ? "met" : "MISSED")}')
printf 'click to screen under Xvfb, %d runs of %d clicks, median of the runs: %s ms, target <= %s: %s; %d cores, %s processors, awake=%s realtime=%s\n' \
  "$runs" "$clicks" "$median" "$target_ms" "$verdict" "$(nproc --all)" "$(bench_cpus | wc -l)" "$BENCH_AWAKE" "$BENCH_REALTIME"
