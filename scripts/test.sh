#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks, builds the three builds of grafexp and its packages,
# and runs every test: the unit tests, the end-to-end tests under Xvfb, the Windows build and its
# installer under Wine, the drawings of both builds compared, the web page in headless Chromium and
# the Debian package, all through CTest; then the unit tests again, built with the sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
scripts/install-deps.sh

# The Windows downloads: the zip, unpacked as a school would (its exe is the one that the tests start
# under Wine), and the installer and the Windows Installer package, which their tests run under Wine.
cmake -S . -B build-win -DGRAFEXP_WERROR=ON --toolchain cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-win -j"$jobs" --target package installer msi msaa_client
rm -rf build-win/unpacked && mkdir -p build-win/unpacked
(cd build-win/unpacked && unzip -q ../grafexp-*-win32.zip)

# The web page, for the browser tests of the native build.
cmake -S . -B build-web -DGRAFEXP_WERROR=ON --toolchain cmake/wasm32-wasi.cmake >/dev/null
cmake --build build-web -j"$jobs"

# The Windows build's drawing program is compared with the Linux build's, picture by picture.
cmake -S . -B build -DGRAFEXP_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRAFEXP_WINDOWS_EXE="$PWD/build-win/unpacked/grafexp.exe" \
  -DGRAFEXP_WINDOWS_INSTALLER="$(ls "$PWD"/build-win/grafexp-*-win32-setup.exe)" \
  -DGRAFEXP_WINDOWS_MSI="$(ls "$PWD"/build-win/grafexp-*-win32.msi)" \
  -DGRAFEXP_WINDOWS_DRAW_CASES="$PWD/build-win/tests/difftest/draw_cases.exe" \
  -DGRAFEXP_WINDOWS_MSAA_CLIENT="$PWD/build-win/tests/msaa/msaa_client.exe" \
  -DGRAFEXP_WINDOWS_CONTRAST_EXE="$PWD/build-win/grafexp_registry_contrast.exe" \
  -DGRAFEXP_WINDOWS_ANNOUNCE_CONTRAST="$PWD/build-win/tests/wine_contrast/announce_contrast_change.exe" \
  -DGRAFEXP_WEB_DIR="$PWD/build-web" >/dev/null
cmake --build build -j"$jobs"
# The Debian package, which its test installs into a throw-away root.
cmake --build build --target package >/dev/null

ctest --test-dir build --output-on-failure -j"$jobs"

# The unit tests and the event storm once more, built with AddressSanitizer and UndefinedBehaviorSanitizer.
cmake -S . -B build-sanitize -DGRAFEXP_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRAFEXP_SANITIZE=ON >/dev/null
cmake --build build-sanitize -j"$jobs"
ctest --test-dir build-sanitize --output-on-failure -j"$jobs" -L unit

# Short runs of the fuzz targets, the entry parser and whole sessions of the dialog (clang, libFuzzer
# and the sanitizers); a finding fails.
cmake -S . -B build-fuzz -DGRAFEXP_WERROR=ON -DCMAKE_CXX_COMPILER=clang++ -DGRAFEXP_FUZZ=ON >/dev/null
cmake --build build-fuzz -j"$jobs" --target parse_entry_fuzz session_fuzz
ctest --test-dir build-fuzz --output-on-failure -L fuzz
