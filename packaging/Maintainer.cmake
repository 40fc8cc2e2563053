# SPDX-License-Identifier: GPL-3.0-or-later
# The maintainer of the Debian package is whoever builds it, found the way Debian's own tools (dch, dh_make)
# find them: the name from DEBFULLNAME, else NAME; the address from DEBEMAIL, else EMAIL; a DEBEMAIL of the
# form "Name <address>" gives the name too when neither name variable is set. Unlike those tools this makes
# no guess from the login and the host name: a package must not carry an address that nobody reads.
function(luchegran_maintainer out)
  set(name "$ENV{DEBFULLNAME}")
  if(name STREQUAL "")
    set(name "$ENV{NAME}")
  endif()
  set(address "$ENV{DEBEMAIL}")
  if(address STREQUAL "")
    set(address "$ENV{EMAIL}")
  endif()
  if(address MATCHES "^(.*[^ ]) *<([^<>]+)>$")
    if(name STREQUAL "")
      set(name "${CMAKE_MATCH_1}")
    endif()
    set(address "${CMAKE_MATCH_2}")
  endif()
  if(name STREQUAL "" OR address STREQUAL "")
    set(${out} "" PARENT_SCOPE)
  else()
    set(${out} "${name} <${address}>" PARENT_SCOPE)
  endif()
endfunction()

set(LUCHEGRAN_MAINTAINER_HELP
    "Set DEBFULLNAME to your name and DEBEMAIL to your e-mail address, as for Debian's own tools, "
    "for example: DEBFULLNAME='Имя Фамилия' DEBEMAIL=name@school.example scripts/package.sh")
string(JOIN "" LUCHEGRAN_MAINTAINER_HELP ${LUCHEGRAN_MAINTAINER_HELP})

# `cmake -P packaging/Maintainer.cmake` prints the maintainer, or fails as cpack would: scripts/package.sh
# asks before it spends minutes on the build.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  luchegran_maintainer(maintainer)
  if(NOT maintainer)
    message(FATAL_ERROR "The package needs a maintainer. ${LUCHEGRAN_MAINTAINER_HELP}")
  endif()
  message(STATUS "Maintainer: ${maintainer}")
endif()
