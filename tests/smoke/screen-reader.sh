#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program under the real screen reader: Orca, headless, through ORCA_TRANSCRIPT. A pupil tabs to
# Start and presses Space twice, and must hear n each time without the focus leaving the button; then tabs
# back to the canvas and must hear what it shows; then moves the cross-hair with the arrow keys, presses
# Space and must hear where it stands and what the ray did; then tabs to the radius, which the press filled
# in, presses Enter and must hear the circle drawn and the next step; then tabs on to the upper leg and must
# hear its whole value, once; then prints with Ctrl+P, accepts the print dialog as it comes (a PDF file in the
# tool's own home folder) and must hear the file the print went into.
# Usage: screen-reader.sh ORCA_TRANSCRIPT PROGRAM
# Exits 77 (skipped) when the transcript tool is not beside the checkout.
set -euo pipefail
tool=$1 program=$2
[[ -x "$tool" ]] || { echo "screen-reader.sh: $tool is missing"; exit 77; }

# From the canvas, where the focus starts: four stops to Start, Space twice, four stops back, ten up and ten
# to the right, Space, one stop on to the radius, Enter, one stop on to the upper leg, Ctrl+P, Enter. Orca needs a moment after each key before it has
# spoken; 1.5 s is ample on a busy machine.
keys="Tab,Tab,Tab,Tab,space,space,shift+Tab,shift+Tab,shift+Tab,shift+Tab,shift+Up,shift+Right,space,Tab,Return,Tab,ctrl+p,Return"
unset QT_QPA_PLATFORM QT_SCALE_FACTOR
# A data folder of its own, so that no recovery file of an earlier run is offered over the window.
XDG_DATA_HOME=$(mktemp -d)
export XDG_DATA_HOME
trap 'rm -rf "$XDG_DATA_HOME"' EXIT
transcript=$("$tool" --settle 1.5 --keys "$keys" -- "$program" 2>&1) || {
  echo "$transcript"
  echo "screen-reader.sh: the transcript tool failed"
  exit 1
}

# said_after N: what Orca said after the Nth key.
said_after() {
  awk -v n="$1" '/^## after key/ { step++; next } /^(##|#)/ { step = 0 } step == n' <<<"$transcript"
}
failed=0
expect() {
  local step=$1 text=$2 what=$3
  if said_after "$step" | grep -qF -- "$text"; then
    echo "screen-reader.sh: Orca said $what"
  else
    echo "screen-reader.sh: Orca did not say $what ('$text') after key $step"
    failed=1
  fi
}
expect 5 "notification n= 1,48, измерение 1 из 6" "the result after Space on Start"
expect 6 "notification n= 1,48, измерение 2 из 6" "the same n again after Space on Start again"
expect 10 "Чертёж" "the canvas's name on coming back to it"
expect 10 "Построение по измерению. Вверху воздух, внизу стекло." "what the canvas shows"
expect 10 "n= 1,48, Δn= 0,13." "n and Δn in the canvas's description"
expect 12 "Перекрестие в точке (10; 10)." "where the cross-hair stands"
expect 13 "Луч переходит из воздуха в стекло и преломляется." "what the ray did after Space on the canvas"
# The press at (10; 10) gives the radius √200, written to tenths.
expect 15 "Окружность радиусом 14,1 мм; введите верхний катет" "the circle drawn after Enter in the radius field"
# The press's x of 10 stands in the upper leg's field.
expect 16 "Введите верхний катет (Enter) text." "the upper leg's field by its caption"
expect 16 "10 selected." "the upper leg's whole value"
expect 18 "Чертёж сохранён в файл " "the file the print went into"
if (($(said_after 16 | grep -c "1") == 1)); then
  echo "screen-reader.sh: Orca said the upper leg's value once"
else
  echo "screen-reader.sh: Orca did not say the upper leg's value just once after key 16"
  failed=1
fi
if ((failed)); then
  echo "screen-reader.sh: the whole transcript:"
  echo "$transcript"
fi
exit "$failed"
