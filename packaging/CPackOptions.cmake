# SPDX-License-Identifier: GPL-3.0-or-later
# Read by cpack when it packs, once for each generator. A Debian package or an RPM names its maintainer:
# whoever packs. DEBFULLNAME and DEBEMAIL as they are now win over what the configure step saw, so that one
# build folder can be packed by another person. An archive or an installer names nobody and needs no one.
if(NOT CPACK_GENERATOR MATCHES "^(DEB|RPM)$")
  return()
endif()
include("${CPACK_LUCHEGRAN_PACKAGING_DIR}/Maintainer.cmake")
luchegran_maintainer(maintainer)
if(maintainer)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${maintainer}")
elseif(CPACK_DEBIAN_PACKAGE_MAINTAINER STREQUAL "")
  message(FATAL_ERROR "${LUCHEGRAN_MAINTAINER_HELP}")
endif()

# The RPM's packager signs its %changelog, written from the release notes as the Debian changelog is.
if(CPACK_GENERATOR STREQUAL "RPM")
  include("${CPACK_LUCHEGRAN_PACKAGING_DIR}/Releases.cmake")
  luchegran_read_releases("${CPACK_LUCHEGRAN_PACKAGING_DIR}/changelog")
  if(NOT CPACK_RPM_PACKAGE_RELEASE)
    set(CPACK_RPM_PACKAGE_RELEASE 1)
  endif()
  luchegran_rpm_changelog(changelog "${CPACK_RPM_PACKAGE_RELEASE}" "${CPACK_DEBIAN_PACKAGE_MAINTAINER}")
  set(CPACK_RPM_CHANGELOG_FILE "${CPACK_LUCHEGRAN_BUILD_DIR}/rpm-changelog")
  file(WRITE "${CPACK_RPM_CHANGELOG_FILE}" "${changelog}")
  set(CPACK_RPM_SPEC_MORE_DEFINE "Packager: ${CPACK_DEBIAN_PACKAGE_MAINTAINER}")
endif()
