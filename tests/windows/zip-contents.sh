#!/usr/bin/env bash
# The zip for Windows players, made by CPack in the windows build folder: exactly the three
# programs and the read-me at its top (it is unzipped into the game folder), and each program
# imports only DLLs every Windows has.
#
#   tests/windows/zip-contents.sh WINDOWS-BUILD
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "zip-contents: $*" >&2
    exit 1
}

(cd "$build" && cpack -G ZIP -B "$work/out" >"$work/cpack.log" 2>&1) || {
    cat "$work/cpack.log" >&2
    fail "cpack failed"
}
zips=("$work"/out/*.zip)
[ ${#zips[@]} -eq 1 ] && [ -f "${zips[0]}" ] || fail "cpack made no single zip"
zip=${zips[0]}

programs=("Brakmoor 2.exe" "gearhoard-cli.exe")
# The car installer joins the zip once the build makes it.
if [ -n "$(find "$build" -name Gearhoard.exe -print -quit)" ]; then
    programs+=("Gearhoard.exe")
fi
expected=$(printf '%s\n' "Brakmoor 2 read me.txt" "${programs[@]}" | LC_ALL=C sort)
listed=$(cmake -E tar tf "$zip" | LC_ALL=C sort)
[ "$listed" = "$expected" ] || fail "$(basename "$zip") holds:
$listed
and not:
$expected"

mkdir "$work/game"
(cd "$work/game" && cmake -E tar xf "$zip")
system_dlls='^(kernel32|user32|gdi32|shell32|winmm|comctl32|comdlg32|advapi32|msvcrt|ole32|oleaut32|shlwapi|uxtheme)\.dll$'
for program in "$work"/game/*.exe; do
    while read -r dll; do
        echo "$dll" | tr 'A-Z' 'a-z' | grep -Eq "$system_dlls" ||
            fail "$(basename "$program") imports $dll, which Windows does not bring"
    done < <(x86_64-w64-mingw32-objdump -p "$program" | sed -n 's/^\s*DLL Name: //p')
done
echo "zip-contents: $(basename "$zip") holds ${programs[*]} and the read-me, each importing only system DLLs"
