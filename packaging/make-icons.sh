#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the fixed-size icons from icon.svg, for desktops that do not scale the SVG themselves.
# Needs rsvg-convert (Debian's librsvg2-bin). Run it again after a change to icon.svg and commit the PNGs.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
command -v rsvg-convert >/dev/null || { echo "make-icons.sh: install librsvg2-bin first" >&2; exit 1; }
mkdir -p "$here/icons"
for size in 16 24 32 48 64 128 256; do
  rsvg-convert --width "$size" --height "$size" "$here/icon.svg" --output "$here/icons/$size.png"
done
