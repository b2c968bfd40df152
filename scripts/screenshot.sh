#!/usr/bin/env bash
# Takes the README's pictures from the running program: each scene starts the built program in its
# own Xvfb, types and clicks as a pupil would, and saves the window alone (281 x 479) in docs/:
#   grafexp.png                 2^(x-1) in row 1 and 0.5^x in row 4
#   docente-una-curva.png       one curve with its properties, 2^(x-1)
#   docente-varias-curvas.png   a curve in every row
#   docente-aviso.png           the reminder notice for a base out of range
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

# Client pixels of the boxes and buttons of row 1 to 6, from the dialog template (1.5 x 1.625 pixels
# a unit): the right column is the left one 135 pixels further right, rows are 18 pixels apart.
row_x() { [ "$1" -le 3 ] && echo 0 || echo 135; }
row_y() { echo $(( (($1 - 1) % 3) * 18 )); }
type_into() { xdotool mousemove "$1" "$2" click 1; xdotool type --delay 30 -- "$3"; }
# enter ROW A B: types a and b into the row's boxes.
enter() {
  local dx dy; dx=$(row_x "$1"); dy=$(row_y "$1")
  type_into $((74 + dx)) $((307 + dy)) "$2"
  type_into $((119 + dx)) $((300 + dy)) "$3"
}
# show ROW: clicks the row's button.
show() {
  local dx dy; dx=$(row_x "$1"); dy=$(row_y "$1")
  xdotool mousemove $((19 + dx)) $((307 + dy)) click 1
}

# scene OUTPUT STEP...: one run of the program, the steps (shell commands) and its picture.
scene() {
  local output=docs/$1; shift
  "$program" &
  program_pid=$!
  wait_for 20 xdotool search --name '^Grafiquemos funciones de la forma:$'
  local window
  window=$(xdotool search --name '^Grafiquemos funciones de la forma:$' | head -n1)
  local step
  for step in "$@"; do eval "$step"; done
  xdotool mousemove 1000 700  # the pointer out of the picture

  # The picture is taken once two readings agree, that is once the last repaint has been shown.
  local previous="" current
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
}

scene grafexp.png "enter 1 2 1" "enter 4 0,5 0" "show 1" "show 4"
scene docente-una-curva.png "enter 1 2 1" "show 1"
scene docente-varias-curvas.png "enter 1 2 1" "enter 2 3 -1" "enter 3 1/2 0" "enter 4 0,25 -2" \
  "enter 5 1,5 2" "enter 6 10 3" "show 1" "show 2" "show 3" "show 4" "show 5" "show 6"
scene docente-aviso.png "enter 1 0 1" "show 1"
