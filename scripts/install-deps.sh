#!/usr/bin/env bash
# Installs on a Debian 12 machine everything that building, running and testing grafexp needs:
# the native toolchain and libraries, the 32-bit Windows cross toolchain with its resource
# compiler, Wine to start the Windows build, and the X tools of the end-to-end tests.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

"${sudo_cmd[@]}" dpkg --add-architecture i386
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
  build-essential cmake pkg-config git \
  libsdl2-dev libfreetype-dev libfontconfig-dev fontconfig fonts-dejavu-core fonts-dejavu-extra fonts-liberation \
  libgtest-dev libgmock-dev googletest libbenchmark-dev \
  clang libclang-rt-14-dev valgrind \
  g++-mingw-w64-i686 binutils-mingw-w64-i686 \
  wine wine32:i386 \
  xvfb xdotool x11-utils x11-apps imagemagick python3 libx11-dev \
  locales desktop-file-utils zip unzip file \
  >/dev/null

# A comma-decimal locale, so that the tests can prove that entries do not depend on it.
if ! locale -a 2>/dev/null | grep -qi '^es_AR\.utf-\?8$'; then
  "${sudo_cmd[@]}" sed -i 's/^# *\(es_AR.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^es_AR.UTF-8 UTF-8' /etc/locale.gen || echo 'es_AR.UTF-8 UTF-8' | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
  "${sudo_cmd[@]}" locale-gen >/dev/null
fi
