#!/usr/bin/env bash
# Installs what is missing, builds the program for release and makes its Debian package.
# Usage: scripts/package.sh   (the path of the .deb is the only thing on standard output)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" package >&2
build_dir="$root/build-package"
rm -f "$build_dir"/luchegran_*.deb
BUILD_TYPE=Release "$root/scripts/build.sh" "$build_dir" -DLUCHEGRAN_TESTS=OFF -DLUCHEGRAN_BENCH=OFF >&2
(cd "$build_dir" && cpack -G DEB) >&2
deb=$(ls "$build_dir"/luchegran_*.deb)
echo "$deb"
