#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the sources against the committed .clang-format and .clang-tidy: clang-format over every tracked
# .cpp and .h, clang-tidy over every tracked .cpp under src/ and tests/; and that every tracked source file
# (.cpp, .h, CMakeLists.txt, .cmake, shell script) names its licence in an SPDX line at its head, after the
# #! line where it has one. Any finding fails.
# Usage: scripts/check-style.sh [PATH…]   (files or folders to check; the whole tree when none is given)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
"$root/scripts/setup.sh" style

paths=("$@")
[[ ${#paths[@]} -gt 0 ]] || paths=(.)
# Tracked files as they stand in the work tree; one deleted there but not yet in git is left out.
mapfile -t tracked < <(git ls-files -- "${paths[@]}" | while read -r file; do
  [[ -f "$file" ]] && echo "$file"
done || true)
mapfile -t licensed < <(for file in "${tracked[@]}"; do
  if [[ "$file" =~ \.(cpp|h|cmake|sh)$ || "$file" =~ (^|/)CMakeLists\.txt$ ]] ||
     head -n 1 "$file" | grep -qE '^#!.*\b(ba|da)?sh\b'; then
    echo "$file"
  fi
done)
mapfile -t sources < <(printf '%s\n' "${licensed[@]}" | grep -E '\.(cpp|h)$' || true)
# The core's widget guard is made to fail; only its test compiles it.
mapfile -t tidy_sources < <(printf '%s\n' "${sources[@]}" | grep -E '^(src|tests)/.+\.cpp$' | grep -v '^src/core-guard/' || true)
if [[ ${#licensed[@]} -eq 0 ]]; then
  echo "check-style.sh: no tracked source file under ${paths[*]}" >&2
  exit 2
fi

failed=0
echo "SPDX lines: ${#licensed[@]} files"
licence='SPDX-License-Identifier: GPL-3.0-or-later'
mapfile -t unlicensed < <(for file in "${licensed[@]}"; do
  # The first line, or the second after a #! line.
  head -n 2 "$file" | sed '1{/^#!/d;q}' | sed -n 1p | grep -qF "$licence" || echo "$file"
done)
if [[ ${#unlicensed[@]} -gt 0 ]]; then
  echo "check-style.sh: these files lack the line '$licence' (after '// ' or '# ') at their head:" >&2
  printf '  %s\n' "${unlicensed[@]}" >&2
  failed=1
fi

if [[ ${#sources[@]} -gt 0 ]]; then
  echo "clang-format: ${#sources[@]} files"
  clang-format --dry-run --Werror "${sources[@]}" || failed=1
fi

if [[ ${#tidy_sources[@]} -gt 0 ]]; then
  # clang-tidy needs the compile commands and the moc files the tests include, so the tests are built too.
  build_dir="$root/build-style"
  "$root/scripts/build.sh" "$build_dir" -DLUCHEGRAN_TESTS=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON

  # Given paths also narrow the headers reported to those paths, so that a folder can be checked on its own.
  header_filter=()
  if [[ "${paths[*]}" != "." ]]; then
    escape() { sed 's/[].[*^$+?(){}|\\]/\\&/g'; }
    alternatives=$(printf '%s\n' "${paths[@]%/}" | escape | paste -sd '|')
    header_filter=("--header-filter=^$(printf '%s' "$root" | escape)/($alternatives)(/.*)?\\.h$")
  fi

  echo "clang-tidy: ${#tidy_sources[@]} files"
  export build_dir
  tidy_one() {
    local output
    output=$(clang-tidy -p "$build_dir" --quiet "${@:2}" "$1" 2>&1) && return 0
    printf '%s\n' "$output" | grep -vE '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$' >&2
    return 1
  }
  export -f tidy_one
  printf '%s\0' "${tidy_sources[@]}" |
    xargs -0 -P "$(nproc)" -I{} bash -c 'tidy_one "$@"' _ {} "${header_filter[@]}" || failed=1
fi

if [[ $failed -ne 0 ]]; then
  echo "check-style.sh: findings above" >&2
  exit 1
fi
echo "check-style.sh: clean"
