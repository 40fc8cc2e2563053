#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the program for release with Debian's hardening flags and makes its Debian
# package, or with --rpm its RPM. The maintainer named in the package is whoever runs this: set DEBFULLNAME
# and DEBEMAIL first (asked before anything is installed or built).
# Usage: scripts/package.sh [--deb | --rpm]   (the path of the package is the only thing on standard output)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
format=deb
case "${1:-}" in
  "" | --deb) ;;
  --rpm) format=rpm ;;
  *) echo "usage: scripts/package.sh [--deb | --rpm]" >&2; exit 2 ;;
esac
sh "$root/packaging/maintainer.sh" >/dev/null
"$root/scripts/setup.sh" package >&2

# The flags Debian builds its own packages with, every hardening feature on (bindnow included): the compilers'
# and the linker's flags are given on every run, so a build folder configured earlier gets them.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxx_flags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ld_flags=$(dpkg-buildflags --get LDFLAGS)
# Built for /usr, where the package installs it. The library folder is the multiarch one Debian uses, or for
# an RPM lib64 on a 64-bit machine and lib otherwise, as Fedora and openSUSE keep them.
if [[ $format == deb ]]; then
  build_dir="$root/build-package"
  layout=()
  generator=DEB
  pattern='luchegran_*.deb'
else
  build_dir="$root/build-package-rpm"
  [[ $(getconf LONG_BIT) == 64 ]] && libdir=lib64 || libdir=lib
  layout=(-DCMAKE_INSTALL_LIBDIR="$libdir")
  generator=RPM
  pattern='luchegran-*.rpm'
fi
rm -f "$build_dir"/$pattern
BUILD_TYPE=Release "$root/scripts/build.sh" "$build_dir" -DLUCHEGRAN_TESTS=OFF -DLUCHEGRAN_BENCH=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr "${layout[@]}" \
  -DCMAKE_CXX_FLAGS="$cxx_flags" -DCMAKE_EXE_LINKER_FLAGS="$ld_flags" >&2
(cd "$build_dir" && cpack -G "$generator") >&2
ls "$build_dir"/$pattern
