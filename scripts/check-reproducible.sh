#!/usr/bin/env bash
# Shows that the released files reproduce byte for byte: the last commit (uncommitted changes are
# not in it) is exported twice, into two folders of different names, and built there by
# scripts/release.sh one after the other, at two times, with SOURCE_DATE_EPOCH the commit's time.
# Prints the checksums of both builds side by side, of the released files and of the Linux
# program and the Windows exe as built; for a file that differs, how many bytes and the first
# offsets. Exits with 1 if any file differs. KEEP=1 keeps the two folders (their path is printed).
set -euo pipefail
cd "$(dirname "$0")/.."
commit=$(git rev-parse HEAD)
export SOURCE_DATE_EPOCH=$(git log -1 --format=%ct "$commit")
work=$(mktemp -d /tmp/grafexp-reproduce.XXXXXX)
[ "${KEEP:-0}" = 1 ] || trap 'rm -rf "$work"' EXIT
runs=(first "second-build-elsewhere")
for run in "${runs[@]}"; do
  mkdir -p "$work/$run/grafexp"
  git archive "$commit" | tar -x -C "$work/$run/grafexp"
  echo "building $commit in $work/$run/grafexp (log: $work/$run.log)"
  "$work/$run/grafexp/scripts/release.sh" > "$work/$run.log" 2>&1
done

files_of() {
  local tree=$1
  (cd "$tree/build-release/files" && find . -type f -printf 'files/%P\n')
  echo linux/grafexp
  echo windows/grafexp.exe
}
first="$work/${runs[0]}/grafexp"
second="$work/${runs[1]}/grafexp"
differing=0
printf '%-64s  %-64s  %s\n' "first build" "second build" "file"
while read -r name; do
  a=$(sha256sum < "$first/build-release/$name" | cut -d' ' -f1)
  b=$(sha256sum < "$second/build-release/$name" 2>/dev/null | cut -d' ' -f1 || echo missing)
  printf '%-64s  %-64s  %s\n' "$a" "$b" "$name"
  if [ "$a" != "$b" ]; then
    differing=1
    count=$(cmp -l "$first/build-release/$name" "$second/build-release/$name" 2>/dev/null | wc -l || true)
    offsets=$(cmp -l "$first/build-release/$name" "$second/build-release/$name" 2>/dev/null | head -8 | awk '{printf "%d ", $1 - 1}' || true)
    echo "  differs in $count bytes, from offsets $offsets"
  fi
done < <(files_of "$first" | sort)
[ "$differing" = 0 ] && echo "every file is the same in both builds"
exit "$differing"
