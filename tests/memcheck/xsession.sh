# Sourced by scripts/memcheck.sh and scripts/soak.sh: a virtual X display of its own, the program's
# window found in it, and a pupil's actions as xdotool commands aimed at the dialog's controls.
#
# With no window manager the program's window sits at the screen's top-left corner without a
# frame, so the window's coordinates are the dialog's client coordinates. The points below are the
# centres of the controls as the dialog template places them (6 x 13 pixel dialog base units).

# Client coordinates of each slot's button, a box and b box, slot 1 to 6.
SLOT_BUTTON=("19 307" "19 324" "19 344" "154 307" "154 324" "154 344")
SLOT_A_BOX=("74 306" "74 324" "74 342" "209 306" "209 324" "209 342")
SLOT_B_BOX=("119 300" "119 318" "119 336" "254 300" "254 318" "254 336")

XVFB_PID=""

# Starts Xvfb on the first free display from :90 and exports DISPLAY.
start_display() {
  local number=90
  while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do number=$((number + 1)); done
  Xvfb ":$number" -screen 0 640x600x24 -nolisten tcp >/dev/null 2>&1 &
  XVFB_PID=$!
  export DISPLAY=":$number"
  for _ in $(seq 100); do
    xdpyinfo >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "Xvfb did not start on $DISPLAY" >&2
  return 1
}

stop_display() {
  if [ -n "$XVFB_PID" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    { wait "$XVFB_PID"; } 2>/dev/null || true
    XVFB_PID=""
  fi
}

# Waits up to $1 seconds for the program's window; prints its id.
wait_for_window() {
  local deadline=$((SECONDS + $1)) window
  while [ "$SECONDS" -lt "$deadline" ]; do
    window=$(xdotool search --name '^Grafiquemos funciones' 2>/dev/null | head -n 1 || true)
    if [ -n "$window" ]; then
      echo "$window"
      return 0
    fi
    sleep 0.2
  done
  echo "the program's window did not appear within $1 s" >&2
  return 1
}

# Gives window $1 the keyboard focus, as a window manager would when the window is shown.
focus_window() { xdotool windowfocus --sync "$1"; }

# Clicks at client point "$2" of window $1.
click_at() {
  # shellcheck disable=SC2086  # the point is two words on purpose
  xdotool mousemove --window "$1" $2 click 1
}

# Replaces the text of the box at client point "$2" of window $1 by $3: a click in the box, Home,
# Shift+End and Backspace to empty it, then the typing ("type" takes the rest of the line, so it
# comes last).
enter_text() {
  # shellcheck disable=SC2086
  xdotool mousemove --window "$1" $2 click 1 key --delay 2 Home shift+End BackSpace type --delay 2 -- "$3"
}

# Presses the keys "$@" (xdotool names), as the keyboard does: into the window that has the focus.
press_keys() { xdotool key --delay 2 "$@"; }

# Resident memory of process $1 in kB.
resident_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }

# Builds the program in the build folder $1 and opens the display; when the script ends, the
# program whose process id the caller keeps in $program, and the display, are stopped.
open_session() {
  cmake -S . -B "$1" >/dev/null
  cmake --build "$1" --target grafexp -j"$(nproc)" >/dev/null
  program=""
  start_display
  trap end_session EXIT
}
end_session() {
  [ -z "$program" ] || kill "$program" 2>/dev/null || true
  stop_display
}
