#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the program with its tests and runs every test headless: against Qt 6 in
# build-tests, then against Qt 5.15 in build-tests-qt5. Either failing fails the whole.
# Usage: scripts/test.sh              the suite as the program ships, on Qt 6 and on Qt 5
#        LUCHEGRAN_QT_VERSION=6|5 scripts/test.sh   the suite on that Qt alone
#        scripts/test.sh --sanitize   the Qt 6 suite built with AddressSanitizer and UndefinedBehaviorSanitizer;
#                                     any report fails the test it came from
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

# suite QT_VERSION BUILD_DIR [cmake arguments…]: sets up, builds and runs the suite against that Qt. Chained,
# since set -e does not reach inside a function whose status is tested.
suite() {
  local version=$1 build_dir=$2
  shift 2
  LUCHEGRAN_QT_VERSION=$version "$root/scripts/setup.sh" test &&
    "$root/scripts/build.sh" "$build_dir" -DLUCHEGRAN_TESTS=ON "-DLUCHEGRAN_QT_VERSION=$version" "$@" &&
    ctest --test-dir "$build_dir" --output-on-failure --parallel "$(nproc)"
}

case "${1:-}" in
  "")
    versions=${LUCHEGRAN_QT_VERSION:-6 5}
    failed=()
    for version in $versions; do
      build_dir="$root/build-tests"
      [[ "$version" == 6 ]] || build_dir+="-qt$version"
      suite "$version" "$build_dir" || failed+=("Qt $version")
    done
    if [[ ${#failed[@]} -gt 0 ]]; then
      echo "test.sh: the suite failed on ${failed[*]}" >&2
      exit 1
    fi
    ;;
  --sanitize)
    # shellcheck source=scripts/sanitizers.sh
    source "$root/scripts/sanitizers.sh"
    BUILD_TYPE=Debug suite 6 "$root/build-sanitize" \
      "-DCMAKE_CXX_FLAGS=$sanitizer_flags" "-DCMAKE_EXE_LINKER_FLAGS=$sanitizer_flags"
    ;;
  *)
    echo "test.sh: unknown option '$1' (none or --sanitize)" >&2
    exit 2
    ;;
esac
