# Runs inside CPack after the programs were installed into the package's staging folder, laid
# out flat under /usr/lib/brakmoor2 as in a game folder. A package cannot know the player's game
# folder, so the game folder's desktop entry goes, and the command that links the programs into
# a game folder and the icons for the desktop's theme come in.

set(root "${CPACK_TEMPORARY_DIRECTORY}")
file(REMOVE "${root}${CPACK_PACKAGING_INSTALL_PREFIX}/Brakmoor 2.desktop")
# file(COPY), not file(INSTALL): CPack's DESTDIR is already part of the staging folder's path.
file(COPY "${BM2_PACKAGING_DIR}/brakmoor2-setup" DESTINATION "${root}/usr/bin"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                      WORLD_READ WORLD_EXECUTE)
foreach(size 16 32 48 64 128 256)
    set(icons "${root}/usr/share/icons/hicolor/${size}x${size}/apps")
    file(MAKE_DIRECTORY "${icons}")
    file(COPY_FILE "${BM2_ARTWORK_DIR}/brakmoor2-${size}.png" "${icons}/brakmoor2.png")
endforeach()
