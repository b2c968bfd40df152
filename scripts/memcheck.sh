#!/usr/bin/env bash
# The real program under Valgrind's memcheck in a virtual X display, through a scripted session of
# typing and clicking: curves shown and hidden, entries refused, long and odd entries, the dialog's
# keys, copy and paste, the window hidden and shown again, then Escape. It passes when Valgrind
# reports no error at all: no invalid read or write, no use of uninitialised memory, and no leak,
# definite, indirect or possible, except those of the system's own libraries that
# tests/memcheck/system.supp names and explains.
#
# Usage: scripts/memcheck.sh [build dir]   (default: build; the program is built there first)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
# shellcheck source=../tests/memcheck/xsession.sh
source tests/memcheck/xsession.sh

open_session "$build"
log="$build/memcheck.log"
timeout --kill-after=10 900 valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite,indirect,possible \
  --errors-for-leak-kinds=definite,indirect,possible --track-origins=yes --num-callers=40 --child-silent-after-fork=yes \
  --suppressions=tests/memcheck/system.supp --gen-suppressions=all --error-exitcode=99 \
  --log-file="$log" "$build/grafexp" &
program=$!
window=$(wait_for_window 120)
sleep 3  # the first paint, at valgrind's pace
focus_window "$window"

# Every row gets entries and a click: good ones show curves, bad ones the reminder notice.
entries=("2" "1"  "0,5" "-1,5"  "1/0" "x"  "15" "3"  "1" ""  "123456789012" "-3")
for slot in 0 1 2 3 4 5; do
  enter_text "$window" "${SLOT_A_BOX[$slot]}" "${entries[$((2 * slot))]}"
  enter_text "$window" "${SLOT_B_BOX[$slot]}" "${entries[$((2 * slot + 1))]}"
  click_at "$window" "${SLOT_BUTTON[$slot]}"
done
# The keyboard: walking the tab stops both ways, Enter and Space, editing keys with and without Shift.
press_keys Tab Tab Tab shift+Tab Return space Tab space BackSpace Delete Home shift+End Left Right End
# Copy the first a box, paste it into the second and after it again, then redraw with the new text.
click_at "$window" "${SLOT_A_BOX[0]}"
press_keys Home shift+End ctrl+c
click_at "$window" "${SLOT_A_BOX[1]}"
press_keys End ctrl+v ctrl+v Home shift+Right ctrl+x End ctrl+v
click_at "$window" "${SLOT_BUTTON[2]}"
# Clicks on nothing in particular: the graph, the instructions, a label, between the rows.
for point in "140 100" "5 5" "140 230" "40 306" "100 360" "280 478"; do click_at "$window" "$point"; done
# Hidden and shown again: everything repainted. With no window manager to hand the focus back, the
# session gives it back itself.
xdotool windowunmap --sync "$window"
xdotool windowmap --sync "$window"
sleep 1
focus_window "$window"
click_at "$window" "${SLOT_BUTTON[0]}"
click_at "$window" "${SLOT_BUTTON[3]}"
press_keys Escape

status=0
wait "$program" || status=$?
program=""
grep -E "ERROR SUMMARY|definitely lost|indirectly lost|possibly lost|still reachable" "$log" || true
if [ "$status" -eq 124 ]; then
  echo "memcheck: the program did not end after Escape; see $log" >&2
  exit 1
elif [ "$status" -ne 0 ]; then
  echo "memcheck: valgrind found errors (status $status); see $log" >&2
  exit 1
fi
echo "memcheck: no errors (log: $log)"
