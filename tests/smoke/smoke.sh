#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program on a virtual X screen: starts it, waits until its window is mapped, photographs the
# screen into SCREENSHOT, lets CHECK look at the photograph, and ends the program with its exit button,
# which must end it with status 0.
# Usage: smoke.sh PROGRAM GRAB_SCREEN CHECK SCREENSHOT
# Exits 77 (skipped) when the X tools are missing.
set -euo pipefail

# shellcheck source=tests/smoke/window.sh
source "$(dirname "$0")/window.sh"
[[ "${1:-}" == --inside ]] || on_virtual_screen 1280x800 "$0" "$@"
shift
program=$1 grab=$2 check=$3 screenshot=$4

start_program "$program"
wait_for_window Form10 "$pid" || { echo "smoke.sh: see above"; exit 1; }
xwininfo -name Form10 | grep -E 'Absolute upper-left|Width|Height'

# The first paint follows the map closely; a few more photographs allow for a slow one. The last
# photograph stays in SCREENSHOT for a developer to look at.
for attempt in $(seq 10); do
  QT_QPA_PLATFORM=xcb "$grab" "$screenshot"
  if result=$(LUCHEGRAN_SCREENSHOT="$screenshot" "$check" 2>&1); then
    echo "$result"
    echo "smoke.sh: screenshot in $screenshot (photograph $attempt)"
    end_by_exit_button "$pid" || { echo "smoke.sh: see above"; exit 1; }
    exit 0
  fi
  sleep 0.2
done
echo "$result"
echo "smoke.sh: screenshot in $screenshot"
exit 1
