#!/usr/bin/env bash
# Takes the README's picture: starts the built program in its own Xvfb, shows 2^(x-1) in row 1
# and 0.5^x in row 4, and saves the window alone (281 x 479) as docs/grafexp.png.
# Usage: scripts/screenshot.sh [path/to/grafexp]   (default: build/grafexp)
set -euo pipefail
cd "$(dirname "$0")/.."
program=$(realpath "${1:-build/grafexp}")
output=docs/grafexp.png
work=$(mktemp -d)
exec {displayfd}>"$work/display"

cleanup() {
  [ -n "${program_pid:-}" ] && kill "$program_pid" 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Polls a command until it succeeds, for at most $1 seconds.
wait_for() {
  local seconds=$1; shift
  local deadline=$((SECONDS + seconds))
  until "$@" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$deadline" ] || { echo "timed out waiting for: $*" >&2; exit 1; }
    sleep 0.1
  done
}

Xvfb -displayfd "$displayfd" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
wait_for 10 test -s "$work/display"
export DISPLAY=":$(head -n1 "$work/display")"
unset WAYLAND_DISPLAY SDL_VIDEODRIVER

"$program" &
program_pid=$!
wait_for 20 xdotool search --name '^Grafiquemos funciones de la forma:$'
window=$(xdotool search --name '^Grafiquemos funciones de la forma:$' | head -n1)

# Client pixels of the boxes and buttons, from the dialog template (1.5 x 1.625 pixels a unit).
type_into() { xdotool mousemove "$1" "$2" click 1; xdotool type --delay 30 -- "$3"; }
type_into 74 307 2     # a of row 1
type_into 119 300 1    # b of row 1
type_into 209 307 0,5  # a of row 4
type_into 254 300 0    # b of row 4
xdotool mousemove 19 307 click 1   # button of row 1
xdotool mousemove 154 307 click 1  # button of row 4
xdotool mousemove 1000 700         # the pointer out of the picture

# The picture is taken once two readings agree, that is once the last repaint has been shown.
previous=""
for _ in $(seq 1 50); do
  import -window "$window" -depth 8 "$work/shot.ppm"
  current=$(md5sum <"$work/shot.ppm")
  [ "$current" = "$previous" ] && break
  previous=$current
  sleep 0.1
done
mkdir -p docs
# -strip leaves out the time stamps, so the same picture gives the same file.
/usr/bin/convert "$work/shot.ppm" -strip "$output"
identify "$output"

xdotool key Escape
wait "$program_pid"
program_pid=""
