#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the fuzz targets with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer over the whole program) and runs each for a bounded time. The inputs each run
# found stay in build-fuzz/fuzz/TARGET-corpus.
# Usage: scripts/fuzz.sh [SECONDS_PER_TARGET [TARGET…]]              (default 30 s, every target)
#        scripts/fuzz.sh --coverage [SECONDS_PER_TARGET [TARGET…]]   the same, then replays what each run found
#                                                          on a build with coverage and prints the coverage of
#                                                          src/ per file and per function
# The targets are parse_number, measurement (the window) and work_file (the work file's reader).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
coverage=0
if [[ "${1:-}" == --coverage ]]; then
  coverage=1
  shift
fi
seconds=${1:-30}
shift || true
"$root/scripts/setup.sh" fuzz
build_dir="$root/build-fuzz"
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all"
CC=clang CXX=clang++ BUILD_TYPE=RelWithDebInfo "$root/scripts/build.sh" "$build_dir" -DLUCHEGRAN_FUZZ=ON \
  -DCMAKE_CXX_FLAGS="$flags"

export QT_QPA_PLATFORM=offscreen
# The same suppressions as the sanitized tests: only reports from inside Qt and the system libraries.
export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="suppressions=$root/tests/sanitizers/ubsan.supp:print_stacktrace=1:halt_on_error=1"
targets=(parse_number measurement work_file)
[[ $# -gt 0 ]] && targets=("$@")
for target in "${targets[@]}"; do
  corpus="$build_dir/fuzz/$target-corpus"
  rm -rf "$corpus"
  mkdir -p "$corpus"
  # The window's fonts and caches live as long as the process: only the number rules and the work file's
  # reader are checked for leaks, the window fuzzer neither while it runs nor at its end, its window still open.
  # The window fuzzer's input is a run of events, up to 16 KB of them, past the longest seed's 4 KB
  # (fuzz/corpus/measurement holds a few sessions of some kilobytes). libFuzzer would start its limit at the
  # longest seed's and raise it only after a run of inputs that find nothing new, which this fuzzer does not
  # reach in ten minutes: the limit is the whole length from the start.
  options=(-detect_leaks=1)
  leaks=1
  [[ $target == measurement ]] && options=(-detect_leaks=0 -max_len=16384 -len_control=0) && leaks=0
  # A work file is read whole up to its 1 MB limit; no input may make the reader ask for much more than that.
  [[ $target == work_file ]] && options=(-detect_leaks=1 -max_len=16384 -malloc_limit_mb=64)
  log="$build_dir/fuzz/$target.log"
  echo "fuzz_$target: ${seconds}s"
  if ! ASAN_OPTIONS="detect_leaks=$leaks" "$build_dir/fuzz/fuzz_$target" -max_total_time="$seconds" \
      "${options[@]}" -print_final_stats=1 -artifact_prefix="$build_dir/fuzz/$target-" \
      "$corpus" "$root/fuzz/corpus/$target" >"$log" 2>&1; then
    cat "$log"
    echo "fuzz_$target failed; the input that failed is in $build_dir/fuzz/" >&2
    exit 1
  fi
  # The last pulse names the corpus and the length limit reached.
  grep -E '^#[0-9]+' "$log" | tail -n 1
  grep -E '^(Done|stat::number_of_executed_units|stat::average_exec_per_sec|stat::peak_rss_mb)' "$log" ||
    tail -n 5 "$log"
done
[[ $coverage == 1 ]] || exit 0

# The same targets with clang's source coverage and no sanitizer; -runs=0 replays each corpus once.
coverage_dir="$root/build-fuzz-coverage"
CC=clang CXX=clang++ BUILD_TYPE=RelWithDebInfo "$root/scripts/build.sh" "$coverage_dir" -DLUCHEGRAN_FUZZ=ON \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link -fprofile-instr-generate -fcoverage-mapping"
mapfile -t sources < <(cd "$root" && git ls-files 'src/*.cpp' | sed "s|^|$root/|")
for target in "${targets[@]}"; do
  binary="$coverage_dir/fuzz/fuzz_$target"
  rm -f "$coverage_dir/fuzz/$target-"*.profraw
  LLVM_PROFILE_FILE="$coverage_dir/fuzz/$target-%p.profraw" "$binary" -runs=0 -max_len=16384 \
    "$build_dir/fuzz/$target-corpus" "$root/fuzz/corpus/$target" >"$coverage_dir/fuzz/$target.log" 2>&1
  llvm-profdata-14 merge -sparse "$coverage_dir/fuzz/$target-"*.profraw -o "$coverage_dir/fuzz/$target.profdata"
  echo "fuzz_$target: coverage of src/ per file"
  llvm-cov-14 report -instr-profile="$coverage_dir/fuzz/$target.profdata" "$binary" "${sources[@]}"
  echo "fuzz_$target: coverage of src/ per function"
  llvm-cov-14 report -show-functions -Xdemangler=c++filt -instr-profile="$coverage_dir/fuzz/$target.profdata" \
    "$binary" "${sources[@]}"
done
