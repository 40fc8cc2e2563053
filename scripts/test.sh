#!/usr/bin/env bash
# Installs what is missing, builds the program with its tests and runs every test headless.
# Usage: scripts/test.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" test
build_dir="$root/build-tests"
"$root/scripts/build.sh" "$build_dir" -DLUCHEGRAN_TESTS=ON
ctest --test-dir "$build_dir" --output-on-failure --parallel "$(nproc)"
