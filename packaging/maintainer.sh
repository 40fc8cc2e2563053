#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints the maintainer of a Debian or RPM package, "Name <address>": whoever builds it, found the way
# Debian's own tools (dch, dh_make) find them: the name from DEBFULLNAME, else NAME; the address from
# DEBEMAIL, else EMAIL; a DEBEMAIL of the form "Name <address>" gives the name too when neither name
# variable is set. Unlike those tools this makes no guess from the login and the host name: a package must
# not carry an address that nobody reads. With no maintainer it says what to set and fails.
# A plain sh script, so that scripts/package.sh can ask before it installs anything (cmake included); the
# build reads the same answer (packaging/Packaging.cmake, packaging/CPackOptions.cmake).
name=${DEBFULLNAME:-${NAME:-}}
address=${DEBEMAIL:-${EMAIL:-}}
named=$(printf '%s\n' "$address" | sed -n 's/^\(.*[^ ]\) *<\([^<>]*[^<> ][^<>]*\)>$/\1/p')
if [ -n "$named" ]; then
  [ -n "$name" ] || name=$named
  address=$(printf '%s\n' "$address" | sed 's/^.*<\([^<>]*\)>$/\1/')
fi
if [ -z "$name" ] || [ -z "$address" ]; then
  echo "The package needs a maintainer. Set DEBFULLNAME to your name and DEBEMAIL to your e-mail address," \
       "as for Debian's own tools, for example:" \
       "DEBFULLNAME='Имя Фамилия' DEBEMAIL=name@school.example scripts/package.sh" >&2
  exit 1
fi
printf '%s <%s>\n' "$name" "$address"
