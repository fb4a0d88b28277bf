# Installing like any Linux game: `cmake --install build --prefix /usr/local` lays out
#
#   bin/zephyra                                      the program
#   share/zephyra/game/                              its game folder (data and generated assets)
#   share/zephyra/fsdata/                            the splash and logo pictures, "../fsdata" from the game folder
#   share/zephyra/website.url                        the home page the menu's logo opens
#   share/applications/com.korvane.zephyra.desktop   the menu entry
#   share/icons/hicolor/<n>x<n>/apps/zephyra.png     the icon, 16 to 512 px
#   share/metainfo/com.korvane.zephyra.metainfo.xml  AppStream data for software centres
#   share/man/man6/zephyra.6.gz                      the manual page
#   share/doc/zephyra/LICENSE, LICENSE-ASSETS        the licences of the code and of the game's own material
#
# and `cpack` in the build folder packs the same under /usr into a .deb, laid out as Debian's
# own games are (cmake/DebianLayout.cmake): the program in /usr/games, the licences in the
# Debian copyright file with a Debian changelog beside it. The installed binary finds its
# game folder as ../share/zephyra/game from its own folder, which holds from bin/ and games/
# alike, so bin/ and share/ stay fixed here rather than following GNUInstallDirs overrides.

set(ZEPHYRA_APP_ID com.korvane.zephyra)

install(TARGETS zephyra RUNTIME DESTINATION bin)
# log.htm appears only when settings.ini puts the log beside the game (a development run).
install(DIRECTORY ${ZEPHYRA_GAME_DIR}/ DESTINATION share/zephyra/game PATTERN log.htm EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/website.url DESTINATION share/zephyra)

if(TARGET zephyra_assetgen_tool)
  install(DIRECTORY ${CMAKE_BINARY_DIR}/fsdata/ DESTINATION share/zephyra/fsdata)

  # The icon, drawn by the asset generator in every size the icon theme knows.
  set(ZEPHYRA_ICONS_DIR ${CMAKE_BINARY_DIR}/icons/hicolor)
  set(ZEPHYRA_ICONS_STAMP ${CMAKE_BINARY_DIR}/icons/icons.stamp)
  add_custom_command(OUTPUT ${ZEPHYRA_ICONS_STAMP}
    COMMAND zephyra_assetgen_tool - icons ${ZEPHYRA_ICONS_DIR}
    COMMAND ${CMAKE_COMMAND} -E touch ${ZEPHYRA_ICONS_STAMP}
    DEPENDS zephyra_assetgen_tool
    COMMENT "Drawing the application icon"
    VERBATIM)
  add_custom_target(zephyra_icons ALL DEPENDS ${ZEPHYRA_ICONS_STAMP})
  install(DIRECTORY ${ZEPHYRA_ICONS_DIR} DESTINATION share/icons)
endif()

install(FILES ${CMAKE_SOURCE_DIR}/packaging/${ZEPHYRA_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${ZEPHYRA_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/LICENSE-ASSETS DESTINATION share/doc/zephyra)

# Manual pages ship compressed (Debian policy); -n keeps the bytes free of time stamps.
find_program(ZEPHYRA_GZIP gzip REQUIRED)
set(ZEPHYRA_MAN_PAGE ${CMAKE_BINARY_DIR}/man/zephyra.6.gz)
add_custom_command(OUTPUT ${ZEPHYRA_MAN_PAGE}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/docs/zephyra.6 ${CMAKE_BINARY_DIR}/man/zephyra.6
  COMMAND ${ZEPHYRA_GZIP} -9 -n -f ${CMAKE_BINARY_DIR}/man/zephyra.6
  DEPENDS ${CMAKE_SOURCE_DIR}/docs/zephyra.6
  COMMENT "Compressing the manual page"
  VERBATIM)
add_custom_target(zephyra_man_page ALL DEPENDS ${ZEPHYRA_MAN_PAGE})
install(FILES ${ZEPHYRA_MAN_PAGE} DESTINATION share/man/man6)

# What only the Debian package carries, gathered in build/debian for cmake/DebianLayout.cmake:
# the machine-readable copyright file, the Debian changelog (gzip -9n, like the manual page)
# and lintian's overrides.
set(ZEPHYRA_DEBIAN_DIR ${CMAKE_BINARY_DIR}/debian)
configure_file(${CMAKE_SOURCE_DIR}/packaging/copyright ${ZEPHYRA_DEBIAN_DIR}/copyright COPYONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/zephyra.lintian-overrides ${ZEPHYRA_DEBIAN_DIR}/lintian-overrides
  COPYONLY)
set(ZEPHYRA_DEBIAN_CHANGELOG ${ZEPHYRA_DEBIAN_DIR}/changelog.Debian.gz)
add_custom_command(OUTPUT ${ZEPHYRA_DEBIAN_CHANGELOG}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/packaging/changelog ${ZEPHYRA_DEBIAN_DIR}/changelog.Debian
  COMMAND ${ZEPHYRA_GZIP} -9 -n -f ${ZEPHYRA_DEBIAN_DIR}/changelog.Debian
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog
  COMMENT "Compressing the Debian changelog"
  VERBATIM)
add_custom_target(zephyra_debian_files ALL DEPENDS ${ZEPHYRA_DEBIAN_CHANGELOG})

# Whatever builds the game builds everything an install copies, so an install straight after
# any build (the install test does that) finds all of it.
add_dependencies(zephyra zephyra_man_page zephyra_debian_files)
if(TARGET zephyra_icons)
  add_dependencies(zephyra zephyra_icons)
endif()

# The .deb: `cd build && cpack` writes zephyra_<version>-1_<arch>.deb there; scripts/package.sh
# builds it and checks its files, dependencies, lintian's verdict and a run of the game
# unpacked from it. The package script sets the maintainer from ZEPHYRA_MAINTAINER.
set(ZEPHYRA_PACKAGE_CONTACT "Zephyra developers <zephyra@korvane.org>"
  CACHE STRING "Maintainer named in the Debian package")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zephyra)
set(CPACK_PACKAGE_VENDOR Korvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${ZEPHYRA_PACKAGE_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "match-3 puzzle game across seven ancient countries")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Runs on CPack's staging copy before it is packed, with CPACK_ZEPHYRA_DEBIAN_DIR at hand.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/DebianLayout.cmake)
set(CPACK_ZEPHYRA_DEBIAN_DIR ${ZEPHYRA_DEBIAN_DIR})
# Library dependencies come from dpkg-shlibdeps (package dpkg-dev) reading the binary.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL opens the GL and EGL libraries at run time, so the binary's own links do not name them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1")
# xdg-open starts the screensaver file and the website link when the game asks for them.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS xdg-utils)
# The long description; CPack puts the summary line above it. Lines stay within 79 columns
# once dpkg indents them by one.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Swap two neighbouring chips to make lines of three or more of one kind,
clear locked, ice and stone cells, charge the sun and collect bonuses, and
bring every artefact piece down before the clock runs out. The journey
crosses a map of seven countries, each with its own colours, motifs and
music.")
include(CPack)
