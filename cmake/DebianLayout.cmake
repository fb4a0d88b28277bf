# Turns CPack's staging copy of an install under /usr into the layout of Debian's own game
# packages. CPack runs it (CPACK_PRE_BUILD_SCRIPTS) after staging and before packing, so the
# dependencies, md5sums and installed size are taken from the result; a test runs it with -P
# on an install of its own. Reads:
#
#   CPACK_TEMPORARY_INSTALL_DIRECTORY  the staging folder
#   CPACK_PACKAGING_INSTALL_PREFIX     the prefix inside it (/usr)
#   CPACK_ZEPHYRA_DEBIAN_DIR           copyright, changelog.Debian.gz and lintian-overrides,
#                                      prepared by the build (cmake/Install.cmake)
#
# Debian keeps games in /usr/games. The licences go into the copyright file, which names
# the GPL by its copy in /usr/share/common-licenses rather than carrying a second one.

foreach(required CPACK_TEMPORARY_INSTALL_DIRECTORY CPACK_PACKAGING_INSTALL_PREFIX CPACK_ZEPHYRA_DEBIAN_DIR)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "DebianLayout: ${required} is not set")
  endif()
endforeach()

set(usr "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(debian "${CPACK_ZEPHYRA_DEBIAN_DIR}")
if(NOT EXISTS "${usr}/bin/zephyra")
  message(FATAL_ERROR "DebianLayout: no program at ${usr}/bin/zephyra")
endif()
foreach(file copyright changelog.Debian.gz lintian-overrides)
  if(NOT EXISTS "${debian}/${file}")
    message(FATAL_ERROR "DebianLayout: ${debian}/${file} is missing; build the project first")
  endif()
endforeach()

file(MAKE_DIRECTORY "${usr}/games")
file(RENAME "${usr}/bin/zephyra" "${usr}/games/zephyra")
file(GLOB left "${usr}/bin/*")
if(left)
  message(FATAL_ERROR "DebianLayout: ${usr}/bin holds more than the program: ${left}")
endif()
file(REMOVE_RECURSE "${usr}/bin")

# CPack strips the program already; Debian's strip also drops the compiler's notes.
find_program(ZEPHYRA_STRIP NAMES strip)
if(ZEPHYRA_STRIP)
  execute_process(COMMAND "${ZEPHYRA_STRIP}" --remove-section=.comment --remove-section=.note
    "${usr}/games/zephyra" RESULT_VARIABLE stripped)
  if(NOT stripped EQUAL 0)
    message(FATAL_ERROR "DebianLayout: strip failed on ${usr}/games/zephyra")
  endif()
endif()

set(doc "${usr}/share/doc/zephyra")
file(REMOVE "${doc}/LICENSE" "${doc}/LICENSE-ASSETS")
set(plain OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
file(COPY "${debian}/copyright" "${debian}/changelog.Debian.gz" DESTINATION "${doc}" FILE_PERMISSIONS ${plain})
set(overrides "${usr}/share/lintian/overrides")
file(COPY "${debian}/lintian-overrides" DESTINATION "${overrides}" FILE_PERMISSIONS ${plain})
file(RENAME "${overrides}/lintian-overrides" "${overrides}/zephyra")
