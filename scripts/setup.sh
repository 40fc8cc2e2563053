#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that building and testing the program need, only those that are missing.
# Usage: scripts/setup.sh [build|test|fuzz|package|style]   (each set includes build; fuzz includes test)
#        LUCHEGRAN_QT_VERSION=5 scripts/setup.sh SET       the same set with Qt 5.15 in place of Qt 6
set -euo pipefail

case "${LUCHEGRAN_QT_VERSION:-6}" in
  6) qt=(qt6-base-dev qt6-translations-l10n) qt_private=qt6-base-private-dev qt_wayland=qt6-wayland ;;
  5) qt=(qtbase5-dev qttranslations5-l10n) qt_private=qtbase5-private-dev qt_wayland=qtwayland5 ;;
  *) echo "setup.sh: LUCHEGRAN_QT_VERSION is 6 or 5, not '$LUCHEGRAN_QT_VERSION'" >&2; exit 2 ;;
esac
need=(g++ cmake ninja-build pkgconf "${qt[@]}" libgl-dev fonts-dejavu-core)
test=(xvfb xauth zbar-tools x11-utils poppler-utils "$qt_private" openbox xdotool libx11-dev libxdamage-dev weston
  "$qt_wayland" dbus-daemon at-spi2-core python3-pyatspi)
case "${1:-build}" in
  build) ;;
  test) need+=("${test[@]}") ;;
  fuzz) need+=("${test[@]}" clang libclang-rt-14-dev llvm-14) ;;
  package) need+=(dpkg-dev file appstream desktop-file-utils lintian man-db rpm rpmlint) ;;
  style) need+=(clang-format clang-tidy "$qt_private") ;;
  *) echo "setup.sh: unknown set '$1' (build, test, fuzz, package or style)" >&2; exit 2 ;;
esac

missing=()
for package in "${need[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || { echo "setup.sh: run as root or install sudo to add ${missing[*]}" >&2; exit 1; }
  as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
# Another apt run (an update at login, a second setup) holds the package lock for a while: wait for it
# rather than fail at once.
wait_for_lock=(-o DPkg::Lock::Timeout=600)
"${as_root[@]}" apt-get "${wait_for_lock[@]}" update -qq
"${as_root[@]}" apt-get "${wait_for_lock[@]}" install -y -qq --no-install-recommends "${missing[@]}"
