#!/usr/bin/env bash
# Installs on a Debian 12 machine everything that building, running and testing grafexp needs:
# the native toolchain and libraries (ATK and its AT-SPI bridge among them), the 32-bit Windows
# cross toolchain with its resource compiler, Wine to start the Windows build, the X tools of the
# end-to-end tests, the WebAssembly toolchain of the web build with Chromium and Firefox to test it
# in, the accessibility bus and its Python bindings, the Orca screen reader with its speech server
# and voice, axe-core from npm for the page's accessibility
# test, and the tools that make and check the packages.
# Safe to run again, and quick: when every package is already there it asks apt nothing, so several
# builds on one machine can run it at the same time.
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

packages=(
  build-essential cmake pkg-config git
  libsdl2-dev libasound2-dev libfreetype-dev libfontconfig-dev fontconfig fonts-dejavu-core fonts-dejavu-extra fonts-liberation
  libatk1.0-dev libatk-bridge2.0-dev libdbus-1-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  clang libclang-rt-14-dev valgrind
  g++-mingw-w64-i686 binutils-mingw-w64-i686
  wine wine32:i386
  xvfb xdotool x11-utils x11-apps xsettingsd imagemagick python3 libx11-dev libxtst-dev libxdamage-dev openbox
  strace dbus-x11 dbus-daemon dbus-bin
  locales desktop-file-utils zip unzip file
  clang-19 lld-19 llvm-19 libc++-19-dev-wasm32 libc++abi-19-dev-wasm32 libclang-rt-19-dev-wasm32 wasi-libc binaryen
  chromium firefox-esr
  nsis lintian appstream librsvg2-bin icoutils dpkg-dev fakeroot wixl msitools python3-olefile
  dbus at-spi2-core python3-pyatspi gir1.2-atspi-2.0 python3-gi libglib2.0-bin gsettings-desktop-schemas
  orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng gir1.2-gtk-3.0
)
# npm, for axe-core below, unless a Node.js that brings its own is there already.
command -v npm >/dev/null || packages+=(npm)

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$package")
done

if [ ${#missing[@]} -gt 0 ]; then
  # Another apt run on the machine holds the lock for a while at most: wait for it rather than fail.
  apt_options=(-o DPkg::Lock::Timeout=600)
  "${sudo_cmd[@]}" dpkg --add-architecture i386
  "${sudo_cmd[@]}" apt-get "${apt_options[@]}" update -qq
  "${sudo_cmd[@]}" apt-get "${apt_options[@]}" install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# axe-core for the page's accessibility test, from the npm registry, checked against the integrity
# that tests/web/axe/package-lock.json holds; its scripts are not run.
axe_dir="$(dirname "$0")/../tests/web/axe"
if [ ! -f "$axe_dir/node_modules/axe-core/axe.min.js" ]; then
  npm ci --prefix "$axe_dir" --no-audit --no-fund --ignore-scripts --silent
fi

# A comma-decimal locale, so that the tests can prove that entries do not depend on it.
if ! locale -a 2>/dev/null | grep -qi '^es_AR\.utf-\?8$'; then
  "${sudo_cmd[@]}" sed -i 's/^# *\(es_AR.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^es_AR.UTF-8 UTF-8' /etc/locale.gen || echo 'es_AR.UTF-8 UTF-8' | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
  "${sudo_cmd[@]}" locale-gen >/dev/null
fi
