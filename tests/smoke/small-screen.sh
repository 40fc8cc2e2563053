#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program on a virtual 1024 × 768 screen, as on a classroom projector, under a window manager that
# frames it as a desktop does: the whole window, frame included, must lie on the screen, and "Выход" ends it.
# On an 800 × 600 screen, where the window does not fit at 100 %, it must open at the 75 % at which it does
# (745 × 425), whole and on the screen, and "Выход", reached by the keyboard, end it.
# Usage: small-screen.sh PROGRAM [WIDTHxHEIGHT]   (1024x768 when not given)
# Exits 77 (skipped) when the X tools or the window manager are missing.
set -euo pipefail

# shellcheck source=tests/smoke/window.sh
source "$(dirname "$0")/window.sh"
if [[ "${1:-}" != --inside ]]; then
  command -v openbox >/dev/null || { echo "small-screen.sh: openbox is missing; run scripts/setup.sh test"; exit 77; }
  on_virtual_screen "${2:-1024x768}" "$0" "$@"
fi
shift
program=$1
screen_size=${2:-1024x768}
screen_width=${screen_size%x*} screen_height=${screen_size#*x}

# The window manager first.
start_window_manager

start_program "$program"
trap 'kill "$pid" "$manager" 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$XDG_RUNTIME_DIR"' EXIT
wait_for_window Form10 "$pid" || { echo "small-screen.sh: see above"; exit 1; }

# geometry WINDOW: its left, top, width and height on the screen.
geometry() {
  xwininfo -id "$1" | sed -n 's/.*\(Absolute upper-left [XY]\|Width\|Height\): *\(-\{0,1\}[0-9]*\).*/\2/p' | paste -sd ' '
}
window=$(xwininfo -name Form10 | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
root=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
# frame_of WINDOW: its ancestor just below the root, the frame a window manager puts round it.
frame_of() {
  local frame=$1 parent
  while parent=$(xwininfo -tree -id "$frame" | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p') &&
    [[ "$parent" != "$root" ]]; do
    frame=$parent
  done
  echo "$frame"
}
# The manager frames and places the window after it is mapped, and the program moves once more when it
# learns the frame's size: up to twenty seconds, for a machine busy with other tests, for all of it to settle.
# placed: whether the window, too wide at its given place (132, 143), has moved left just far enough to fit,
# frame and all, and kept its top where it was.
placed() {
  frame=$(frame_of "$window")
  [[ "$frame" != "$window" ]] || return 1
  read -r left top width height < <(geometry "$frame")
  read -r _ client_top client_width client_height < <(geometry "$window")
  if ((screen_width >= 1024)); then
    ((left + width == screen_width && top >= 0 && top + height <= screen_height && client_top == 143))
  else
    ((left + width == screen_width && top >= 0 && top + height <= screen_height && client_width == 745 &&
      client_height == 425))
  fi
}
for _ in $(seq 400); do
  placed && break
  sleep 0.05
done
[[ "$frame" != "$window" ]] || { echo "small-screen.sh: the window manager put no frame round the window"; exit 1; }
echo "small-screen.sh: the window's frame is ${width} × ${height} at (${left}, ${top}) on ${screen_size}"
if ((left < 0 || top < 0 || left + width > screen_width || top + height > screen_height)); then
  echo "small-screen.sh: the window reaches off the screen"
  exit 1
fi
if ((screen_width >= 1024)); then
  if ((left + width != screen_width || client_top != 143)); then
    echo "small-screen.sh: the window moved farther than it had to"
    exit 1
  fi
  # Framed by the manager, the program still ends by its own exit button, with status 0.
  end_by_exit_button "$pid" || { echo "small-screen.sh: see above"; exit 1; }
  exit 0
fi
if ((client_width != 745 || client_height != 425)); then
  echo "small-screen.sh: the window is ${client_width} × ${client_height}, not the whole window at 75 % (745 × 425)"
  exit 1
fi
# Twelve stops from the canvas reach the exit button, and Space presses it.
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
for _ in $(seq 12); do
  xdotool key --window "$window" Tab
done
xdotool key --window "$window" space
program_ended "$pid" || { echo "small-screen.sh: see above, the exit button reached by Tab"; exit 1; }
