# shellcheck shell=bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the smoke scripts: starting the program on the virtual X screen and waiting for its window.

# on_virtual_screen SIZE SCRIPT ARGS…: runs SCRIPT --inside ARGS… on a fresh virtual screen of SIZE (such as
# 1280x800), with no display, compositor or session of the developer's own. Exits 77 (skipped) when the X
# tools are missing: scripts/setup.sh test installs them.
on_virtual_screen() {
  local size=$1 script=$2
  shift 2
  for tool in xvfb-run Xvfb xauth xwininfo; do
    command -v "$tool" >/dev/null || { echo "${script##*/}: $tool is missing; run scripts/setup.sh test"; exit 77; }
  done
  unset DISPLAY WAYLAND_DISPLAY XAUTHORITY
  exec xvfb-run -a -s "-screen 0 ${size}x24" "$script" --inside "$@"
}

# start_program PROGRAM: starts it with a private runtime folder, as Qt wants, and sets pid; the program
# and the folder go again when the script ends.
start_program() {
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
  QT_QPA_PLATFORM=xcb "$1" &
  pid=$!
  trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -rf "$XDG_RUNTIME_DIR"' EXIT
}

# wait_for_window NAME PID: returns once the window called NAME is mapped; fails when the program PID ends
# first or the window has not appeared within twenty seconds (a few seconds suffice even on a busy machine).
wait_for_window() {
  local name=$1 pid=$2
  for _ in $(seq 400); do
    if xwininfo -name "$name" 2>/dev/null | grep -q 'Map State: IsViewable'; then
      return 0
    fi
    kill -0 "$pid" 2>/dev/null || { echo "the program ended before its window was mapped"; return 1; }
    sleep 0.05
  done
  echo "the window $name was not mapped within 20 s"
  return 1
}
