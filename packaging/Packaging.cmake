# SPDX-License-Identifier: GPL-3.0-or-later
# What `cmake --install` puts on a school computer, and the Debian package CPack makes of it: the program,
# its manual page, its desktop entry, its icons, its AppStream metainfo and its copyright file.
include(GNUInstallDirs)

set(LUCHEGRAN_APP_ID "ru.luchegran.luchegran")
# The day PROJECT_VERSION was released: the metainfo's <release>, the manual page and the changelog show it.
set(LUCHEGRAN_RELEASE_DATE "2026-12-22")
set(packaging_dir "${CMAKE_CURRENT_LIST_DIR}")
set(packaging_build_dir "${PROJECT_BINARY_DIR}/packaging")

# Installed into the system folders, the program finds Qt where the system keeps it: no search path of its own.
set_target_properties(luchegran PROPERTIES INSTALL_RPATH "")
install(TARGETS luchegran RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
# A stripped install (CPack's, or `cmake --install --strip`) also drops the sections Debian's dh_strip drops:
# the compilers' version strings and the notes nothing reads at run time.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:luchegran>\"
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()")

configure_file("${packaging_dir}/${LUCHEGRAN_APP_ID}.metainfo.xml.in"
               "${packaging_build_dir}/${LUCHEGRAN_APP_ID}.metainfo.xml" @ONLY)
configure_file("${packaging_dir}/luchegran.1.in" "${packaging_build_dir}/luchegran.1" @ONLY)
# Manual pages are installed compressed, as Debian does it: gzip -9n keeps no name and no time stamp.
find_program(LUCHEGRAN_GZIP gzip REQUIRED)
add_custom_command(OUTPUT "${packaging_build_dir}/luchegran.1.gz"
                   COMMAND "${LUCHEGRAN_GZIP}" -9nkf "${packaging_build_dir}/luchegran.1"
                   DEPENDS "${packaging_build_dir}/luchegran.1" VERBATIM)
add_custom_target(luchegran_manpage ALL DEPENDS "${packaging_build_dir}/luchegran.1.gz")

install(FILES "${packaging_build_dir}/luchegran.1.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
install(FILES "${packaging_dir}/copyright" DESTINATION "${CMAKE_INSTALL_DOCDIR}")
install(FILES "${packaging_dir}/${LUCHEGRAN_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${packaging_build_dir}/${LUCHEGRAN_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${packaging_dir}/icon.svg"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps"
        RENAME "${LUCHEGRAN_APP_ID}.svg")
foreach(size 16 24 32 48 64 128 256)
  install(FILES "${packaging_dir}/icons/${size}.png"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps"
          RENAME "${LUCHEGRAN_APP_ID}.png")
endforeach()

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "luchegran")
set(CPACK_PACKAGE_VENDOR "Лучегран developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "laboratory work: measuring the refractive index of glass")
set(CPACK_PACKAGE_DESCRIPTION
    "Лучегран is a teaching program for the school physics laboratory work in\n"
    "which pupils measure the refractive index of glass. It draws the pupil's\n"
    "construction to scale, computes the refractive index, keeps up to six runs\n"
    "with their errors and compares them on a chart. It also shows the path of\n"
    "a ray through the boundary of air and glass and an animation of dispersion\n"
    "in a prism. The whole user interface is in Russian.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_STRIP_FILES ON)

# The maintainer is whoever builds the package (packaging/Maintainer.cmake says how they are found): read
# here at configure time, and again by cpack when it packs (packaging/CPackOptions.cmake), which fails with
# a clear message when neither found one.
include("${packaging_dir}/Maintainer.cmake")
luchegran_maintainer(CPACK_DEBIAN_PACKAGE_MAINTAINER)
set(CPACK_LUCHEGRAN_PACKAGING_DIR "${packaging_dir}")
set(CPACK_LUCHEGRAN_RELEASE_DATE "${LUCHEGRAN_RELEASE_DATE}")
set(CPACK_PROJECT_CONFIG_FILE "${packaging_dir}/CPackOptions.cmake")
set(CPACK_PRE_BUILD_SCRIPTS "${packaging_dir}/DebianFiles.cmake")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "education")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# dpkg-shlibdeps finds the Qt and system libraries the binary links; the font is loaded by name at run time,
# so no library check can see it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
