# SPDX-License-Identifier: GPL-3.0-or-later
# The one place that knows which Qt the program is built against: Qt 6 (6.2 and later) by default, or Qt 5.15
# with -DLUCHEGRAN_QT_VERSION=5. Everything else names the versionless targets (Qt::Widgets, Qt::Test …) and
# the qt_add_* commands, which Qt 5.15 and Qt 6.2 lack in part and this file supplies.
set(LUCHEGRAN_QT_VERSION 6 CACHE STRING "The major version of Qt to build against: 6 or 5")
set_property(CACHE LUCHEGRAN_QT_VERSION PROPERTY STRINGS 6 5)

set(luchegran_qt_components Widgets PrintSupport)
if(LUCHEGRAN_TESTS OR LUCHEGRAN_BENCH OR LUCHEGRAN_FUZZ)
  list(APPEND luchegran_qt_components Test)
endif()

if(LUCHEGRAN_QT_VERSION STREQUAL "6")
  find_package(Qt6 6.2 REQUIRED COMPONENTS ${luchegran_qt_components})
elseif(LUCHEGRAN_QT_VERSION STREQUAL "5")
  find_package(Qt5 5.15 REQUIRED COMPONENTS ${luchegran_qt_components})
else()
  message(FATAL_ERROR "LUCHEGRAN_QT_VERSION is 6 or 5, not '${LUCHEGRAN_QT_VERSION}'")
endif()

# Qt 6.3 brought the standard setup; before it, and on Qt 5, the same two settings by hand.
if(NOT COMMAND qt_standard_project_setup)
  macro(qt_standard_project_setup)
    set(CMAKE_AUTOMOC ON)
    set(CMAKE_AUTOUIC ON)
    include(GNUInstallDirs)
  endmacro()
endif()

if(LUCHEGRAN_QT_VERSION STREQUAL "5")
  # The sources are UTF-8 with Cyrillic literals. Qt 6's targets tell MSVC so; Qt 5's do not, and MSVC would
  # read them in the system's code page.
  if(MSVC)
    add_compile_options(/utf-8)
  endif()

  function(qt_add_executable name)
    add_executable(${name} ${ARGN})
  endfunction()

  function(qt_add_library name)
    add_library(${name} ${ARGN})
  endfunction()

  # Qt 5's qt_add_resources takes only .qrc files. The target form Qt 6 has: the listing is written as a .qrc,
  # compiled by rcc into an object library, and its objects linked into whatever links TARGET, so that a static
  # library's pictures are not dropped by the linker for want of a reference.
  function(qt_add_resources target resource_name)
    if(NOT TARGET ${target})
      qt5_add_resources(${ARGV})
      set(${target} "${${target}}" PARENT_SCOPE)
      return()
    endif()
    cmake_parse_arguments(PARSE_ARGV 2 rcc "" "PREFIX;BASE" "FILES")
    set(entries "")
    foreach(file IN LISTS rcc_FILES)
      file(RELATIVE_PATH alias "${rcc_BASE}" "${file}")
      string(APPEND entries "    <file alias=\"${alias}\">${file}</file>\n")
    endforeach()
    set(qrc "${CMAKE_CURRENT_BINARY_DIR}/${resource_name}.qrc")
    file(CONFIGURE OUTPUT "${qrc}"
         CONTENT "<RCC>\n  <qresource prefix=\"${rcc_PREFIX}\">\n${entries}  </qresource>\n</RCC>\n")
    qt5_add_resources(compiled "${qrc}")
    add_library(${target}_${resource_name}_rcc OBJECT ${compiled})
    target_link_libraries(${target}_${resource_name}_rcc PRIVATE Qt5::Core)
    target_link_libraries(${target} INTERFACE $<TARGET_OBJECTS:${target}_${resource_name}_rcc>)
  endfunction()
endif()
