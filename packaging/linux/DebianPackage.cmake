# A Debian package of the programs: `cpack -G DEB` in the build folder. The programs lie flat
# in /usr/lib/brakmoor2 as they do in a game folder; `brakmoor2-setup GAME-FOLDER` links them
# into a game folder and adds the menu entry. What only the package holds is written into
# build/debian from the templates beside this file, with the project version.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brakmoor2)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Brakmoor 2")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Launcher and car installer for the Brakmoor 2 game folder")
# Below the summary: lines of a package description stay short; CPack indents them.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "The launcher starts the game in either mode, the car installer and the
track installer from the game folder. The car installer Gearhoard decides
which cars the game's computer opponents drive; gearhoard-cli does the same
from the command line. Windows programs of the game folder are started
through wine.")
set(CPACK_PACKAGE_CONTACT "Brakmoor 2 developers <brakmoor2@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr/lib/brakmoor2)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Not "games": Debian keeps that for packages with a game in /usr/games; the game is the player's.
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "wine")
set(CPACK_STRIP_FILES ON)

set(BM2_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR})
set(BM2_ARTWORK_DIR ${CMAKE_CURRENT_SOURCE_DIR}/launcher/artwork)
set(BM2_DEBIAN_DIR ${CMAKE_CURRENT_BINARY_DIR}/debian)
foreach(template brakmoor2-setup brakmoor2-setup.1 changelog brakmoor2.metainfo.xml)
    configure_file(${BM2_PACKAGING_DIR}/${template}.in ${BM2_DEBIAN_DIR}/${template} @ONLY)
endforeach()

set(CPACK_PRE_BUILD_SCRIPTS ${BM2_PACKAGING_DIR}/DebianLayout.cmake)
# Hands the folders on to the script above, which runs inside CPack.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/CPackProjectConfig.cmake)
file(WRITE ${CPACK_PROJECT_CONFIG_FILE}
     "set(BM2_PACKAGING_DIR \"${BM2_PACKAGING_DIR}\")\n"
     "set(BM2_ARTWORK_DIR \"${BM2_ARTWORK_DIR}\")\n"
     "set(BM2_DEBIAN_DIR \"${BM2_DEBIAN_DIR}\")\n")

include(CPack)
