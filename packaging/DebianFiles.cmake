# SPDX-License-Identifier: GPL-3.0-or-later
# Run by cpack after it has installed the files into its staging folder, for every generator; only a Debian
# package or an RPM gets these steps, so that an archive or an installer can be made anywhere.
#
# Both: the stripped binaries also lose the sections Debian's dh_strip drops, the compilers' version strings
# and the notes nothing reads at run time (GNU strip's options).
# Only the Debian package: the changelog of the releases, signed by the maintainer, as
# /usr/share/doc/luchegran/changelog.gz compressed as Debian does (gzip -9n: no name and no time stamp in the
# archive, so the same input gives the same package). The RPM
# carries its changelog in its header instead (packaging/CPackOptions.cmake).
if(NOT CPACK_GENERATOR MATCHES "^(DEB|RPM)$")
  return()
endif()
set(staging "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")

file(GLOB_RECURSE installed LIST_DIRECTORIES false "${staging}/*")
foreach(file IN LISTS installed)
  file(READ "${file}" magic LIMIT 4 HEX)
  if(magic STREQUAL "7f454c46" AND NOT IS_SYMLINK "${file}")
    execute_process(COMMAND "${CPACK_LUCHEGRAN_STRIP}" --remove-section=.comment --remove-section=.note "${file}"
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()

if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
include("${CPACK_LUCHEGRAN_PACKAGING_DIR}/Releases.cmake")
luchegran_read_releases("${CPACK_LUCHEGRAN_PACKAGING_DIR}/changelog")
luchegran_debian_changelog(changelog "${CPACK_PACKAGE_NAME}" "${CPACK_DEBIAN_PACKAGE_MAINTAINER}")
set(doc_dir "${staging}/share/doc/${CPACK_PACKAGE_NAME}")
file(WRITE "${doc_dir}/changelog" "${changelog}")
execute_process(COMMAND gzip -9nf "${doc_dir}/changelog" COMMAND_ERROR_IS_FATAL ANY)
