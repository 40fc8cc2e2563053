#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program as a native Wayland client of a headless Weston, driven through its accessibility tree:
# its window must appear in the compositor's scene, Start must give n for the sample fields, the author mark
# must open the about window, "Выход" must end the program with status 0, and Qt must print nothing on its
# standard error (no warning about a window placing itself, which a Wayland compositor does not allow).
# Usage: wayland.sh PROGRAM
# Exits 77 (skipped) when Weston, D-Bus or the AT-SPI tools are missing: scripts/setup.sh test installs them.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/smoke/window.sh
source "$here/window.sh"
python=/usr/bin/python3 launcher=/usr/libexec/at-spi-bus-launcher

if [[ "${1:-}" != --inside ]]; then
  for tool in weston weston-debug dbus-run-session "$launcher"; do
    command -v "$tool" >/dev/null || { echo "wayland.sh: $tool is missing; run scripts/setup.sh test"; exit 77; }
  done
  "$python" -c 'import pyatspi' 2>/dev/null || { echo "wayland.sh: pyatspi is missing; run scripts/setup.sh test"; exit 77; }
  # A session bus of its own, which goes when the test ends, so that nothing reaches the developer's desktop.
  unset DISPLAY WAYLAND_DISPLAY XAUTHORITY DBUS_SESSION_BUS_ADDRESS QT_QPA_PLATFORM QT_SCALE_FACTOR
  exec dbus-run-session -- "$0" --inside "$@"
fi
program=$2

# A runtime folder of the test's own, as Weston wants it (mode 0700), for its socket and the AT-SPI bus; the
# program's data folder inside, so that no recovery file of an earlier run is offered over the window.
XDG_RUNTIME_DIR=$(mktemp -d)
chmod 0700 "$XDG_RUNTIME_DIR"
XDG_DATA_HOME=$XDG_RUNTIME_DIR/data
export XDG_RUNTIME_DIR XDG_DATA_HOME
export WAYLAND_DISPLAY=luchegran-smoke
pids=()
finish() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$XDG_RUNTIME_DIR"
}
trap finish EXIT

"$launcher" --launch-immediately --a11y=1 >/dev/null 2>&1 &
pids+=($!)
# --debug opens Weston's debug streams to its clients: the scene graph shows which windows are mapped.
weston --backend=headless-backend.so --use-pixman --no-config --idle-time=0 --width=1280 --height=800 \
  --socket="$WAYLAND_DISPLAY" --debug --log="$XDG_RUNTIME_DIR/weston.log" >/dev/null 2>&1 &
weston=$!
pids+=("$weston")
for _ in $(seq 200); do
  [[ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ]] && break
  kill -0 "$weston" 2>/dev/null || break
  sleep 0.05
done
if [[ ! -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ]]; then
  echo "wayland.sh: Weston did not start:"
  cat "$XDG_RUNTIME_DIR/weston.log"
  exit 1
fi

# Qt talks to AT-SPI here without asking the desktop's settings, which this bare session has none of.
errors="$XDG_RUNTIME_DIR/program.stderr"
# A sanitized program leaves the leak check to the other tests: the Wayland platform's own libraries keep
# memory to the end (libwayland-client's proxies, and a GL driver unloaded before the check, which no
# suppression can name), and this test is about the platform.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
# Settings of its own, so that the window opens as at its first start.
XDG_CONFIG_HOME="$XDG_RUNTIME_DIR/config" QT_QPA_PLATFORM=wayland QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" \
  2>"$errors" &
pid=$!
pids+=("$pid")

# mapped TITLE: whether the program has a top-level window called TITLE in the compositor's scene.
mapped() {
  timeout 5 weston-debug scene-graph 2>/dev/null | grep -F "PID $pid," | grep -qF "top-level window '$1'"
}
# wait_mapped TITLE: waits up to twenty seconds for the window TITLE to be mapped.
wait_mapped() {
  for _ in $(seq 100); do
    mapped "$1" && { echo "wayland.sh: Weston shows the window $1"; return 0; }
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
  done
  if grep -qF 'Could not find the Qt platform plugin "wayland"' "$errors"; then
    echo "wayland.sh: Qt's Wayland platform is missing; run scripts/setup.sh test"
    exit 77
  fi
  echo "wayland.sh: the window $1 was not mapped within 20 s; the program said:"
  cat "$errors"
  exit 1
}
accessible() { "$python" "$here/accessible.py" "$pid" "$@" || exit 1; }

wait_mapped Form10
# The sample fields 60, 50 and 34: the lower leg goes below the boundary, -34, and 50 / -34 = -1.4706 is
# rounded down to -1.48 before its sign is dropped; "n= " and then 1.48 with a blank for its plus sign.
accessible press "Пуск"
accessible text "Результат" "n=  1.48"
accessible press "О программе"
accessible window "О программе"
wait_mapped Form1

accessible press "Выход"
if ! program_ended "$pid"; then
  echo "wayland.sh: see above; the program's standard error:"
  cat "$errors"
  exit 1
fi
if [[ -s "$errors" ]]; then
  echo "wayland.sh: the program printed on its standard error:"
  cat "$errors"
  exit 1
fi
echo "wayland.sh: the program ended with status 0 and printed nothing on its standard error"
