#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the program for release with Debian's hardening flags and makes its Debian
# package. The maintainer named in the package is whoever runs this: set DEBFULLNAME and DEBEMAIL first.
# Usage: scripts/package.sh   (the path of the .deb is the only thing on standard output)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
"$root/scripts/setup.sh" package >&2
cmake -P "$root/packaging/Maintainer.cmake" >&2
build_dir="$root/build-package"
rm -f "$build_dir"/luchegran_*.deb

# The flags Debian builds its own packages with, every hardening feature on (bindnow included): the compilers'
# and the linker's flags are given on every run, so a build folder configured earlier gets them.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxx_flags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ld_flags=$(dpkg-buildflags --get LDFLAGS)
# Built for /usr, where the package installs it: the library folder is then the multiarch one Debian uses.
BUILD_TYPE=Release "$root/scripts/build.sh" "$build_dir" -DLUCHEGRAN_TESTS=OFF -DLUCHEGRAN_BENCH=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_CXX_FLAGS="$cxx_flags" -DCMAKE_EXE_LINKER_FLAGS="$ld_flags" >&2
(cd "$build_dir" && cpack -G DEB) >&2
deb=$(ls "$build_dir"/luchegran_*.deb)
echo "$deb"
