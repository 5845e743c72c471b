# Desktop integration installed beside the binary, the Debian package, and the tests that check both.
include(GNUInstallDirs)

set(GLOWTRACE_MAINTAINER "The Glowtrace developers <glowtrace@example.org>"
    CACHE STRING "Maintainer named in the Debian package")
set(GLOWTRACE_HOMEPAGE https://github.com/glowtrace/glowtrace)
set(metainfo ${PROJECT_SOURCE_DIR}/data/${GLOWTRACE_APP_ID}.metainfo.xml)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${metainfo} ${PROJECT_SOURCE_DIR}/LICENSE)

# The desktop entry and the metainfo are installed with their translations added from the catalogues.
set(GLOWTRACE_DATA_DIR ${CMAKE_BINARY_DIR}/data)
set(glowtrace_desktop ${GLOWTRACE_DATA_DIR}/${GLOWTRACE_APP_ID}.desktop)
set(glowtrace_metainfo ${GLOWTRACE_DATA_DIR}/${GLOWTRACE_APP_ID}.metainfo.xml)
add_custom_command(
  OUTPUT ${glowtrace_desktop} ${glowtrace_metainfo}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${GLOWTRACE_DATA_DIR}
  COMMAND glowtrace_l10n desktop ${PROJECT_SOURCE_DIR}/data/${GLOWTRACE_APP_ID}.desktop ${glowtrace_desktop}
          ${GLOWTRACE_QM_FILES}
  COMMAND glowtrace_l10n metainfo ${metainfo} ${glowtrace_metainfo} ${GLOWTRACE_QM_FILES}
  DEPENDS glowtrace_l10n ${GLOWTRACE_QM_FILES} ${PROJECT_SOURCE_DIR}/data/${GLOWTRACE_APP_ID}.desktop ${metainfo}
  COMMENT "Translating the desktop entry and the metainfo"
  VERBATIM)
add_custom_target(glowtrace_desktop_files ALL DEPENDS ${glowtrace_desktop} ${glowtrace_metainfo})
add_dependencies(glowtrace_desktop_files glowtrace_qt)
install(FILES ${glowtrace_desktop} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The entry starts the binary by its installed path, known only at install time (--prefix, the
# package's /usr), so a prefix off the PATH works too.
install(CODE "
  set(entry \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications/${GLOWTRACE_APP_ID}.desktop\")
  file(READ \"\${entry}\" text)
  string(REGEX REPLACE \"\nExec=glowtrace\" \"\nExec=\${CMAKE_INSTALL_PREFIX}/games/glowtrace\" text \"\${text}\")
  file(WRITE \"\${entry}\" \"\${text}\")")
install(FILES ${glowtrace_metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# A stripped install (the package's) also drops the compiler's notes, as Debian's own strip does.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${GLOWTRACE_BINARY_DIR}/glowtrace\"
                            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${GLOWTRACE_SOUND_MODULE_DIR}/${GLOWTRACE_SOUND_MODULE_FILE}\"
                            COMMAND_ERROR_IS_FATAL ANY)
  endif()")
# The artwork generator draws these at build time; res/ keeps its art directory in its own scope.
# At 32 pixels the program's own icon has 16 colours; the theme takes the shaded one of that size.
foreach(size IN LISTS GLOWTRACE_ICON_SIZES)
  set(icon icon-${size}.png)
  if(size EQUAL 32)
    set(icon theme-icon-32.png)
  endif()
  install(FILES ${CMAKE_BINARY_DIR}/res/art/${icon}
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${GLOWTRACE_ICON_NAME}.png)
endforeach()

# The documentation a Debian package carries: the manual page, README, the changelog (all gzip -9n,
# as Debian's tools compress them) and the licence in the machine-readable copyright format.
file(STRINGS ${metainfo} newest_release REGEX "<release version=" LIMIT_COUNT 1)
string(REGEX MATCH "date=\"([0-9-]+)\"" _ "${newest_release}")
set(GLOWTRACE_RELEASE_DATE ${CMAKE_MATCH_1})
set(doc_dir ${CMAKE_BINARY_DIR}/doc)
configure_file(${PROJECT_SOURCE_DIR}/data/glowtrace.6.in ${doc_dir}/glowtrace.6 @ONLY)

file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]+)\n\n(.*)" _ "${licence}")
set(copyright_holders ${CMAKE_MATCH_1})
string(STRIP "${CMAKE_MATCH_2}" licence_text)
# In the copyright format a licence's text is indented by one space, and its empty lines are " .".
string(REGEX REPLACE "\n\n" "\n.\n" licence_text "${licence_text}")
string(REGEX REPLACE "\n" "\n " licence_text "${licence_text}")
file(CONFIGURE OUTPUT ${doc_dir}/copyright @ONLY CONTENT
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Glowtrace
Upstream-Contact: @GLOWTRACE_MAINTAINER@
Source: @GLOWTRACE_HOMEPAGE@

Files: *
Copyright: @copyright_holders@
License: Expat
Comment: The artwork and the tones are drawn and synthesised at build time by the
 project's own generators, and fall under the same licence.

License: Expat
 @licence_text@
")

set(compressed_docs)
foreach(doc IN ITEMS ${doc_dir}/glowtrace.6 ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/data/changelog)
  get_filename_component(name ${doc} NAME)
  add_custom_command(OUTPUT ${doc_dir}/${name}.gz
                     COMMAND sh -c "gzip -9n -c \"$1\" >\"$2\"" sh ${doc} ${doc_dir}/${name}.gz
                     DEPENDS ${doc}
                     VERBATIM)
  list(APPEND compressed_docs ${doc_dir}/${name}.gz)
endforeach()
add_custom_target(glowtrace_docs ALL DEPENDS ${compressed_docs})
install(FILES ${doc_dir}/glowtrace.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${doc_dir}/README.md.gz ${doc_dir}/changelog.gz ${doc_dir}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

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
started from, or in ~/.local/share/glowtrace when it is started from the
desktop's menu.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${GLOWTRACE_HOMEPAGE})
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# dpkg-shlibdeps finds the libraries the binary links (Qt, SDL, the C++ runtime); the faces the
# board's text and the dialogs ask for are looked up only at run time, so no scan can see them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Liberation Sans, Serif and Mono for the board and as the dialogs' second choice, DejaVu Sans
# Condensed for the dialogs and DejaVu Sans as their last.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, fonts-dejavu-extra, fonts-dejavu-core")
# Qt's Wayland platform plugin, so that a Wayland session runs the game natively, not through Xwayland.
# Qt's own texts (standard buttons, edit-box menus) in the player's language.
# A face with the Japanese glyphs, which the board's and the dialogs' faces lack; fontconfig falls
# back to it for those characters only. IPA Gothic is the one the fit tests measure.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, qt6-translations-l10n, fonts-ipafont-gothic | fonts-noto-cjk")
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
                   ${PROJECT_SOURCE_DIR}/tests/xwin/run-under-xvfb.sh ${PROJECT_SOURCE_DIR})
  add_test(NAME PackagingDesktopLaunch
           COMMAND bash ${packaging_tests}/desktop_launch_test.sh ${CMAKE_BINARY_DIR} ${GLOWTRACE_APP_ID}
                   ${PROJECT_SOURCE_DIR}/tests/xwin/run-under-xvfb.sh)
  add_test(NAME PackagingLintian COMMAND bash ${packaging_tests}/lintian_test.sh ${CMAKE_BINARY_DIR})
  add_test(NAME SoundModuleOnDemand
           COMMAND bash ${packaging_tests}/sound_module_test.sh $<TARGET_FILE:glowtrace>
                   ${PROJECT_SOURCE_DIR}/tests/xwin/run-under-xvfb.sh)
  add_test(NAME PackagingManPage
           COMMAND bash ${packaging_tests}/man_page_test.sh ${CMAKE_BINARY_DIR}/doc/glowtrace.6 $<TARGET_FILE:glowtrace>)
  # The scripts use the cmake and cpack this tree was configured with, not whichever is on PATH.
  set_tests_properties(CommandLineBinary PackagingInstall PackagingDebian PackagingDesktopLaunch PackagingLintian
                       PackagingManPage SoundModuleOnDemand PROPERTIES
                       TIMEOUT 180 LABELS packaging
                       ENVIRONMENT "CMAKE=${CMAKE_COMMAND};CPACK=${CMAKE_CPACK_COMMAND}")
endif()
