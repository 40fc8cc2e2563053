#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the benchmarks and runs them; each prints its figures as ratios to its
# target, last. Not part of the tests' pass or fail.
# Usage: scripts/bench.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" test
bench="$root/build-bench/bench"
"$root/scripts/build.sh" "$root/build-bench" -DLUCHEGRAN_BENCH=ON

echo "== prism animation, three sweeps at the fastest speed (offscreen)"
QT_QPA_PLATFORM=offscreen "$bench/bench_prism_sweep" 2>/dev/null
echo "== prism animation, three sweeps at the fastest speed (Xvfb)"
xvfb-run -a -s "-screen 0 1280x800x24" env QT_QPA_PLATFORM=xcb "$bench/bench_prism_sweep" 2>/dev/null
echo "== Start click (offscreen)"
QT_QPA_PLATFORM=offscreen "$bench/bench_start_click" 2>/dev/null
echo "== presses as the record of the canvas grows (offscreen)"
QT_QPA_PLATFORM=offscreen "$bench/bench_scene_press" 2>/dev/null
echo "== long pastes into the input fields (offscreen)"
QT_QPA_PLATFORM=offscreen "$bench/bench_long_paste" 2>/dev/null
# A shown frame needs a display: the runner starts a virtual X screen of its own and watches it.
echo "== start-up to the first frame on the screen and peak memory (Xvfb)"
"$bench/bench_startup" "$root/build-bench/luchegran" "$bench/startup_bare" 21 2>/dev/null
