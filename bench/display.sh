# Sourced by the benchmark scripts: a private Xvfb display for the programs they time, the
# processors the script may use and a way to keep them awake, all stopped when the script exits,
# and the median and spread of a list of figures.

bench_background_pids=()
trap 'for pid in "${bench_background_pids[@]}"; do kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true; done' EXIT

# The processors that this script may run on (as taskset or a container left it), one a line.
bench_cpus() {
  local list
  list=$(sed -n 's/^Cpus_allowed_list:[[:space:]]*//p' /proc/self/status)
  tr ',' '\n' <<<"$list" | while IFS=- read -r first last; do seq "$first" "${last:-$first}"; done
}

# Starts Xvfb (800 x 600, 24 bits, no TCP) on the first free display from :99 and sets
# BENCH_DISPLAY to it, e.g. ":99", and BENCH_XVFB_PID; on processor $1 alone when given. The server does not reset
# when its last client leaves, so that every run finds it in the same state, and it is killed when
# the calling script exits.
start_bench_display() {
  local number=99
  local pin=()
  [ -z "${1:-}" ] || pin=(taskset -c "$1")
  while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do number=$((number + 1)); done
  "${pin[@]}" Xvfb ":$number" -screen 0 800x600x24 -br -nolisten tcp -noreset >/dev/null 2>&1 &
  BENCH_XVFB_PID=$!
  bench_background_pids+=("$BENCH_XVFB_PID")
  BENCH_DISPLAY=":$number"
  for _ in $(seq 100); do
    xdpyinfo -display "$BENCH_DISPLAY" >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  echo "Xvfb did not start on $BENCH_DISPLAY" >&2
  return 1
}

# Keeps the given processors busy at the lowest priority there is (SCHED_IDLE), until the script
# exits: any other task on them takes the processor at once, but the processor never sleeps. A
# sleeping processor takes its time to wake, and in a virtual machine the host may take far longer
# to run it again; the X server and the program wake each other hundreds of times at start, so
# those delays would otherwise make most of the spread between runs.
keep_cpus_awake() {
  local cpu
  for cpu in "$@"; do
    taskset -c "$cpu" chrt --idle 0 bash -c 'while :; do :; done' &
    bench_background_pids+=($!)
  done
}

# Places a timing run on the processors this script may use and starts its display. Given three
# or more, the X server has the first alone, the probe the second and the programs up to $1 of the
# rest (BENCH_PROGRAM_CPUS), so that none of them waits for another's processor. Unless AWAKE=0,
# those processors are kept awake (keep_cpus_awake). Unless REALTIME=0, and where the script may
# (as root, or with CAP_SYS_NICE), the X server and the probe, and so the programs that the probe
# starts, run at a real-time priority, so that other work landing on those processors never makes
# them wait. Sets BENCH_PROBE (the probe's command prefix), BENCH_PROGRAM_CPUS, BENCH_AWAKE and
# BENCH_REALTIME (1 or 0: what held), and points DISPLAY and SDL at the display.
start_bench_run() {
  local most_programs=$1
  local cpus xvfb_cpu=() used
  mapfile -t cpus < <(bench_cpus)
  BENCH_PROBE=()
  BENCH_PROGRAM_CPUS=()
  used=("${cpus[@]}")
  if [ "${#cpus[@]}" -ge 3 ]; then
    xvfb_cpu=("${cpus[0]}")
    BENCH_PROBE=(taskset -c "${cpus[1]}")
    BENCH_PROGRAM_CPUS=("${cpus[@]:2:$most_programs}")
    used=("${cpus[@]:0:$((2 + ${#BENCH_PROGRAM_CPUS[@]}))}")
  fi
  start_bench_display "${xvfb_cpu[@]}"
  BENCH_REALTIME=${REALTIME:-1}
  [ "$BENCH_REALTIME" = 0 ] || chrt --fifo 1 true 2>/dev/null || BENCH_REALTIME=0
  if [ "$BENCH_REALTIME" = 1 ]; then
    chrt --fifo --pid 1 "$BENCH_XVFB_PID"
    BENCH_PROBE=(chrt --fifo 1 "${BENCH_PROBE[@]}")
  fi
  BENCH_AWAKE=${AWAKE:-1}
  [ "$BENCH_AWAKE" = 0 ] || keep_cpus_awake "${used[@]}"
  export DISPLAY="$BENCH_DISPLAY" SDL_VIDEODRIVER=x11
  unset WAYLAND_DISPLAY
}

# The median of the numbers in $1 (separated by blanks or new lines).
median() { tr ' ' '\n' <<<"$1" | sed '/^$/d' | sort -g | awk '{v[NR]=$1} END {print (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2)}'; }

# The least, the lower quartile, the median, the upper quartile and the most of the numbers in $1.
spread() {
  tr ' ' '\n' <<<"$1" | sed '/^$/d' | sort -g | awk '
    function at(q,  i) { i = 1 + q * (NR - 1); return v[int(i)] + (i - int(i)) * (v[int(i) + 1] - v[int(i)]) }
    {v[NR]=$1} END {printf "%s %s %s %s %s", v[1], at(0.25), at(0.5), at(0.75), v[NR]}'
}
