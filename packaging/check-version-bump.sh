#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Proves that a release is one line and one entry: in a scratch copy of the checkout, the next patch version
# in CMakeLists.txt alone stops the configure step, which asks for its entry; with an entry at the top of
# packaging/changelog both packages pass their checks, and each carries both releases, the new one's notes
# as written (a percent sign, an ampersand and a semicolon included).
# Usage: packaging/check-version-bump.sh   (DEBFULLNAME and DEBEMAIL set, as for scripts/package.sh)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
fail() { echo "check-version-bump.sh: $*" >&2; exit 1; }
sh "$root/packaging/maintainer.sh" >/dev/null

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The checkout as it stands, uncommitted changes included.
(cd "$root" && git ls-files -z --cached --others --exclude-standard |
   while IFS= read -r -d '' file; do [[ -e "$file" ]] && printf '%s\0' "$file"; done |
   cpio --quiet -pdm0 "$scratch")
cd "$scratch"

version=$(sed -nE 's/^project\(luchegran VERSION ([0-9]+\.[0-9]+\.[0-9]+) .*/\1/p' CMakeLists.txt)
[[ -n "$version" ]] || fail "no project(luchegran VERSION x.y.z …) line in CMakeLists.txt"
next="${version%.*}.$((${version##*.} + 1))"
sed -i -E "s/^(project\(luchegran VERSION )$version /\1$next /" CMakeLists.txt

configure_output=$(cmake -S . -B build-bump -G Ninja 2>&1) && fail "the configure step took $next with no entry"
grep -qF "add an entry for $next" <<<"$configure_output" || fail "the configure step failed otherwise:"$'\n'"$configure_output"

previous_date=$(sed -nE "s/^$version ([0-9-]+)$/\1/p" packaging/changelog)
date=$(date --utc --date "$previous_date + 1 day" +%F)
entry="$next $date"$'\n'"  * Checks that a release follows from one entry: 100% of the notes & their"$'\n'"    semicolons; as written."
awk -v entry="$entry" -v first="$version $previous_date" '$0 == first { print entry; print "" } { print }' \
  packaging/changelog >packaging/changelog.new
mv packaging/changelog.new packaging/changelog

deb=$(scripts/package.sh)
"$root/packaging/check-package.sh" "$deb" >&2
rpm=$(scripts/package.sh --rpm)
"$root/packaging/check-rpm.sh" "$rpm" >&2

releases=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/luchegran/changelog.gz | zcat |
           dpkg-parsechangelog -l- --format rfc822 --all | sed -n 's/^Version: //p' | tr '\n' ' ')
[[ "$releases" == "$next $version " ]] || fail "the Debian changelog has the releases '$releases'"
rpm -qp --changelog "$rpm" | grep -qF -- "- Checks that a release follows from one entry: 100% of the notes & their" ||
  fail "the RPM's %changelog lost the new notes as written:"$'\n'"$(rpm -qp --changelog "$rpm")"
metainfo=$(rpm2cpio "$rpm" | cpio --quiet -i --to-stdout ./usr/share/metainfo/ru.luchegran.luchegran.metainfo.xml)
[[ $(grep -c '<release version=' <<<"$metainfo") -eq 2 ]] || fail "the metainfo does not list both releases"
grep -qF "100% of the notes &amp; their semicolons; as written." <<<"$metainfo" ||
  fail "the metainfo lost the new notes as written"
echo "check-version-bump.sh: $version → $next with one entry: both packages pass their checks"
