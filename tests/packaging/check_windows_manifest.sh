#!/usr/bin/env bash
# The Windows exe carries its manifest as Windows reads it (resource 1 of type 24): unaware of DPI
# with GDI scaling, so that Windows enlarges its text sharply, and with no dependency on Common
# Controls 6, so that the dialog keeps its classic look.
# Usage: check_windows_manifest.sh grafexp.exe
set -euo pipefail
manifest=$(wrestool --extract --raw --type=24 --name=1 "$1")
fail() { echo "$1" >&2; echo "$manifest" >&2; exit 1; }
grep -q '<gdiScaling [^>]*>true</gdiScaling>' <<<"$manifest" || fail "no GDI scaling in the manifest"
grep -q '<dpiAware [^>]*>false</dpiAware>' <<<"$manifest" || fail "the manifest does not declare the program unaware of DPI"
grep -q 'requestedExecutionLevel level="asInvoker"' <<<"$manifest" || fail "the manifest asks for more than the user's rights"
if grep -qi 'Common-Controls' <<<"$manifest"; then fail "the manifest asks for Common Controls 6 (visual styles)"; fi
echo "manifest: unaware of DPI, GDI scaling, no visual styles"
