# Runs at install time. Writes "Brakmoor 2.desktop" into the game folder (the install prefix):
# it starts the launcher with the game folder as its working directory, where the launcher
# finds the game's files and the programs it starts.

get_filename_component(game "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)

# Values of a desktop entry escape the backslash; a quoted Exec argument also escapes the
# double quote, backquote, dollar and backslash, and doubles the percent sign.
function(bm2_desktop_string out value)
    string(REPLACE "\\" "\\\\" value "${value}")
    set(${out} "${value}" PARENT_SCOPE)
endfunction()
function(bm2_desktop_exec out program)
    string(REPLACE "\\" "\\\\" program "${program}")
    string(REPLACE "\"" "\\\"" program "${program}")
    string(REPLACE "`" "\\`" program "${program}")
    string(REPLACE "$" "\\$" program "${program}")
    string(REPLACE "%" "%%" program "${program}")
    bm2_desktop_string(program "\"${program}\"")
    set(${out} "${program}" PARENT_SCOPE)
endfunction()

bm2_desktop_exec(BM2_EXEC "${game}/Brakmoor 2")
bm2_desktop_string(BM2_PATH "${game}")
bm2_desktop_string(BM2_ICON "${game}/brakmoor2.png")

set(entry "$ENV{DESTDIR}${game}/Brakmoor 2.desktop")
message(STATUS "Installing: ${entry}")
configure_file("${BM2_DESKTOP_TEMPLATE}" "${entry}" @ONLY)
# File managers start only entries that may be executed.
file(CHMOD "${entry}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
     GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${entry}")
