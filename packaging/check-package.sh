#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks a built Debian package of the program: every file stands where a desktop looks for it; lintian
# (pedantic and experimental tags included), the validators of the desktop entry and the AppStream metainfo
# and man's own formatter find nothing to say; the binary carries no library search path of its own; the dependencies name Qt, its print support and the font; the manual page describes the
# options of --help; the changelog, the metainfo, the manual page and --version name the package's version.
# Usage: packaging/check-package.sh FILE.deb
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" package >&2
deb=$(realpath "$1")
id=ru.luchegran.luchegran
fail() { echo "check-package.sh: $*" >&2; exit 1; }
# shellcheck source=packaging/installed-files.sh
. "$root/packaging/installed-files.sh"
# A checker that prints anything at all fails the check, hints included.
quiet() {
  local what=$1 output; shift
  output=$("$@" 2>&1) || fail "$what failed:"$'\n'"$output"
  [[ -z "$output" ]] || fail "$what reports:"$'\n'"$output"
}

contents=$(mktemp -d)
trap 'rm -rf "$contents"' EXIT
dpkg-deb -x "$deb" "$contents"
check_installed_files "$contents" usr/share/doc/luchegran/changelog.gz
[[ -x "$contents/usr/bin/luchegran" ]] || fail "/usr/bin/luchegran is not executable"

# lintian warns on stderr when it runs as root, as CI and a fresh machine do; that line says nothing of the package.
lintian_output=$(lintian --pedantic --display-info --display-experimental \
                   --fail-on error,warning,info,pedantic,experimental "$deb" 2>&1) ||
  fail "lintian reports:"$'\n'"$lintian_output"
lintian_output=$(grep -v '^running with root privileges is not recommended!$' <<<"$lintian_output" || true)
[[ -z "$lintian_output" ]] || fail "lintian reports:"$'\n'"$lintian_output"

quiet desktop-file-validate desktop-file-validate "$contents/usr/share/applications/$id.desktop"
metainfo_output=$(appstreamcli validate --pedantic --no-net "$contents/usr/share/metainfo/$id.metainfo.xml" 2>&1) ||
  fail "appstreamcli validate reports:"$'\n'"$metainfo_output"
[[ "$metainfo_output" == "✔ Validation was successful." ]] || fail "appstreamcli validate reports:"$'\n'"$metainfo_output"

# The manual page as lintian reads it: a whatis line for apropos, and not one warning from groff.
manpage="$contents/usr/share/man/man1/luchegran.1.gz"
LC_ALL=C.UTF-8 lexgrog "$manpage" >/dev/null || fail "lexgrog finds no whatis line in luchegran.1"
quiet "man --warnings" env LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
  sh -c 'man --warnings=all -E UTF-8 -l -Tutf8 -Z "$1" >/dev/null' _ "$manpage"

# The manual page describes every option the program's --help lists, in the same words.
program="$contents/usr/bin/luchegran"
help_text=$("$program" --help) || fail "luchegran --help failed"
page_text=$(LC_ALL=C.UTF-8 MANWIDTH=1000 man -l "$manpage" | col -b | tr -s ' ')
options=0
while IFS= read -r line; do
  [[ "$line" =~ ^\ +(-[^ ].*[^ ])\ \ +(.*[^ ])$ ]] || continue
  options=$((options + 1))
  for words in "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}"; do
    grep -qF -- "$words" <<<"$page_text" || fail "the manual page lacks '$words' from luchegran --help"
  done
done < <(sed -n '/^Параметры:$/,/^$/p' <<<"$help_text")
[[ $options -gt 0 ]] || fail "luchegran --help lists no options:"$'\n'"$help_text"

version=$(dpkg-deb --field "$deb" Version)
[[ $("$program" --version | head -n 1) == "luchegran $version" ]] || fail "luchegran --version does not say $version"
changelog_version=$(zcat "$contents/usr/share/doc/luchegran/changelog.gz" | dpkg-parsechangelog -l- -SVersion)
[[ "$changelog_version" == "$version" ]] || fail "the changelog's latest entry is $changelog_version, the package $version"
grep -qF "<release version=\"$version\"" "$contents/usr/share/metainfo/$id.metainfo.xml" ||
  fail "the metainfo has no release $version"
zcat "$manpage" | grep -qE "^\.TH .*\"Лучегран $version\"" || fail "the manual page does not name version $version"

depends=$(dpkg-deb --field "$deb" Depends)
for package in libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 fonts-dejavu-core; do
  grep -qE "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
done
echo "check-package.sh: $(basename "$deb") is complete and lintian-clean;" \
     "Maintainer: $(dpkg-deb --field "$deb" Maintainer); Depends: $depends"
