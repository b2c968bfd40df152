#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks, builds both builds of grafexp and runs every test:
# the unit tests, the end-to-end tests under Xvfb and the Windows build under Wine, all through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
scripts/install-deps.sh

cmake -S . -B build-win --toolchain cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-win -j"$jobs"

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRAFEXP_WINDOWS_EXE="$PWD/build-win/grafexp.exe" >/dev/null
cmake --build build -j"$jobs"

ctest --test-dir build --output-on-failure -j"$jobs"
