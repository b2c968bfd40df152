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
# Given three processors or more (e.g. taskset -c 11-14 scripts/bench-startup.sh), the X server
# has the first alone, the probe the second, and the programs up to three of the rest, so that
# none of them waits for another's processor; and while they run, those processors are kept from
# sleeping (see keep_cpus_awake in bench-display.sh): waking one costs a varying delay, large in a
# virtual machine, that would otherwise make most of the spread. AWAKE=0 lets them sleep. Where the
# script may (as root, or with CAP_SYS_NICE), the X server, the probe and the programs it starts run
# at a real-time priority, so that other work that lands on those processors (a build elsewhere)
# never makes them wait; REALTIME=0 leaves them at the usual one. The build directory is
# GRAFEXP_BUILD_DIR (default build).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${GRAFEXP_BUILD_DIR:-build}
runs=${RUNS:-21}
warmups=${WARMUPS:-3}
awake=${AWAKE:-1}
realtime=${REALTIME:-1}
settle_ms=300
width=281
height=479

cmake -S . -B "$build" >/dev/null
cmake --build "$build" -j"$(nproc)" --target grafexp minimal_sdl first_frame_probe >/dev/null

source scripts/bench-display.sh
mapfile -t cpus < <(bench_cpus)
xvfb_pin=()
probe_pin=()
program_cpus=()
if [ "${#cpus[@]}" -ge 3 ]; then
  xvfb_pin=("${cpus[0]}")
  probe_pin=(taskset -c "${cpus[1]}")
  program_cpus=("${cpus[@]:2:3}")
fi
start_bench_display "${xvfb_pin[@]}"
[ "$realtime" = 0 ] || chrt --fifo 1 true 2>/dev/null || realtime=0
if [ "$realtime" = 1 ]; then
  chrt --fifo --pid 1 "$BENCH_XVFB_PID"
  probe_pin=(chrt --fifo 1 "${probe_pin[@]}")
fi
used_cpus=("${cpus[@]}")
[ "${#cpus[@]}" -lt 3 ] || used_cpus=("${cpus[@]:0:$((2 + ${#program_cpus[@]}))}")
[ "$awake" = 0 ] || keep_cpus_awake "${used_cpus[@]}"
export DISPLAY="$BENCH_DISPLAY" SDL_VIDEODRIVER=x11
unset WAYLAND_DISPLAY

program_option=()
[ "${#program_cpus[@]}" -eq 0 ] || program_option=("--cpus=$(IFS=,; echo "${program_cpus[*]}")")
probe() { "${probe_pin[@]}" "$build/bench/first_frame_probe" "${program_option[@]}" "$width" "$height" "$settle_ms" -- "$1"; }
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
if [ "${#program_cpus[@]}" -gt 0 ]; then
  printf '; X server on cpu %s, probe on %s, programs on %s' "${cpus[0]}" "${cpus[1]}" "${program_cpus[*]}"
fi
printf '; processors kept awake: %s; real-time priority: %s\n' "$([ "$awake" = 0 ] && echo no || echo yes)" \
  "$([ "$realtime" = 0 ] && echo no || echo yes)"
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
