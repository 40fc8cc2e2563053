#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program's recovery file on a virtual screen: kept from the first Start on, never taken by a second
# program running beside the first, left behind by a program ended with SIGKILL and offered by the next start,
# whose Нет removes it, and gone after "Выход".
# Usage: recovery.sh PROGRAM
# Exits 77 (skipped) when the X tools are missing.
set -euo pipefail

# shellcheck source=tests/smoke/window.sh
source "$(dirname "$0")/window.sh"
if [[ "${1:-}" != --inside ]]; then
  command -v openbox >/dev/null || { echo "recovery.sh: openbox is missing; run scripts/setup.sh test"; exit 77; }
  on_virtual_screen 2200x1400 "$0" "$@"
fi
shift
program=$1

# One data folder for every program of this test, as for one user, and a runtime folder as Qt wants it.
folder=$(mktemp -d)
export XDG_DATA_HOME=$folder/data XDG_RUNTIME_DIR=$folder/runtime
mkdir -m 0700 "$XDG_RUNTIME_DIR"
recovery=$XDG_DATA_HOME/luchegran/recovery
pids=()
seen_windows=none
trap 'kill "${pids[@]}" 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$folder"' EXIT

# A window manager, which gives the question the keyboard when it is activated.
start_window_manager
pids+=("$manager")

fail() {
  echo "recovery.sh: $*"
  ls -l "$recovery" 2>/dev/null || true
  exit 1
}

works() { find "$recovery" -maxdepth 1 -name '*.luchegran' 2>/dev/null | sort; }

# wait_for_works N: returns once the folder holds N works; fails after twenty seconds.
wait_for_works() {
  for _ in $(seq 400); do
    [[ $(works | wc -l) -eq $1 ]] && return 0
    sleep 0.05
  done
  fail "the folder does not hold $1 works"
}

# start X Y: the program on the screen with its window at (X, Y), so that no two windows overlap; its pid in
# started and its window in window.
start() {
  QT_QPA_PLATFORM=xcb "$program" &
  started=$!
  pids+=("$started")
  window=""
  for _ in $(seq 400); do
    # The program's window, not seen before, once it stands where it can be moved.
    for candidate in $(xdotool search --all --onlyvisible --pid "$started" --name '^Form10$' 2>/dev/null |
      grep -vxF -e "$seen_windows"); do
      if xdotool windowmove --sync "$candidate" "$1" "$2" 2>/dev/null; then
        window=$candidate
        seen_windows+=$'\n'$window
        return 0
      fi
    done
    kill -0 "$started" 2>/dev/null || fail "the program ended before its window was mapped"
    sleep 0.05
  done
  fail "the window of program $started was not mapped within 20 s"
}

# click_at WINDOW X Y: a click at the window's own pixel, the window brought over the others first.
click_at() {
  xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowraise "$1"
  xdotool mousemove --sync --window "$1" "$2" "$3" click 1
}

# press_start WINDOW: a click in the middle of "Пуск".
press_start() {
  click_at "$1" 920 484
}

start 0 0
first=$started first_window=$window
press_start "$first_window"
wait_for_works 1
first_work=$(works)
first_copy=$(cat "$first_work")
grep -q '"n": 1.48' "$first_work" || fail "the first program's work does not hold its run"

# A second program beside the first offers nothing (its keys would answer a question) and keeps its own work.
start 1100 0
second=$started second_window=$window
press_start "$second_window"
wait_for_works 2
[[ "$(cat "$first_work")" == "$first_copy" ]] || fail "the second program changed the first one's work"

# The first program is killed: its work stays, and the next start asks over its window; Нет removes it.
kill -KILL "$first"
wait "$first" 2>/dev/null || true
[[ -f "$first_work" ]] || fail "the killed program's work is gone"
# Its window is under the question, which is looked for by its title.
QT_QPA_PLATFORM=xcb "$program" &
pids+=("$!")
for _ in $(seq 400); do
  question=$(xdotool search --onlyvisible --name '^Восстановление работы$' 2>/dev/null | head -n 1) || true
  [[ -n "$question" ]] && xwininfo -id "$question" 2>/dev/null | grep -q 'Map State: IsViewable' && break
  sleep 0.05
done
[[ -n "$question" ]] || fail "the next start did not offer the killed program's work"
xdotool windowactivate --sync "$question" 2>/dev/null || xdotool windowfocus --sync "$question"
xdotool key Return
for _ in $(seq 400); do
  [[ -f "$first_work" ]] || break
  sleep 0.05
done
[[ ! -f "$first_work" ]] || fail "Нет left the killed program's work"

# "Выход" ends the second program and takes its work along; only the third's nothing remains.
click_at "$second_window" 864 540
for _ in $(seq 400); do
  kill -0 "$second" 2>/dev/null || break
  sleep 0.05
done
kill -0 "$second" 2>/dev/null && fail "the second program did not end on its exit button"
wait_for_works 0
echo "recovery.sh: kept, left to the second program, offered after SIGKILL, removed by Нет and by Выход"
