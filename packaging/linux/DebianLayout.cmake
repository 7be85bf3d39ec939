# Runs inside CPack after the programs were installed into the package's staging folder, laid
# out flat under /usr/lib/brakmoor2 as in a game folder. A package cannot know the player's game
# folder, so the game folder's desktop entry goes, and the command that links the programs into
# a game folder and the icons for the desktop's theme come in. What Debian expects of a package
# goes where Debian looks: manual pages (compressed), the bash completion, the copyright and
# changelog, the AppStream metadata.

set(root "${CPACK_TEMPORARY_DIRECTORY}")
set(programs "${root}${CPACK_PACKAGING_INSTALL_PREFIX}")
file(REMOVE "${programs}/Brakmoor 2.desktop")

set(executable OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
               WORLD_EXECUTE)
set(plain OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

# The manual pages and the completion were installed below the programs' prefix (share/...).
file(COPY "${programs}/share/" DESTINATION "${root}/usr/share")
file(REMOVE_RECURSE "${programs}/share")

# file(COPY), not file(INSTALL): CPack's DESTDIR is already part of the staging folder's path.
file(COPY "${BM2_DEBIAN_DIR}/brakmoor2-setup" DESTINATION "${root}/usr/bin"
     FILE_PERMISSIONS ${executable})
file(CREATE_LINK ../lib/brakmoor2/gearhoard-cli "${root}/usr/bin/gearhoard-cli" SYMBOLIC)
file(COPY "${BM2_DEBIAN_DIR}/brakmoor2-setup.1" DESTINATION "${root}/usr/share/man/man1"
     FILE_PERMISSIONS ${plain})

set(doc "${root}/usr/share/doc/brakmoor2")
file(COPY "${BM2_PACKAGING_DIR}/copyright" "${BM2_DEBIAN_DIR}/changelog" DESTINATION "${doc}"
     FILE_PERMISSIONS ${plain})
file(MAKE_DIRECTORY "${root}/usr/share/metainfo")
file(COPY_FILE "${BM2_DEBIAN_DIR}/brakmoor2.metainfo.xml"
     "${root}/usr/share/metainfo/org.example.brakmoor2.metainfo.xml")
if(EXISTS "${BM2_PACKAGING_DIR}/brakmoor2.lintian-overrides")
    file(MAKE_DIRECTORY "${root}/usr/share/lintian/overrides")
    file(COPY_FILE "${BM2_PACKAGING_DIR}/brakmoor2.lintian-overrides"
         "${root}/usr/share/lintian/overrides/brakmoor2")
endif()

# Debian compresses manual pages and changelogs with gzip -9n (no name or time stamp inside).
file(GLOB pages "${root}/usr/share/man/man1/*.1")
foreach(file IN LISTS pages ITEMS "${doc}/changelog")
    execute_process(COMMAND gzip -9nf "${file}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()

foreach(size 16 32 48 64 128 256)
    set(icons "${root}/usr/share/icons/hicolor/${size}x${size}/apps")
    file(MAKE_DIRECTORY "${icons}")
    file(COPY_FILE "${BM2_ARTWORK_DIR}/brakmoor2-${size}.png" "${icons}/brakmoor2.png")
endforeach()
