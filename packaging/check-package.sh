#!/usr/bin/env bash
# Checks a built Debian package of the program: every file stands where a desktop looks for it, the desktop
# entry and the AppStream metainfo pass their validators, the binary finds its libraries in the system
# folders, and the dependencies name Qt and the font.
# Usage: packaging/check-package.sh FILE.deb
set -euo pipefail
deb=$(realpath "$1")
id=ru.luchegran.luchegran
fail() { echo "check-package.sh: $*" >&2; exit 1; }

contents=$(mktemp -d)
trap 'rm -rf "$contents"' EXIT
dpkg-deb -x "$deb" "$contents"

for path in usr/bin/luchegran \
            "usr/share/applications/$id.desktop" \
            "usr/share/metainfo/$id.metainfo.xml" \
            "usr/share/icons/hicolor/scalable/apps/$id.svg" \
            "usr/share/icons/hicolor/48x48/apps/$id.png" \
            "usr/share/icons/hicolor/256x256/apps/$id.png"; do
  [[ -e "$contents/$path" ]] || fail "/$path is missing"
done
[[ -x "$contents/usr/bin/luchegran" ]] || fail "/usr/bin/luchegran is not executable"
if readelf -d "$contents/usr/bin/luchegran" | grep -qE 'RPATH|RUNPATH'; then
  fail "/usr/bin/luchegran carries a library search path of its own"
fi

desktop-file-validate "$contents/usr/share/applications/$id.desktop"
appstreamcli validate --no-net "$contents/usr/share/metainfo/$id.metainfo.xml"

depends=$(dpkg-deb --field "$deb" Depends)
for package in libqt6core6 libqt6gui6 libqt6widgets6 fonts-dejavu-core; do
  grep -qE "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
done
echo "check-package.sh: $(basename "$deb") is complete; Depends: $depends"
