#!/usr/bin/env bash
# Makes every size of the program's icon from its one drawing, docs/icon.svg, with rsvg-convert and
# icotool: OUT/hicolor/<n>x<n>/apps/grafexp.png for the Linux desktop, OUT/grafexp.ico (16 to 256
# pixels, the 256 one stored as PNG) for the Windows installer and shortcut, and OUT/window-icon.rgba,
# the 48-pixel picture as plain RGBA bytes, which the Linux build links in as its window's icon.
# Usage: make-icons.sh ICON.svg OUT
set -euo pipefail
svg=$1
out=$2
png_sizes=(16 22 24 32 48 64 128 256)
ico_sizes=(16 24 32 48)

for size in "${png_sizes[@]}"; do
  mkdir -p "$out/hicolor/${size}x${size}/apps"
  rsvg-convert --width "$size" --height "$size" --format png "$svg" -o "$out/hicolor/${size}x${size}/apps/grafexp.png"
done
ico_inputs=()
for size in "${ico_sizes[@]}"; do ico_inputs+=("$out/hicolor/${size}x${size}/apps/grafexp.png"); done
icotool --create --output "$out/grafexp.ico" "${ico_inputs[@]}" --raw "$out/hicolor/256x256/apps/grafexp.png"
convert "$out/hicolor/48x48/apps/grafexp.png" -depth 8 "rgba:$out/window-icon.rgba"
