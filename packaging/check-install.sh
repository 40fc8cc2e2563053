#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs a built Debian package with apt, starts the installed program on a virtual X screen until its
# window is mapped, closes it, removes the package again and checks that none of its files is left behind.
# It changes the system it runs on: meant for a fresh machine or a throw-away root, as root.
# Usage: packaging/check-install.sh FILE.deb
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" test >&2
"$root/scripts/setup.sh" package >&2
deb=$(realpath "$1")
fail() { echo "check-install.sh: $*" >&2; exit 1; }
[[ $(id -u) -eq 0 ]] || fail "run as root: it installs and removes the package"

export DEBIAN_FRONTEND=noninteractive
apt-get install -y -qq "$deb"
[[ $(command -v luchegran) == /usr/bin/luchegran ]] || fail "luchegran is not on the PATH after the install"
version=$(dpkg-deb --field "$deb" Version)
[[ $(luchegran --version | head -n 1) == "luchegran $version" ]] || fail "luchegran --version does not say $version"
[[ $(man -w luchegran) == /usr/share/man/man1/luchegran.1.gz ]] || fail "man does not find the manual page"

# The window carries the class the desktop entry names (StartupWMClass); a window of that class on the screen
# means the program started. Up to 30 s for a slow machine.
# shellcheck disable=SC2016
xvfb-run -a sh -c '
  luchegran & program=$!
  for attempt in $(seq 150); do
    if xwininfo -root -tree | grep -q "(\"luchegran\" \"luchegran\")"; then
      kill "$program"; wait "$program" 2>/dev/null; echo "check-install.sh: the window is on the screen"; exit 0
    fi
    kill -0 "$program" 2>/dev/null || { echo "check-install.sh: luchegran ended before its window showed" >&2; exit 1; }
    sleep 0.2
  done
  kill "$program"; echo "check-install.sh: no luchegran window within 30 s" >&2; exit 1' ||
  fail "the installed program did not start"

apt-get remove -y -qq luchegran
status=$(dpkg-query -W -f='${db:Status-Abbrev}' luchegran 2>/dev/null || true)
[[ -z "$status" || "$status" == "un "* ]] || fail "dpkg still knows luchegran after the removal: $status"
left=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's|^\./|/|' | while read -r path; do
  [[ "$path" == */ || ! -e "$path" ]] || echo "$path"
done)
[[ -z "$left" ]] || fail "files left after the removal:"$'\n'"$left"
echo "check-install.sh: $(basename "$deb") installed, started and removed cleanly"
