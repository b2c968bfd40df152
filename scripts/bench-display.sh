# Sourced by the benchmark scripts: a private Xvfb display for the programs they time, stopped when
# the script exits, and the median of a list of figures.

# Starts Xvfb (800 x 600, 24 bits, no TCP) on the first free display from :99 and sets
# BENCH_DISPLAY to it, e.g. ":99". The display is killed when the calling script exits.
start_bench_display() {
  local number=99
  while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do number=$((number + 1)); done
  Xvfb ":$number" -screen 0 800x600x24 -br -nolisten tcp >/dev/null 2>&1 &
  bench_xvfb_pid=$!
  trap 'kill "$bench_xvfb_pid" 2>/dev/null; wait "$bench_xvfb_pid" 2>/dev/null || true' EXIT
  BENCH_DISPLAY=":$number"
  for _ in $(seq 100); do
    xdpyinfo -display "$BENCH_DISPLAY" >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  echo "Xvfb did not start on $BENCH_DISPLAY" >&2
  return 1
}

# The median of the numbers in $1 (separated by blanks or new lines).
median() { tr ' ' '\n' <<<"$1" | sed '/^$/d' | sort -g | awk '{v[NR]=$1} END {print (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2)}'; }
