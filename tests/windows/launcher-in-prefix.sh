#!/usr/bin/env bash
# The Linux launcher on a game folder inside a real Wine prefix (as wineboot makes it): its
# "Glidewrapper" and "Direct 3D" start a stand-in Gorvath.exe in that prefix, from the game
# folder and with the label's parameters; and a WINEPREFIX the player set is kept.
#
#   tests/windows/launcher-in-prefix.sh WINDOWS-BUILD NATIVE-BUILD
#
# WINDOWS-BUILD must hold tools/standin/standin.exe; in NATIVE-BUILD, a Linux build with the Qt
# launcher, launcher-clicks is built.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
standin=$(cd "$1" && pwd)/tools/standin/standin.exe
native_build=$(cd "$2" && pwd)
cmake --build "$native_build" --target launcher-clicks >/dev/null
clicks=$native_build/tests/launcher/launcher-clicks
started=$SECONDS

fail() {
    echo "launcher-in-prefix: $*" >&2
    exit 1
}

work=$(mktemp -d)
prefixes=()
cleanup() {
    for prefix in "${prefixes[@]}"; do
        WINEPREFIX=$prefix wineserver -k >/dev/null 2>&1 || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

# A home of its own: nothing the machine's ~/.wine holds counts, and a start in the default
# prefix would make a new one there (which is checked).
home=$work/home
. "$root/scripts/lib/wine-prefix.sh" "$home/Games/brakmoor"
game_prefix=$WINEPREFIX
prefixes+=("$game_prefix")
gh_wine_prefix "$work/players-prefix"
players_prefix=$WINEPREFIX
prefixes+=("$players_prefix")
unset WINEPREFIX
prefixes+=("$home/.wine")

game="$game_prefix/drive_c/Games/Brakmoor 2"
mkdir -p "$game"
cp "$standin" "$game/Gorvath.exe"
calls=$game/standin-calls.txt
recorded_prefixes=$game/standin-wineprefix.txt

# Clicks the labels with the environment given and waits for every call to be recorded.
click() {
    local count=$1
    shift
    rm -f "$calls" "$recorded_prefixes"
    (cd "$game" && env HOME="$home" QT_QPA_PLATFORM=offscreen "$@" 2>"$work/clicks.log") ||
        fail "launcher-clicks failed"
    for _ in $(seq 600); do
        [ "$(wc -l 2>/dev/null <"$calls" || echo 0)" -ge "$count" ] && return 0
        sleep 0.1
    done
    fail "the stand-in recorded no call in 60 s:
$(cat "$calls" 2>/dev/null)"
}
expect() {
    local file=$1 wanted=$2
    local recorded
    recorded=$(sort "$file" | tr -d '\r')
    [ "$recorded" = "$wanted" ] || fail "recorded in ${file##*/}:
$recorded
and not:
$wanted"
}

click 2 "$clicks" Label2 Label3
expect "$calls" "Gorvath.exe	C:\\Games\\Brakmoor 2	
Gorvath.exe	C:\\Games\\Brakmoor 2	-d3d"
expect "$recorded_prefixes" "Gorvath.exe	$game_prefix
Gorvath.exe	$game_prefix"
[ ! -e "$home/.wine" ] || fail "a program started in the default prefix"

click 1 WINEPREFIX="$players_prefix" "$clicks" Label2
game_there=$(WINEPREFIX=$players_prefix winepath -w "$game" 2>/dev/null)
expect "$calls" "Gorvath.exe	$game_there	"
expect "$recorded_prefixes" "Gorvath.exe	$players_prefix"

echo "launcher-in-prefix: both labels started the game in its prefix, and the player's WINEPREFIX was kept, in $((SECONDS - started)) s"
