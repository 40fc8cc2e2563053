#!/usr/bin/env bash
# The real program on a virtual X screen: starts it, waits until its window is mapped, photographs the
# screen into SCREENSHOT and lets CHECK look at the photograph.
# Usage: smoke.sh PROGRAM GRAB_SCREEN CHECK SCREENSHOT
# Exits 77 (skipped) when the X tools are missing: scripts/setup.sh test installs them.
set -euo pipefail

if [[ "${1:-}" != --inside ]]; then
  for tool in xvfb-run Xvfb xauth xwininfo; do
    command -v "$tool" >/dev/null || { echo "smoke.sh: $tool is missing; run scripts/setup.sh test"; exit 77; }
  done
  # Nothing but the virtual screen: no display, compositor or session of the developer's own.
  unset DISPLAY WAYLAND_DISPLAY XAUTHORITY
  exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" --inside "$@"
fi
shift
program=$1 grab=$2 check=$3 screenshot=$4

# Qt wants a private runtime folder; the virtual screen gets its own.
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR

QT_QPA_PLATFORM=xcb "$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -rf "$XDG_RUNTIME_DIR"' EXIT

# The window appears within a few seconds even on a busy machine; give up after twenty.
mapped=
for _ in $(seq 400); do
  if xwininfo -name Form10 2>/dev/null | grep -q 'Map State: IsViewable'; then
    mapped=yes
    break
  fi
  kill -0 "$pid" 2>/dev/null || { echo "smoke.sh: the program ended before its window was mapped"; exit 1; }
  sleep 0.05
done
[[ -n "$mapped" ]] || { echo "smoke.sh: the window Form10 was not mapped within 20 s"; exit 1; }
xwininfo -name Form10 | grep -E 'Absolute upper-left|Width|Height'

# The first paint follows the map closely; a few more photographs allow for a slow one. The last
# photograph stays in SCREENSHOT for a developer to look at.
for attempt in $(seq 10); do
  QT_QPA_PLATFORM=xcb "$grab" "$screenshot"
  if result=$(LUCHEGRAN_SCREENSHOT="$screenshot" "$check" 2>&1); then
    echo "$result"
    echo "smoke.sh: screenshot in $screenshot (photograph $attempt)"
    exit 0
  fi
  sleep 0.2
done
echo "$result"
echo "smoke.sh: screenshot in $screenshot"
exit 1
