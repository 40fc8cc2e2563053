#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program on a virtual 1024 × 768 screen, as on a classroom projector: the whole window, frame
# included, must lie on the screen.
# Usage: small-screen.sh PROGRAM
# Exits 77 (skipped) when the X tools are missing.
set -euo pipefail

# shellcheck source=tests/smoke/window.sh
source "$(dirname "$0")/window.sh"
[[ "${1:-}" == --inside ]] || on_virtual_screen 1024x768 "$0" "$@"
shift
program=$1

start_program "$program"
wait_for_window Form10 "$pid" || { echo "small-screen.sh: see above"; exit 1; }

# The frame is the window's ancestor just below the root; without a window manager it is the window itself.
window=$(xwininfo -name Form10 | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
root=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
while parent=$(xwininfo -tree -id "$window" | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p') &&
  [[ "$parent" != "$root" ]]; do
  window=$parent
done
geometry=$(xwininfo -id "$window")
value() { sed -n "s/.*$1: *\(-\{0,1\}[0-9]*\).*/\1/p" <<<"$geometry"; }
left=$(value 'Absolute upper-left X') top=$(value 'Absolute upper-left Y')
width=$(value 'Width') height=$(value 'Height')
echo "small-screen.sh: the window's frame is ${width} × ${height} at (${left}, ${top}) on 1024 × 768"
if ((left < 0 || top < 0 || left + width > 1024 || top + height > 768)); then
  echo "small-screen.sh: the window reaches off the screen"
  exit 1
fi
# Without a frame it only moves left, just far enough: 1024 - 993 = 31, and keeps its top at 143.
if [[ "$window" == "$(xwininfo -name Form10 | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')" ]] &&
  ((left != 31 || top != 143)); then
  echo "small-screen.sh: the window moved farther than it had to"
  exit 1
fi
