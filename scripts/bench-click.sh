#!/usr/bin/env bash
# Measures a click from outside the program: under a private Xvfb, bench/click_probe starts
# build/grafexp, fills row 1 and clicks its button CLICKS times (default 41) through XTest, timing
# each click from the press to one pixel of the curve changing on the screen. RUNS starts (default
# 5); the median of every click of every run is printed with the target. The build directory is
# GRAFEXP_BUILD_DIR (default build).
#
# Given three processors or more (e.g. taskset -c 7-10 scripts/bench-click.sh), the X server has the
# first alone, the probe the second and the program the third, so that none of them waits for
# another's processor; and while they run, those processors are kept from sleeping (see
# keep_cpus_awake in bench-display.sh): a click wakes the X server and the program, and waking a
# sleeping processor costs a varying delay, large in a virtual machine. AWAKE=0 lets them sleep.
# Where the script may (as root, or with CAP_SYS_NICE), the X server, the probe and the program run
# at a real-time priority, so that other work on those processors never makes them wait;
# REALTIME=0 leaves them at the usual one. The last line says which of these held.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${GRAFEXP_BUILD_DIR:-build}
runs=${RUNS:-5}
clicks=${CLICKS:-41}
awake=${AWAKE:-1}
realtime=${REALTIME:-1}
target_ms=0.5

cmake -S . -B "$build" >/dev/null
cmake --build "$build" -j"$(nproc)" --target grafexp click_probe >/dev/null

source scripts/bench-display.sh
mapfile -t cpus < <(bench_cpus)
xvfb_pin=()
probe_pin=()
program_pin=()
used_cpus=("${cpus[@]}")
if [ "${#cpus[@]}" -ge 3 ]; then
  xvfb_pin=("${cpus[0]}")
  probe_pin=(taskset -c "${cpus[1]}")
  program_pin=(taskset -c "${cpus[2]}")
  used_cpus=("${cpus[@]:0:3}")
fi
start_bench_display "${xvfb_pin[@]}"
[ "$realtime" = 0 ] || chrt --fifo 1 true 2>/dev/null || realtime=0
if [ "$realtime" = 1 ]; then
  chrt --fifo --pid 1 "$BENCH_XVFB_PID"
  probe_pin=(chrt --fifo 1 "${probe_pin[@]}")  # the program it starts inherits the priority
fi
[ "$awake" = 0 ] || keep_cpus_awake "${used_cpus[@]}"
export DISPLAY="$BENCH_DISPLAY" SDL_VIDEODRIVER=x11
unset WAYLAND_DISPLAY

medians=""
for _ in $(seq "$runs"); do
  line=$("${probe_pin[@]}" "$build/bench/click_probe" 281 479 "$clicks" -- "${program_pin[@]}" "$build/grafexp")
  echo "  $line"
  medians+="$(sed -n 's/.*click_ms_median=\([0-9.]*\).*/\1/p' <<<"$line") "
done
median=$(median "$medians")
verdict=$(awk -v m="$median" -v t="$target_ms" 'BEGIN {print (m <= t ? "met" : "MISSED")}')
printf 'click to screen under Xvfb, %d runs of %d clicks, median of the runs: %s ms, target <= %s: %s; %d cores, %s processors, awake=%s realtime=%s\n' \
  "$runs" "$clicks" "$median" "$target_ms" "$verdict" "$(nproc --all)" "${#cpus[@]}" "$awake" "$realtime"
