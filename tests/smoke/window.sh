# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the smoke scripts: starting the program on the virtual X screen and waiting for its window.

# on_virtual_screen SIZE SCRIPT ARGS…: runs SCRIPT --inside ARGS… on a fresh virtual screen of SIZE (such as
# 1280x800), with no display, compositor or session of the developer's own, and exits with its status.
# Xvfb picks a free display itself and tells which, so that parallel tests never race for one. Exits 77
# (skipped) when the X tools are missing: scripts/setup.sh test installs them. The screen says 96 dots per
# inch, as a desktop does: Qt 5 scales a window by that figure (Xvfb's own 100 would make it 1.04), Qt 6 not.
on_virtual_screen() {
  local size=$1 script=$2 display_file server status
  shift 2
  for tool in Xvfb xwininfo xdotool; do
    command -v "$tool" >/dev/null || { echo "${script##*/}: $tool is missing; run scripts/setup.sh test"; exit 77; }
  done
  unset DISPLAY WAYLAND_DISPLAY XAUTHORITY
  display_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "${size}x24" -dpi 96 -nolisten tcp 3>"$display_file" 2>/dev/null &
  server=$!
  for _ in $(seq 200); do
    [[ -s "$display_file" ]] && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.05
  done
  if [[ ! -s "$display_file" ]]; then
    echo "${script##*/}: the virtual screen did not start"
    kill "$server" 2>/dev/null || true
    rm -f "$display_file"
    exit 1
  fi
  # On a loaded machine the server may name its display a moment before it answers there.
  local display
  display=":$(head -n 1 "$display_file")"
  for _ in $(seq 200); do
    DISPLAY=$display xwininfo -root >/dev/null 2>&1 && break
    sleep 0.05
  done
  status=0
  DISPLAY=$display "$script" --inside "$@" || status=$?
  kill "$server" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
  rm -f "$display_file"
  exit "$status"
}

# start_program PROGRAM: starts it with a private runtime folder, as Qt wants, and settings of its own there
# (the window as at its first start, whatever the user chose), and sets pid; the program and the folder go
# again when the script ends. Its data folder lies inside too, so that no recovery file of an earlier run is
# offered over the window.
start_program() {
  XDG_RUNTIME_DIR=$(mktemp -d)
  XDG_DATA_HOME=$XDG_RUNTIME_DIR/data
  export XDG_RUNTIME_DIR XDG_DATA_HOME
  XDG_CONFIG_HOME="$XDG_RUNTIME_DIR/config" QT_QPA_PLATFORM=xcb "$1" &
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

# program_ended PID: waits for the program PID to end by itself (a sanitized build then also reports its
# leaks) and returns its exit status; says why and fails when it ends otherwise than with 0, or is still
# running after twenty seconds.
program_ended() {
  local pid=$1 status=0
  for _ in $(seq 400); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  kill -0 "$pid" 2>/dev/null && { echo "the program did not end on its exit button"; return 1; }
  wait "$pid" || status=$?
  [[ $status -eq 0 ]] || echo "the program ended with status $status"
  return "$status"
}

# end_by_exit_button PID: clicks "Выход" on the window Form10 as a pupil does, and waits as program_ended does.
end_by_exit_button() {
  local pid=$1 window
  window=$(xwininfo -name Form10 | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
  # The middle of Command6, in the window's own pixels.
  xdotool mousemove --window "$window" 864 540 click 1
  program_ended "$pid"
}

# start_window_manager: openbox on the screen, its pid in manager; ready once it has put up its check window.
# One that gave up at once (a display too busy to answer it) is started again.
start_window_manager() {
  for _ in 1 2 3; do
    openbox --sm-disable --config-file /dev/null &
    manager=$!
    for _ in $(seq 200); do
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
      kill -0 "$manager" 2>/dev/null || break
      sleep 0.05
    done
  done
}
