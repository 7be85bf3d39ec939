#!/usr/bin/env bash
# The Windows setup under Wine, as scripts and players use it: a silent install into a demo game
# folder under C:\Games (found by the setup itself), the Start-menu entries and the uninstall entry
# it registers, a real use of the installed gearhoard-cli.exe (prepare, add, install: a save that
# keeps a roster in data\history), an install over an older version, then the silent uninstall
# that "Apps" runs: our files are gone, every other file of the folder is byte for byte what the
# use left, and the entries are gone. A silent install into a folder without Gorvath.exe fails
# with exit code 2 and writes nothing.
#
#   tests/windows/setup-under-wine.sh WINDOWS-BUILD NATIVE-BUILD
#
# Uses the Wine prefix in WINEPREFIX (scripts/windows-test.sh's); without one, makes its own.
# NATIVE-BUILD is a Linux build with make-demo-folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
windows_build=$(cd "$1" && pwd)
native_build=$(cd "$2" && pwd)
wine_run=$root/cmake/toolchains/wine-run.sh
cmake --build "$native_build" --target make-demo-folder >/dev/null
cmake --build "$windows_build" --target setup >/dev/null
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$windows_build/CMakeCache.txt")
setup=$windows_build/brakmoor2-$version-setup.exe
staged=$windows_build/setup-files
started=$SECONDS

fail() {
    [ -s "${work:-}/wine.log" ] && tail -20 "$work/wine.log" >&2
    echo "setup-under-wine: $*" >&2
    exit 1
}

work=$(mktemp -d)
own_prefix=
made_game=
cleanup() {
    [ -n "$made_game" ] && rm -rf "$made_game"
    [ -n "$own_prefix" ] && wineserver -k >/dev/null 2>&1
    rm -rf "$work"
}
trap cleanup EXIT
if [ -z "${WINEPREFIX:-}" ]; then
    . "$root/scripts/lib/wine-prefix.sh" "$work/prefix"
    own_prefix=1
fi
export LC_ALL=C.UTF-8
# Wine's own notes (a volume without a label, for one) go to a log, shown when a check fails.
wine() {
    "$wine_run" "$@" </dev/null 2>>"$work/wine.log"
}

key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Brakmoor 2'
game_dos='C:\Games\Brakmoor 2'
game=$WINEPREFIX/drive_c/Games/Brakmoor\ 2
[ ! -e "$game" ] || fail "the prefix already holds $game_dos"
made_game=$game
ours=("Brakmoor 2.exe" "Gearhoard.exe" "gearhoard-cli.exe" "Brakmoor 2 read me.txt"
    "Uninstall Brakmoor 2.exe")
menu_folder() {
    find "$WINEPREFIX/drive_c/users" -path '*/Start Menu/Programs/Brakmoor 2' -print -quit
}
registered() {
    wine reg query "HKCU\\$key" >/dev/null 2>&1 || wine reg query "HKLM\\$key" >/dev/null 2>&1
}
# Every file of the game folder, with its hash, but ours.
listing() {
    (cd "$game" && find . -type f -print0 | LC_ALL=C sort -z | xargs -0 sha256sum) |
        grep -vF -e "./${ours[0]}" -e "./${ours[1]}" -e "./${ours[2]}" -e "./${ours[3]}" \
            -e "./${ours[4]}" || true
}
registered && fail "the prefix already has an uninstall entry"

# A folder without the game: refused, silently, with nothing written there or registered.
mkdir "$work/no-game"
status=0
wine "$setup" /S "/D=$(winepath -w "$work/no-game")" || status=$?
[ "$status" -eq 2 ] || fail "a silent install into a folder without Gorvath.exe exited $status, not 2"
[ -z "$(ls -A "$work/no-game")" ] || fail "the refused install wrote $(ls -A "$work/no-game")"
registered && fail "the refused install registered an uninstaller"
[ -z "$(menu_folder)" ] || fail "the refused install made Start-menu entries"

# The install, started from outside any game folder: the setup finds the game under C:\Games.
mkdir -p "$(dirname "$game")"
"$native_build/tools/demo/make-demo-folder" "$game" >/dev/null 2>&1
listing >"$work/before"
(cd "$work" && wine "$setup" /S) || fail "the silent install failed ($?)"
for file in "${ours[@]}"; do
    [ -f "$game/$file" ] || fail "the install left no $file in the game folder"
done
for file in "${ours[@]:0:4}"; do
    cmp -s "$staged/$file" "$game/$file" || fail "$file in the game folder is not the setup's"
done
listing | diff "$work/before" - >&2 || fail "the install changed files that are not its own"

menu=$(menu_folder)
[ -n "$menu" ] || fail "no Start-menu folder Brakmoor 2"
for link in "Brakmoor 2.lnk" "Gearhoard.lnk"; do
    [ -f "$menu/$link" ] || fail "no Start-menu entry $link"
    # The target and the working folder, as the link keeps them (UTF-16 or ANSI).
    strings -a -el "$menu/$link" >"$work/link.txt"
    strings -a "$menu/$link" >>"$work/link.txt"
    grep -qixF "$game_dos" "$work/link.txt" || fail "$link does not start in $game_dos"
done
grep -qiF "$game_dos\\Brakmoor 2.exe" <(strings -a -el "$menu/Brakmoor 2.lnk"; strings -a "$menu/Brakmoor 2.lnk") ||
    fail "Brakmoor 2.lnk does not start the launcher"
grep -qiF "$game_dos\\Gearhoard.exe" <(strings -a -el "$menu/Gearhoard.lnk"; strings -a "$menu/Gearhoard.lnk") ||
    fail "Gearhoard.lnk does not start the car installer"

# The uninstall entry, per user: the demo folder is writable without administrator rights.
wine reg query "HKCU\\$key" | tr -d '\r' >"$work/key.txt" || fail "no uninstall entry in HKCU"
value() {
    sed -n "s/^ *$1 *REG_[A-Z_]* *//p" "$work/key.txt"
}
publisher=$(sed -n 's/.*kOrganization = "\([^"]*\)".*/\1/p' "$root/installer/ui/AppInfo.h")
[ "$(value DisplayName)" = "Brakmoor 2" ] || fail "DisplayName is \"$(value DisplayName)\""
[ "$(value DisplayVersion)" = "$version" ] || fail "DisplayVersion is \"$(value DisplayVersion)\""
[ "$(value Publisher)" = "$publisher" ] || fail "Publisher is \"$(value Publisher)\""
[ "$(value InstallLocation)" = "$game_dos" ] || fail "InstallLocation is \"$(value InstallLocation)\""
[ "$(value UninstallString)" = "\"$game_dos\\Uninstall Brakmoor 2.exe\"" ] ||
    fail "UninstallString is $(value UninstallString)"
quiet=$(value QuietUninstallString)
[ "$quiet" = "\"$game_dos\\Uninstall Brakmoor 2.exe\" /S" ] || fail "QuietUninstallString is $quiet"

# A real use with the installed program: first use, a downloaded car added and installed.
cli() {
    (cd "$game" && "$wine_run" "./gearhoard-cli.exe" "$@" </dev/null) >"$work/cli.log" 2>&1 || {
        cat "$work/cli.log" >&2
        fail "gearhoard-cli $* failed"
    }
}
printf '%s\r\n' "Ines Falk" "27" "Vantor Kestrel" "9" "18000" "yes" "KESTREL.PIX" \
    "Engine: 2.2 litre six" "Top speed: 188 km/h" "Weight: 1090 kg" "Light and late to brake." \
    >"$work/Kestrel.c2c"
cli prepare
cli add "$(winepath -w "$work/Kestrel.c2c")"
cli install "Vantor Kestrel"
[ -n "$(ls -A "$game/data/history" 2>/dev/null)" ] || fail "the save kept no roster in data\\history"
[ -f "$game/data/OPPONENT.OLD" ] || fail "the first use kept no data\\OPPONENT.OLD"
listing >"$work/used"

# Over an older version: our programs are replaced, nothing else changes.
printf 'older' >>"$game/Gearhoard.exe"
wine "$setup" /S "/D=$game_dos" || fail "the install over an older version failed ($?)"
cmp -s "$staged/Gearhoard.exe" "$game/Gearhoard.exe" || fail "the install kept the older Gearhoard.exe"
listing | diff "$work/used" - >&2 || fail "the install over an older version changed other files"

# The uninstall as "Apps" runs it: the uninstaller copies itself away and returns at once, so
# wait for it to finish (the entry is the last it removes).
uninstall_quietly() {
    local folder=$1 quiet uninstaller
    quiet=$(wine reg query "HKCU\\$key" /v QuietUninstallString | tr -d '\r' |
        sed -n 's/^ *QuietUninstallString *REG_SZ *//p')
    uninstaller=${quiet#\"}
    uninstaller=${uninstaller%%\"*}
    wine "$uninstaller" "${quiet##*\" }" || fail "the uninstaller failed ($?)"
    for _ in $(seq 600); do
        [ ! -e "$folder/Uninstall Brakmoor 2.exe" ] && ! registered && break
        sleep 0.1
    done
}
uninstall_quietly "$game"
for file in "${ours[@]}"; do
    [ ! -e "$game/$file" ] || fail "the uninstall left $file"
done
listing | diff "$work/used" - >&2 || fail "the uninstall changed files that are not its own"
registered && fail "the uninstall left the uninstall entry"
[ -z "$(find "$menu" -mindepth 1 2>/dev/null)" ] || fail "the uninstall left Start-menu entries"
[ ! -e "$menu" ] || fail "the uninstall left the Start-menu folder"

# /D= names the folder, quoted as callers quote a name with a space, though a game lies under
# C:\Games.
other=$work/other\ game
"$native_build/tools/demo/make-demo-folder" "$other" >/dev/null 2>&1
(cd "$work" && wine "$setup" /S "/D=$(winepath -w "$other")") || fail "the install with /D= failed ($?)"
[ -f "$other/gearhoard-cli.exe" ] || fail "the setup did not take the folder /D= names"
[ ! -e "$game/gearhoard-cli.exe" ] || fail "the setup took C:\\Games over the folder /D= names"
uninstall_quietly "$other"
[ ! -e "$other/gearhoard-cli.exe" ] || fail "the uninstall from the other folder left gearhoard-cli.exe"

# Started from a game folder, the setup takes that one; run in place (_?=, which takes a folder
# only unquoted), the uninstaller returns once it is done.
exedir=$work/exedir
"$native_build/tools/demo/make-demo-folder" "$exedir" >/dev/null 2>&1
cp "$setup" "$exedir/setup.exe"
(cd "$work" && wine "$exedir/setup.exe" /S) || fail "the install from a game folder failed ($?)"
[ -f "$exedir/gearhoard-cli.exe" ] || fail "the setup did not take the folder it was started from"
[ ! -e "$game/gearhoard-cli.exe" ] || fail "the setup took C:\\Games over the folder it was started from"
wine "$exedir/Uninstall Brakmoor 2.exe" /S "_?=$(winepath -w "$exedir")" ||
    fail "the uninstall in place failed ($?)"
[ ! -e "$exedir/gearhoard-cli.exe" ] || fail "the uninstall in place left gearhoard-cli.exe"
registered && fail "the uninstall in place left the uninstall entry"

echo "setup-under-wine: install, use, update and uninstall keep the game folder's $(wc -l <"$work/used") other files ($((SECONDS - started)) s)"
