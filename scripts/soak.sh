#!/usr/bin/env bash
# A whole lesson on the real program: in a virtual X display, 10,000 clicks and entries (by
# default) on the six rows, good entries and bad ones, curves shown and hidden. The program's
# resident memory (VmRSS) is read after its first paint, every thousand actions and at the end. It
# passes when the program is still running at the end, its memory at the end is at most 1 MB above
# the start, and Escape then ends it with exit code 0.
#
# Usage: scripts/soak.sh [build dir] [actions]   (default: build and 10000; the program is built first)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
actions=${2:-10000}
# shellcheck source=../tests/memcheck/xsession.sh
source tests/memcheck/xsession.sh

open_session "$build"
"$build/grafexp" &
program=$!
window=$(wait_for_window 30)
sleep 1  # the first paint
start_kb=$(resident_kb "$program")
echo "soak: resident memory after the first paint: $start_kb kB"

entries=("2" "1" "0,5" "-1" "1/2" "3" "15" "0" "x" "1/0" "-3" "2,5" "" "123456789012" "-0,5" "7/3" "1,0" "-")
RANDOM=2026  # the same lesson every run
started=$SECONDS
for ((action = 1; action <= actions; action++)); do
  slot=$((RANDOM % 6))
  choice=$((RANDOM % 10))
  if [ "$choice" -lt 4 ]; then
    click_at "$window" "${SLOT_BUTTON[$slot]}"
  elif [ "$choice" -lt 7 ]; then
    enter_text "$window" "${SLOT_A_BOX[$slot]}" "${entries[$((RANDOM % ${#entries[@]}))]}"
  else
    enter_text "$window" "${SLOT_B_BOX[$slot]}" "${entries[$((RANDOM % ${#entries[@]}))]}"
  fi
  if [ $((action % 1000)) -eq 0 ]; then
    now_kb=$(resident_kb "$program" || true)
    if [ -z "$now_kb" ]; then
      echo "soak: the program is gone after $action actions" >&2
      exit 1
    fi
    echo "soak: $action actions, $((SECONDS - started)) s, resident memory $now_kb kB"
  fi
done
sleep 2  # let the program work through what is still queued
end_kb=$(resident_kb "$program" || true)
if [ -z "$end_kb" ]; then
  echo "soak: the program is gone at the end" >&2
  exit 1
fi
growth=$((end_kb - start_kb))
echo "soak: $actions actions in $((SECONDS - started)) s; resident memory $start_kb kB at the start, $end_kb kB at the end ($growth kB)"

press_keys Escape
( sleep 30; kill "$program" 2>/dev/null ) &
watchdog=$!
status=0
wait "$program" || status=$?
program=""
kill "$watchdog" 2>/dev/null || true
if [ "$status" -ne 0 ]; then
  echo "soak: the program ended with status $status after Escape" >&2
  exit 1
fi
if [ "$growth" -gt 1024 ]; then
  echo "soak: resident memory grew by more than 1 MB" >&2
  exit 1
fi
echo "soak: passed"
