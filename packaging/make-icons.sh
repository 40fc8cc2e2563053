#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the fixed-size icons from icon.svg, for desktops that do not scale the SVG themselves, and packs
# them as the icon of the Windows program (luchegran.ico) and of the macOS bundle (luchegran.icns).
# Needs rsvg-convert, icotool and png2icns (Debian's librsvg2-bin, icoutils and icnsutils). Run it again
# after a change to icon.svg and commit what it made.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
for tool in rsvg-convert icotool png2icns; do
  command -v "$tool" >/dev/null || { echo "make-icons.sh: install librsvg2-bin, icoutils and icnsutils first" >&2; exit 1; }
done
mkdir -p "$here/icons"
for size in 16 24 32 48 64 128 256; do
  rsvg-convert --width "$size" --height "$size" "$here/icon.svg" --output "$here/icons/$size.png"
done
# The largest as PNG inside the icon, as Windows reads it.
icotool --create --output "$here/icons/luchegran.ico" "$here"/icons/{16,24,32,48,64}.png --raw="$here/icons/256.png"
png2icns "$here/icons/luchegran.icns" "$here"/icons/{16,32,48,128,256}.png >/dev/null
