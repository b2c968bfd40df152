#!/usr/bin/env bash
# Builds every file that is released, from the sources as they are, into one folder with their
# checksums: build-release/files/ (or the folder given) holds the Debian package, the Windows zip,
# installer and Windows Installer package, the single-file page grafexp.html and the folder version
# site/, and SHA256SUMS, which `sha256sum -c SHA256SUMS` checks there. The builds are Release builds
# in build-release/ with no test; the times inside the packages are SOURCE_DATE_EPOCH, by default
# the last commit's time, so that the same commit gives the same bytes (scripts/check-reproducible.sh
# shows it).
# Usage: scripts/release.sh [FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-build-release/files}")
jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
fi
export SOURCE_DATE_EPOCH
# What the tools put in the files besides: the time zone of the times they write, the order of
# names, and the permissions that a different umask would give the built files.
export TZ=UTC LC_ALL=C
umask 022

cmake -S . -B build-release/linux -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build-release/linux -j"$jobs" --target package
cmake -S . -B build-release/windows --toolchain cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-release/windows -j"$jobs" --target package installer msi
cmake -S . -B build-release/web --toolchain cmake/wasm32-wasi.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-release/web -j"$jobs"

rm -rf "$out" && mkdir -p "$out/site"
cp build-release/linux/grafexp_*.deb build-release/windows/grafexp-*-win32.zip \
   build-release/windows/grafexp-*-win32-setup.exe build-release/windows/grafexp-*-win32.msi \
   build-release/web/web/grafexp.html "$out"
cp build-release/web/web/site/* "$out/site"
(cd "$out" && find . -type f ! -name SHA256SUMS -printf '%P\n' | sort | xargs sha256sum > SHA256SUMS)
echo "$out:"
cat "$out/SHA256SUMS"
