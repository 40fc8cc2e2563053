# SPDX-License-Identifier: GPL-3.0-or-later
# Read by cpack when it packs: whoever packs is the maintainer. DEBFULLNAME and DEBEMAIL as they are now win
# over what the configure step saw, so that one build folder can be packed by another person.
include("${CPACK_LUCHEGRAN_PACKAGING_DIR}/Maintainer.cmake")
luchegran_maintainer(maintainer)
if(maintainer)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${maintainer}")
elseif(CPACK_DEBIAN_PACKAGE_MAINTAINER STREQUAL "")
  message(FATAL_ERROR "The package needs a maintainer. ${LUCHEGRAN_MAINTAINER_HELP}")
endif()
