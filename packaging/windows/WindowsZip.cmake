# The zip for Windows players: `cpack` in the windows build folder. It holds the programs as they
# lie in a game folder (each program installs itself into ".") and a read-me; it is unzipped
# straight into the game folder, so it has no folder of its own.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/README.txt DESTINATION . RENAME "Brakmoor 2 read me.txt")

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME brakmoor2)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Brakmoor 2")
set(CPACK_PACKAGE_FILE_NAME brakmoor2-${PROJECT_VERSION}-windows)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_STRIP_FILES ON)

include(CPack)
