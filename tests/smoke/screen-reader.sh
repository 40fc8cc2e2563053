#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program under the real screen reader: Orca, headless, through ORCA_TRANSCRIPT. A pupil tabs to
# Start and presses Space, and must hear n without the focus leaving the button; then tabs back to the
# canvas and must hear what it shows.
# Usage: screen-reader.sh ORCA_TRANSCRIPT PROGRAM
# Exits 77 (skipped) when the transcript tool is not beside the checkout.
set -euo pipefail
tool=$1 program=$2
[[ -x "$tool" ]] || { echo "screen-reader.sh: $tool is missing"; exit 77; }

# From the canvas, where the focus starts: four stops to Start, Space, four stops back. Orca needs a moment
# after each key before it has spoken; 1.5 s is ample on a busy machine.
keys="Tab,Tab,Tab,Tab,space,shift+Tab,shift+Tab,shift+Tab,shift+Tab"
unset QT_QPA_PLATFORM QT_SCALE_FACTOR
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
expect 5 "notification n=  1.48" "the result after Space on Start"
expect 9 "Чертёж" "the canvas's name on coming back to it"
expect 9 "Построение по измерению. Вверху воздух, внизу стекло." "what the canvas shows"
expect 9 "n= 1.48, Δn= .13." "n and Δn in the canvas's description"
if ((failed)); then
  echo "screen-reader.sh: the whole transcript:"
  echo "$transcript"
fi
exit "$failed"
