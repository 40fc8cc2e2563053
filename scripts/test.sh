#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the program with its tests and runs every test headless.
# Usage: scripts/test.sh              the suite as the program ships
#        scripts/test.sh --sanitize   the same suite built with AddressSanitizer and UndefinedBehaviorSanitizer;
#                                     any report fails the test it came from
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" test

case "${1:-}" in
  "")
    build_dir="$root/build-tests"
    "$root/scripts/build.sh" "$build_dir" -DLUCHEGRAN_TESTS=ON
    ;;
  --sanitize)
    build_dir="$root/build-sanitize"
    flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all"
    BUILD_TYPE=Debug "$root/scripts/build.sh" "$build_dir" -DLUCHEGRAN_TESTS=ON \
      "-DCMAKE_CXX_FLAGS=$flags" "-DCMAKE_EXE_LINKER_FLAGS=$flags" "-DCMAKE_MODULE_LINKER_FLAGS=$flags"
    # The suppressions hide only reports from inside Qt and the system libraries; each file says which.
    suppressions="$root/tests/sanitizers"
    export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:halt_on_error=1"
    export LSAN_OPTIONS="suppressions=$suppressions/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS="suppressions=$suppressions/ubsan.supp:print_stacktrace=1:halt_on_error=1:print_suppressions=0"
    ;;
  *)
    echo "test.sh: unknown option '$1' (none or --sanitize)" >&2
    exit 2
    ;;
esac
ctest --test-dir "$build_dir" --output-on-failure --parallel "$(nproc)"
