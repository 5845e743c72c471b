# Desktop integration installed beside the binary, the Debian package, and the tests that check both.
include(GNUInstallDirs)

set(GLOWTRACE_MAINTAINER "The Glowtrace developers <glowtrace@example.org>"
    CACHE STRING "Maintainer named in the Debian package")

install(FILES ${PROJECT_SOURCE_DIR}/data/${GLOWTRACE_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/data/${GLOWTRACE_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The artwork generator draws these at build time; res/ keeps its art directory in its own scope.
foreach(size IN ITEMS 32 48 64 128 256)
  install(FILES ${CMAKE_BINARY_DIR}/res/art/icon-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME glowtrace.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME glowtrace)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Glowtrace developers")
set(CPACK_PACKAGE_CONTACT ${GLOWTRACE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "memory game of eight lamps on a bronze star")
# CPack puts the summary on the Description line and indents this body itself.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Glowtrace lights a growing random sequence of lamps, each with its own tone,
and the player repeats it with the mouse. Each repeated sequence adds a lamp
and is shown a little faster; the first wrong lamp ends the game. The ten
best scores of each of three levels are kept in the directory the game is
started from.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/glowtrace/glowtrace)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# dpkg-shlibdeps finds the libraries the binary links (Qt, SDL, the C++ runtime); the fonts the
# board's text asks for are looked up only at run time, so no scan can see them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/")
include(CPack)

if(GLOWTRACE_TESTS)
  set(packaging_tests ${PROJECT_SOURCE_DIR}/tests/packaging)
  add_test(NAME CommandLineBinary
           COMMAND bash ${packaging_tests}/command_line_binary_test.sh $<TARGET_FILE:glowtrace> ${PROJECT_VERSION})
  add_test(NAME PackagingInstall
           COMMAND bash ${packaging_tests}/install_test.sh ${CMAKE_BINARY_DIR} ${GLOWTRACE_APP_ID} ${PROJECT_VERSION})
  add_test(NAME PackagingDebian
           COMMAND bash ${packaging_tests}/debian_package_test.sh ${CMAKE_BINARY_DIR} ${PROJECT_VERSION}
                   ${PROJECT_SOURCE_DIR}/tests/xwin/run-under-xvfb.sh)
  # The scripts use the cmake and cpack this tree was configured with, not whichever is on PATH.
  set_tests_properties(CommandLineBinary PackagingInstall PackagingDebian PROPERTIES
                       TIMEOUT 180 LABELS packaging
                       ENVIRONMENT "CMAKE=${CMAKE_COMMAND};CPACK=${CMAKE_CPACK_COMMAND}")
endif()
