# SPDX-License-Identifier: GPL-3.0-or-later
# What both package checks ask of a package's unpacked files: every installed file in its place, the extra
# ones a package carries given after the folder, and the program without a library search path of its own.
# Sourced by check-package.sh and check-rpm.sh, which define fail and id.
check_installed_files() {
  local contents=$1
  shift
  local path
  for path in usr/bin/luchegran \
              usr/share/man/man1/luchegran.1.gz \
              usr/share/doc/luchegran/copyright \
              "usr/share/applications/$id.desktop" \
              "usr/share/metainfo/$id.metainfo.xml" \
              "usr/share/icons/hicolor/scalable/apps/$id.svg" \
              "usr/share/icons/hicolor/48x48/apps/$id.png" \
              "usr/share/icons/hicolor/256x256/apps/$id.png" \
              "$@"; do
    [[ -e "$contents/$path" ]] || fail "/$path is missing"
  done
  if readelf -d "$contents/usr/bin/luchegran" | grep -qE 'RPATH|RUNPATH'; then
    fail "/usr/bin/luchegran carries a library search path of its own"
  fi
}
