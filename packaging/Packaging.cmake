# What `cmake --install` puts on a school computer, and the Debian package CPack makes of it:
# the program, its desktop entry, its icons and its AppStream metainfo.
include(GNUInstallDirs)

set(LUCHEGRAN_APP_ID "ru.luchegran.luchegran")
set(packaging_dir "${CMAKE_CURRENT_LIST_DIR}")

# Installed into the system folders, the program finds Qt where the system keeps it: no search path of its own.
set_target_properties(luchegran PROPERTIES INSTALL_RPATH "")
install(TARGETS luchegran RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(FILES "${packaging_dir}/${LUCHEGRAN_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${packaging_dir}/${LUCHEGRAN_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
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
set(CPACK_PACKAGE_VENDOR "Лучегран")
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

# A school that builds its own package can put its own contact here.
set(LUCHEGRAN_MAINTAINER "Лучегран <luchegran@localhost>" CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${LUCHEGRAN_MAINTAINER}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "education")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# dpkg-shlibdeps finds the Qt and system libraries the binary links; the font is loaded by name at run time,
# so no library check can see it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
