#!/usr/bin/env bash
# Builds the 32-bit Windows program and what a school gets of it: the zip to copy onto a computer,
# build-win/grafexp-<version>-win32.zip, holding grafexp.exe and the README; the installer,
# build-win/grafexp-<version>-win32-setup.exe (Spanish; /S installs and uninstalls silently); and the
# Windows Installer package for deployment, build-win/grafexp-<version>-win32.msi
# (msiexec /i … /qn installs it, msiexec /x … /qn removes it).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-win --toolchain cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-win -j"$(nproc)" --target package installer msi
ls build-win/grafexp-*-win32.zip build-win/grafexp-*-win32-setup.exe build-win/grafexp-*-win32.msi
