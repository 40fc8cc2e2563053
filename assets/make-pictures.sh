#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Draws the four pictures of the program into assets/: builds the small Qt program in assets/generator in a
# temporary folder, lets qrencode make the QR modules, and writes the PNGs. The author mark, the portrait and
# the QR code are written at two and three times their size too (name@2x.png, name@3x.png), for screens of
# a higher pixel ratio. The PNGs are committed, so a build
# of the program never runs this.
# Usage: assets/make-pictures.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# What the QR code says when a phone reads it.
qr_text='Лучегран — учебная программа: измерение показателя преломления стекла'

for tool in cmake ninja qrencode; do
  command -v "$tool" >/dev/null || { echo "make-pictures.sh: $tool is missing (Debian: cmake, ninja-build, qrencode)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake -S "$here/generator" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$work/build" >/dev/null

# One pixel per module with the standard quiet zone of four modules; the generator enlarges it.
printf '%s' "$qr_text" | qrencode --level=L --8bit --size=1 --margin=4 --output="$work/qr-modules.png"

XDG_RUNTIME_DIR="$work" QT_QPA_PLATFORM=offscreen QT_QPA_FONTDIR=/usr/share/fonts/truetype/dejavu \
  "$work/build/make-pictures" "$work/qr-modules.png" "$here"
