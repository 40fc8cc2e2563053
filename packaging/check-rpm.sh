#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks a built RPM of the program: rpmlint finds nothing but the missing signature (packaging/rpmlint.toml
# says why it needs settings on a Debian machine); every file stands where a desktop looks for it, the
# libraries in the library folder of RPM systems; no folder the desktop or the manual shares is claimed; the
# binaries carry no library search path of their own; the header has the program's summary, licence and
# address; it requires Qt, the font and Qt's translations; the %changelog and the metainfo name the package's
# version, and the metainfo passes AppStream's validator; no lintian override came along.
# Usage: packaging/check-rpm.sh FILE.rpm
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" package >&2
package=$(realpath "$1")
id=ru.luchegran.luchegran
fail() { echo "check-rpm.sh: $*" >&2; exit 1; }
# shellcheck source=packaging/installed-files.sh
. "$root/packaging/installed-files.sh"
query() { rpm -qp --nosignature "$@" "$package"; }

lint_output=$(rpmlint --config "$root/packaging/rpmlint.toml" "$package" 2>&1 || true)
grep -qE '^ *1 packages and 0 specfiles checked' <<<"$lint_output" || fail "rpmlint did not run:"$'\n'"$lint_output"
findings=$(grep -E '^[^ ]+: [EW]: ' <<<"$lint_output" | grep -vE '^[^ ]+: E: no-signature$' || true)
[[ -z "$findings" ]] || fail "rpmlint reports:"$'\n'"$findings"

contents=$(mktemp -d)
trap 'rm -rf "$contents"' EXIT
(cd "$contents" && rpm2cpio "$package" | cpio --quiet -idm)
check_installed_files "$contents"
[[ -z $(cd "$contents" && find . -path '*-linux-gnu*' -o -path '*lintian*') ]] ||
  fail "Debian's multiarch folder or a lintian override is in the RPM"

# The only folders the package owns are its own (and rpmbuild's build-id links).
owned=$(query --qf '[%{FILEMODES:perms} %{FILENAMES}\n]' | sed -n 's/^d[^ ]* //p' |
        grep -vE "^(/usr/share/doc/luchegran|/usr/lib/\.build-id(/[0-9a-f]+)?)$" || true)
[[ -z "$owned" ]] || fail "the RPM claims folders other packages own:"$'\n'"$owned"

metainfo_output=$(appstreamcli validate --pedantic --no-net "$contents/usr/share/metainfo/$id.metainfo.xml" 2>&1) ||
  fail "appstreamcli validate reports:"$'\n'"$metainfo_output"
[[ "$metainfo_output" == "✔ Validation was successful." ]] || fail "appstreamcli validate reports:"$'\n'"$metainfo_output"

[[ $(query --qf '%{LICENSE}') == GPL-3.0-or-later ]] || fail "the licence is $(query --qf '%{LICENSE}')"
[[ $(query --qf '%{SUMMARY}') == "Laboratory work: measuring the refractive index of glass" ]] ||
  fail "the summary is '$(query --qf '%{SUMMARY}')'"
query --qf '%{DESCRIPTION}' | grep -q 'refractive index of glass' || fail "the description is not the program's"
[[ $(query --qf '%{URL}') == https://* ]] || fail "the URL is '$(query --qf '%{URL}')'"

version=$(query --qf '%{VERSION}')
release=$(query --qf '%{RELEASE}')
[[ $("$contents/usr/bin/luchegran" --version | head -n 1) == "luchegran $version" ]] ||
  fail "luchegran --version does not say $version"
newest=$(query --changelog | head -n 1)
[[ "$newest" == *" - $version-$release" ]] || fail "the newest %changelog entry is '$newest', the package $version-$release"
grep -qF "<release version=\"$version\"" "$contents/usr/share/metainfo/$id.metainfo.xml" ||
  fail "the metainfo has no release $version"

requires=$(query --requires)
for capability in 'font(dejavusans)' '(qt6-qttranslations or qt6-translations)' \
                  'libQt6Core.so.6()(64bit)' 'libQt6Widgets.so.6()(64bit)' 'libQt6PrintSupport.so.6()(64bit)'; do
  grep -qxF "$capability" <<<"$requires" || fail "Requires lacks $capability:"$'\n'"$requires"
done
echo "check-rpm.sh: $(basename "$package") is complete and rpmlint-clean but for its signature;" \
     "Packager: $(query --qf '%{PACKAGER}')"
