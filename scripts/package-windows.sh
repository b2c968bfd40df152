#!/usr/bin/env bash
# Builds the 32-bit Windows program and the zip to copy onto a school computer:
# build-win/grafexp-<version>-win32.zip, holding grafexp.exe and the README.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-win --toolchain cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-win -j"$(nproc)" --target package
ls build-win/grafexp-*-win32.zip
