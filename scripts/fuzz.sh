#!/usr/bin/env bash
# Installs what is missing, builds the fuzz targets with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer over the whole program) and runs each for a bounded time.
# Usage: scripts/fuzz.sh [SECONDS_PER_TARGET]   (default 30)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-30}
"$root/scripts/setup.sh" fuzz
build_dir="$root/build-fuzz"
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all"
CC=clang CXX=clang++ BUILD_TYPE=RelWithDebInfo "$root/scripts/build.sh" "$build_dir" -DLUCHEGRAN_FUZZ=ON \
  -DCMAKE_CXX_FLAGS="$flags"

export QT_QPA_PLATFORM=offscreen
# The same suppressions as the sanitized tests: only reports from inside Qt and the system libraries.
export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="suppressions=$root/tests/sanitizers/ubsan.supp:print_stacktrace=1:halt_on_error=1"
for target in parse_number measurement; do
  work=$(mktemp -d)
  # The window's fonts and caches live as long as the process: only the number rules are checked for leaks.
  leaks=1
  [[ $target == measurement ]] && leaks=0
  log="$build_dir/fuzz/$target.log"
  echo "fuzz_$target: ${seconds}s"
  if ! "$build_dir/fuzz/fuzz_$target" -max_total_time="$seconds" -detect_leaks=$leaks -print_final_stats=1 \
      -artifact_prefix="$build_dir/fuzz/$target-" "$work" "$root/fuzz/corpus/$target" >"$log" 2>&1; then
    cat "$log"
    echo "fuzz_$target failed; the input that failed is in $build_dir/fuzz/" >&2
    exit 1
  fi
  grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$log" || tail -n 5 "$log"
  rm -rf "$work"
done
