#!/usr/bin/env bash
# brakmoor2-setup with no folder, in a made-up home holding a Wine prefix of each kind players
# use: `--list` must name every game folder in them and nothing else, and the choosing must
# never wait for an answer no one can give.
#
#   tests/launcher/setup-finds-games.sh BRAKMOOR2-SETUP
set -euo pipefail
setup=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
home=$work/home

fail() {
    echo "setup-finds-games: $*" >&2
    exit 1
}

prefix() {
    mkdir -p "$1/drive_c/windows"
    echo "WINE REGISTRY Version 2" >"$1/system.reg"
    echo "WINE REGISTRY Version 2" >"$1/user.reg"
}
# A game folder, its file names spelt as given.
game() {
    mkdir -p "$1"
    echo MZ >"$1/$2"
    mkdir -p "$(dirname "$1/$3")"
    echo "roster" >"$1/$3"
}

# ~/.wine, installed from a CD: upper case, data folder only.
prefix "$home/.wine"
game "$home/.wine/drive_c/Program Files (x86)/Hoard Works/Brakmoor 2" GORVATH.EXE DATA/Opponent.TXT
# $WINEPREFIX of the player's own.
prefix "$work/elsewhere/prefix"
game "$work/elsewhere/prefix/drive_c/Brakmoor" Gorvath.exe data.twt
# Lutris: a prefix outside ~/Games named in a game file, with a runner; one under ~/Games.
prefix "$work/lutris-prefix"
game "$work/lutris-prefix/drive_c/GOG Games/Brakmoor" gorvath.exe DATA.TWT
mkdir -p "$home/.local/share/lutris/games" "$home/.local/share/lutris/runners/wine/lutris-7.2/bin"
printf 'game:\n  exe: drive_c/GOG Games/Brakmoor/gorvath.exe\n  prefix: %s\nwine:\n  version: lutris-7.2\n' \
    "'$work/lutris-prefix'" >"$home/.local/share/lutris/games/brakmoor-1.yml"
# Another written from home with "~/", outside ~/Games, so only the game file leads to it.
prefix "$home/lutris/brakmoor"
game "$home/lutris/brakmoor/drive_c/Brakmoor" Gorvath.exe data.twt
printf 'game:\n  exe: drive_c/Brakmoor/Gorvath.exe\n  prefix: ~/lutris/brakmoor\n' \
    >"$home/.local/share/lutris/games/brakmoor-2.yml"
prefix "$home/Games/brakmoor-2"
game "$home/Games/brakmoor-2/drive_c/Games/Brakmoor" Gorvath.exe data.twt
# Bottles, as a package and as a Flatpak; the second bottle holds no game.
bottles=$home/.local/share/bottles/bottles
prefix "$bottles/Racing"
echo "Name: Racing" >"$bottles/Racing/bottle.yml"
game "$bottles/Racing/drive_c/Brakmoor" Gorvath.exe data/opponent.txt
prefix "$bottles/Empty"
echo "Name: Empty" >"$bottles/Empty/bottle.yml"
flatpak_bottle=$home/.var/app/com.usebottles.bottles/data/bottles/bottles/Flat
prefix "$flatpak_bottle"
game "$flatpak_bottle/drive_c/Brakmoor" Gorvath.exe data.twt
# Steam: the default library and one more listed in libraryfolders.vdf.
steam=$home/.local/share/Steam
prefix "$steam/steamapps/compatdata/4000/pfx"
game "$steam/steamapps/compatdata/4000/pfx/drive_c/Brakmoor" Gorvath.exe data.twt
mkdir -p "$home/.steam"
ln -s "$steam" "$home/.steam/steam"
library=$work/SteamLibrary
printf '"libraryfolders"\n{\n\t"0"\n\t{\n\t\t"path"\t\t"%s"\n\t}\n\t"1"\n\t{\n\t\t"path"\t\t"%s"\n\t}\n}\n' \
    "$steam" "$library" >"$steam/steamapps/libraryfolders.vdf"
prefix "$library/steamapps/compatdata/4001/pfx"
game "$library/steamapps/compatdata/4001/pfx/drive_c/Brakmoor" Gorvath.exe data.twt

# As deep as the manual promises: four folders below drive_c.
game "$home/.wine/drive_c/a/b/c/Deepest" Gorvath.exe data.twt

# Not games: no roster beside the program; one folder deeper; a drive_c that is no prefix.
mkdir -p "$home/.wine/drive_c/Other"
echo MZ >"$home/.wine/drive_c/Other/Gorvath.exe"
game "$home/.wine/drive_c/a/b/c/d/Brakmoor" Gorvath.exe data.twt
mkdir -p "$home/Games/not-a-prefix"
game "$home/Games/not-a-prefix/drive_c/Brakmoor" Gorvath.exe data.twt

expected=$(sort <<LIST
$home/.wine/drive_c/Program Files (x86)/Hoard Works/Brakmoor 2
$work/elsewhere/prefix/drive_c/Brakmoor
$home/.wine/drive_c/a/b/c/Deepest
$work/lutris-prefix/drive_c/GOG Games/Brakmoor
$home/lutris/brakmoor/drive_c/Brakmoor
$home/Games/brakmoor-2/drive_c/Games/Brakmoor
$bottles/Racing/drive_c/Brakmoor
$flatpak_bottle/drive_c/Brakmoor
$steam/steamapps/compatdata/4000/pfx/drive_c/Brakmoor
$library/steamapps/compatdata/4001/pfx/drive_c/Brakmoor
LIST
)
listed=$(HOME=$home WINEPREFIX=$work/elsewhere/prefix sh "$setup" --list </dev/null | sort)
[ "$listed" = "$expected" ] || fail "--list printed:
$listed
and not:
$expected"
[ ! -e "$home/.local/share/applications" ] || fail "--list wrote a menu entry"

# Several found, no terminal: it says what to do and ends, without waiting.
status=0
message=$(HOME=$home timeout 10 sh "$setup" </dev/null 2>&1 >/dev/null) || status=$?
[ "$status" = 2 ] || fail "with several found and no terminal it ended with $status"
grep -q "give the folder" <<<"$message" || fail "with several found it said: $message"
# --yes sets up only a game that was the one found: with several it picks none.
status=0
message=$(HOME=$home timeout 10 sh "$setup" --yes </dev/null 2>&1 >/dev/null) || status=$?
[ "$status" = 2 ] || fail "with several found and --yes it ended with $status"
grep -q "give the folder" <<<"$message" || fail "with several found and --yes it said: $message"
[ ! -e "$home/.local/share/applications" ] || fail "with several found and --yes it wrote a menu entry"

# One found and --yes: it is set up, and the menu entry starts the launcher there.
alone=$work/alone
prefix "$alone/.wine"
game "$alone/.wine/drive_c/Brakmoor" Gorvath.exe data.twt
out=$(HOME=$alone timeout 10 sh "$setup" </dev/null 2>&1) && fail "one found, no --yes: it set it up"
grep -q -- "--yes" <<<"$out" || fail "one found, no --yes: it said: $out"
out=$(HOME=$alone timeout 10 sh "$setup" --yes </dev/null) || fail "--yes failed: $out"
grep -qF "in the Wine prefix $alone/.wine" <<<"$out" || fail "it did not name the prefix: $out"
grep -qxF "Path=$alone/.wine/drive_c/Brakmoor" "$alone/.local/share/applications/brakmoor2.desktop" ||
    fail "the menu entry does not start the launcher in the game folder"

# None found: it says where it looked and how to give the folder.
mkdir -p "$work/empty"
status=0
message=$(HOME=$work/empty timeout 10 sh "$setup" --yes </dev/null 2>&1) || status=$?
[ "$status" = 1 ] || fail "with none found it ended with $status"
grep -q "Bottles" <<<"$message" && grep -q 'brakmoor2-setup "/path/to/your game folder"' <<<"$message" ||
    fail "with none found it said: $message"
echo "setup-finds-games: every game folder found, in every kind of prefix"
