#!/usr/bin/env bash
# Installs the build under a scratch prefix and checks that the program, its accessibility modules
# (where the program looks for them), its menu entry (valid, in Spanish, under Education and Math) and
# the README are where a desktop looks for them.
# Usage: check_install.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
test -x "$prefix/bin/grafexp"
test -f "$prefix/lib/grafexp/modules/grafexp-accessibility.so"
test -f "$prefix/lib/grafexp/modules/grafexp-accessibility-switch.so"
test -f "$prefix/lib/grafexp/modules/grafexp-settings-portal.so"
entry="$prefix/share/applications/grafexp.desktop"
desktop-file-validate "$entry"
grep -qx 'Exec=grafexp' "$entry"
grep -qx 'Categories=Education;Math;' "$entry"
grep -qx 'Name=Funciones exponenciales' "$entry"
grep -qx 'Icon=grafexp' "$entry"
test -s "$prefix/share/icons/hicolor/48x48/apps/grafexp.png"
test -s "$prefix/share/doc/grafexp/README.md"
echo "installed and valid under $prefix"
