# SPDX-License-Identifier: GPL-3.0-or-later
# What `cmake --install` puts on a school computer, and the Debian and RPM packages CPack makes of it: the
# program, its manual page, its desktop entry, its icons, its AppStream metainfo and its
# copyright file. On Windows and macOS the program is a GUI program (an application bundle on macOS).
include(GNUInstallDirs)

set(LUCHEGRAN_APP_ID "ru.luchegran.luchegran")
set(packaging_dir "${CMAKE_CURRENT_LIST_DIR}")
set(packaging_build_dir "${PROJECT_BINARY_DIR}/packaging")

# The release notes are the one record of the releases: the newest must be this version, and its day is
# the release date the manual page shows.
include("${packaging_dir}/Releases.cmake")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${packaging_dir}/changelog")
luchegran_read_releases("${packaging_dir}/changelog")
list(GET LUCHEGRAN_RELEASES 0 newest_release)
if(NOT newest_release STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "The newest entry of packaging/changelog is ${newest_release}, the project's version "
                      "${PROJECT_VERSION}: add an entry for ${PROJECT_VERSION} at the top.")
endif()
set(LUCHEGRAN_RELEASE_DATE "${LUCHEGRAN_RELEASE_${PROJECT_VERSION}_DATE}")
luchegran_metainfo_releases(LUCHEGRAN_METAINFO_RELEASES)

# A window program on Windows (no console beside it) and an application bundle on macOS, whose Info.plist
# CMake writes from these properties.
set_target_properties(luchegran PROPERTIES
  WIN32_EXECUTABLE ON
  MACOSX_BUNDLE ON
  MACOSX_BUNDLE_BUNDLE_NAME "Лучегран"
  MACOSX_BUNDLE_GUI_IDENTIFIER "${LUCHEGRAN_APP_ID}"
  MACOSX_BUNDLE_BUNDLE_VERSION "${PROJECT_VERSION}"
  MACOSX_BUNDLE_SHORT_VERSION_STRING "${PROJECT_VERSION}"
  MACOSX_BUNDLE_LONG_VERSION_STRING "${PROJECT_VERSION}"
  MACOSX_BUNDLE_COPYRIGHT "GPL-3.0-or-later"
  MACOSX_BUNDLE_ICON_FILE "luchegran.icns")
if(APPLE)
  target_sources(luchegran PRIVATE "${packaging_dir}/icons/luchegran.icns")
  set_source_files_properties("${packaging_dir}/icons/luchegran.icns" PROPERTIES MACOSX_PACKAGE_LOCATION Resources)
elseif(WIN32)
  # The icon Explorer and the taskbar show for the .exe.
  target_sources(luchegran PRIVATE "${packaging_dir}/luchegran.rc")
endif()

# Installed into the system folders, the program finds Qt where the system keeps it: no search path of its own.
set_target_properties(luchegran PROPERTIES INSTALL_RPATH "")
install(TARGETS luchegran RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" BUNDLE DESTINATION .)
install(FILES "${packaging_dir}/copyright" DESTINATION "${CMAKE_INSTALL_DOCDIR}")

# What a free desktop looks for: the manual page, the desktop entry, the metainfo and the icons.
if(UNIX AND NOT APPLE)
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
  install(FILES "${packaging_dir}/${LUCHEGRAN_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
  install(FILES "${packaging_build_dir}/${LUCHEGRAN_APP_ID}.metainfo.xml"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
  install(FILES "${packaging_dir}/icon.svg"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps"
          RENAME "${LUCHEGRAN_APP_ID}.svg")
  set(icon_sizes 16 24 32 48 64 128 256)
  foreach(size IN LISTS icon_sizes)
    install(FILES "${packaging_dir}/icons/${size}.png"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps"
            RENAME "${LUCHEGRAN_APP_ID}.png")
  endforeach()
endif()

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
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/COPYING")
set(CPACK_STRIP_FILES ON)

# The maintainer of a Debian or RPM package is whoever builds it (packaging/Maintainer.cmake says how they
# are found): read here at configure time, and again by cpack when it packs (packaging/CPackOptions.cmake),
# which fails with a clear message when neither found one. An archive (TGZ, ZIP) or an installer names none.
include("${packaging_dir}/Maintainer.cmake")
luchegran_maintainer(CPACK_DEBIAN_PACKAGE_MAINTAINER)
set(CPACK_LUCHEGRAN_PACKAGING_DIR "${packaging_dir}")
set(CPACK_LUCHEGRAN_BUILD_DIR "${packaging_build_dir}")
set(CPACK_LUCHEGRAN_STRIP "${CMAKE_STRIP}")
set(CPACK_PROJECT_CONFIG_FILE "${packaging_dir}/CPackOptions.cmake")
set(CPACK_PRE_BUILD_SCRIPTS "${packaging_dir}/DebianFiles.cmake")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "education")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# dpkg-shlibdeps finds the Qt and system libraries the binary links; the font is loaded by name at run time,
# so no library check can see it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, qt6-translations-l10n")
# Qt's own Wayland platform, so that a Wayland session shows the window natively rather than through XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# The RPM, for Fedora, openSUSE and their kin. rpmbuild finds the libraries the binary links, as
# dpkg-shlibdeps does; the font and the translations are named as capabilities both families provide: every
# font package provides font(FAMILY), and Qt's translations are qt6-qttranslations on Fedora and
# qt6-translations on openSUSE, hence the choice between the two.
set(CPACK_RPM_FILE_NAME RPM-DEFAULT)
set(CPACK_RPM_PACKAGE_SUMMARY "Laboratory work: measuring the refractive index of glass")
set(CPACK_RPM_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_RPM_PACKAGE_LICENSE "GPL-3.0-or-later")
# openSUSE checks the group against its list; Fedora no longer reads it.
set(CPACK_RPM_PACKAGE_GROUP "Productivity/Scientific/Physics")
set(CPACK_RPM_PACKAGE_REQUIRES "font(dejavusans), (qt6-qttranslations or qt6-translations)")
# Folders of the desktop and of the manual that other packages own: the RPM lists only its own.
set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION
    "/usr/share/applications" "/usr/share/metainfo" "/usr/share/man" "/usr/share/man/man1"
    "/usr/share/icons" "/usr/share/icons/hicolor" "/usr/share/icons/hicolor/scalable"
    "/usr/share/icons/hicolor/scalable/apps")
foreach(size IN LISTS icon_sizes)
  list(APPEND CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION
       "/usr/share/icons/hicolor/${size}x${size}" "/usr/share/icons/hicolor/${size}x${size}/apps")
endforeach()

include(CPack)
