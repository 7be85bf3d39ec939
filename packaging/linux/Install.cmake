# Installing into a game folder: `cmake --install <build> --prefix <game folder>` lays the
# programs out flat in it, as the package is laid out on Windows, with a desktop entry that
# starts the launcher in that folder and the launcher's icon.
install(TARGETS brakmoor2 RUNTIME DESTINATION .)
configure_file(${CMAKE_CURRENT_LIST_DIR}/brakmoor2.1.in
               ${CMAKE_CURRENT_BINARY_DIR}/brakmoor2.1 @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/brakmoor2.1 DESTINATION share/man/man1)
install(FILES ${PROJECT_SOURCE_DIR}/launcher/artwork/brakmoor2-256.png
        DESTINATION . RENAME brakmoor2.png)
# The game folder is only known when installing (--prefix), so the entry is written then.
install(CODE "set(BM2_DESKTOP_TEMPLATE \"${CMAKE_CURRENT_LIST_DIR}/brakmoor2.desktop.in\")"
        SCRIPT ${CMAKE_CURRENT_LIST_DIR}/WriteDesktopEntry.cmake)
