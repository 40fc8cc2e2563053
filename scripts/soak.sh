#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the tests and runs the random-event soak for a long while, failing when the
# live heap grows by more than 1 MB after its first 10,000 events. It prints the live heap then and at the end.
# Usage: scripts/soak.sh [EVENTS]              1,000,000 events by default, some three minutes
#        scripts/soak.sh --sanitize [EVENTS]   under AddressSanitizer and UndefinedBehaviorSanitizer, 100,000 by default
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" test

if [[ "${1:-}" == --sanitize ]]; then
  shift
  events=${1:-100000}
  build_dir="$root/build-sanitize"
  # shellcheck source=scripts/sanitizers.sh
  source "$root/scripts/sanitizers.sh"
  BUILD_TYPE=Debug "$root/scripts/build.sh" "$build_dir" -DLUCHEGRAN_TESTS=ON \
    "-DCMAKE_CXX_FLAGS=$sanitizer_flags" "-DCMAKE_EXE_LINKER_FLAGS=$sanitizer_flags"
else
  events=${1:-1000000}
  build_dir="$root/build-tests"
  "$root/scripts/build.sh" "$build_dir" -DLUCHEGRAN_TESTS=ON
fi
if [[ ! "$events" =~ ^[1-9][0-9]*$ ]]; then
  echo "soak.sh: EVENTS must be a whole number above 0, not '$events'" >&2
  exit 2
fi

export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 QT_QPA_FONTDIR=/usr/share/fonts/truetype/dejavu
export LUCHEGRAN_SOAK_EVENTS=$events LUCHEGRAN_SOAK_FLAT_HEAP=1
"$build_dir/tests/tst_soak"
