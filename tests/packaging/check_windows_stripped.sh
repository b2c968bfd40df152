#!/usr/bin/env bash
# The Windows exe that schools get carries no symbol table: stripping takes it from about 425 KB to
# about 192 KB, and symbols are of no use on a school's computer. Nor does it carry the time it was
# built at: its PE header's time stamp is 0, so that two builds of one commit give the same exe.
# Usage: check_windows_stripped.sh grafexp.exe
set -euo pipefail
exe=$1
symbols=$(i686-w64-mingw32-nm "$exe" 2>&1 || true)
if [ "$symbols" != "i686-w64-mingw32-nm: $exe: no symbols" ]; then
  echo "$exe keeps its symbols" >&2
  exit 1
fi
header=$(od -An -tu4 -j 60 -N4 "$exe" | tr -d ' ')
stamp=$(od -An -tu4 -j $((header + 8)) -N4 "$exe" | tr -d ' ')
if [ "$stamp" != 0 ]; then
  echo "$exe carries the time stamp $stamp ($(date -u -d "@$stamp"))" >&2
  exit 1
fi
echo "$exe: stripped, $(stat -c %s "$exe") bytes, no time stamp"
