#!/usr/bin/env bash
# "Brakmoor 2.exe" under Wine on a virtual display, driven with xdotool, in a game folder whose
# programs are stand-ins that record how they were started. Checks that the desktop shows through
# every pixel outside the window's shape, that a label turns dark under the pointer and back when
# it leaves, that each label starts its program with its parameters in the game folder, and that
# "X" ends the launcher. Labels are found from the form description's rectangles.
#
#   tests/windows/launcher-under-wine.sh WINDOWS-BUILD NATIVE-BUILD [SCREENSHOT-FOLDER]
#
# WINDOWS-BUILD must hold the launcher and tools/standin/standin.exe; in NATIVE-BUILD, a Linux
# build, the screenshot tools are built. With SCREENSHOT-FOLDER, the screenshots are kept there.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
windows_build=$(cd "$1" && pwd)
native_build=$(cd "$2" && pwd)
keep=${3:-}
check=$native_build/tools/screenshots/launcher-shot-check
grab=$native_build/tools/screenshots/grab-screen
launcher_exe=$windows_build/launcher/win32/Brakmoor\ 2.exe
desktop='#ff00ff'
cmake --build "$native_build" --target grab-screen launcher-shot-check >/dev/null
started=$SECONDS

fail() {
    echo "launcher-under-wine: $*" >&2
    exit 1
}

work=$(mktemp -d)
xvfb=
launcher=
cleanup() {
    if [ -n "$launcher" ]; then kill "$launcher" 2>/dev/null || true; fi
    if [ -n "${WINEPREFIX:-}" ]; then wineserver -k >/dev/null 2>&1 || true; fi
    if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

# A prefix and a display of its own, so nothing started earlier holds another display.
. "$root/scripts/lib/wine-prefix.sh" "$work/prefix"
. "$root/scripts/lib/xvfb-display.sh"
gh_start_display "$work"

game=$work/game
mkdir -p "$game"
cp "$launcher_exe" "$game/"
for program in Gorvath.exe Gearhoard.exe Trackhoard.exe; do
    cp "$windows_build/tools/standin/standin.exe" "$game/$program"
done
game_windows=$(winepath -w "$game")

cd "$game"
/usr/lib/wine/wine64 "Brakmoor 2.exe" </dev/null >/dev/null 2>&1 &
launcher=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Brakmoor 2 Launcher$' | head -n 1)
[ -n "$window" ] || fail "the launcher window did not appear"
# Wine turns the root black when it starts: the desktop colour is set once the window is up.
xsetroot -solid "$desktop"
eval "$(xdotool getwindowgeometry --shell "$window")"
left=$X top=$Y
[ "$WIDTH" = 370 ] && [ "$HEIGHT" = 450 ] || fail "the window is ${WIDTH}x$HEIGHT, not 370x450"

shot() {
    sleep 0.4
    "$grab" "$work/$1.png" 2>/dev/null
}
# The point a label surely covers: just inside its right edge, where its text ends.
declare -A label_x label_y label_program label_parameters
while IFS=$'\t' read -r name x y w h program parameters; do
    label_x[$name]=$((x + w - 3))
    label_y[$name]=$((y + 6))
    label_program[$name]=$program
    label_parameters[$name]=$parameters
done < <("$check" labels)
point() {
    xdotool mousemove --window "$window" "${label_x[$1]}" "${label_y[$1]}"
}

xdotool mousemove --window "$window" 100 200
shot plain
"$check" shape "$work/plain.png" "$root/launcher/artwork/launcher.png" "$left" "$top" "$desktop" ||
    fail "the window does not have the shape of its artwork"

point Label4
shot hover
"$check" darker "$work/plain.png" "$work/hover.png" "$left" "$top" Label4 ||
    fail "\"Install Cars\" did not turn dark under the pointer"
xdotool mousemove --window "$window" 100 200
shot left
"$check" same "$work/plain.png" "$work/left.png" "$left" "$top" Label4 ||
    fail "\"Install Cars\" did not turn back when the pointer left"
if [ -n "$keep" ]; then
    mkdir -p "$keep"
    cp "$work/plain.png" "$keep/launcher-wine.png"
    cp "$work/hover.png" "$keep/launcher-wine-hover.png"
fi

calls=$game/standin-calls.txt
expected=()
for name in Label2 Label3 Label4 Label5; do
    point "$name"
    xdotool click 1
    expected+=("${label_program[$name]}"$'\t'"$game_windows"$'\t'"${label_parameters[$name]}")
    for _ in $(seq 100); do
        [ "$(wc -l 2>/dev/null <"$calls" || echo 0)" -ge ${#expected[@]} ] && break
        sleep 0.1
    done
    recorded=$(cat "$calls" 2>/dev/null || true)
    wanted=$(printf '%s\n' "${expected[@]}")
    [ "$recorded" = "$wanted" ] || fail "after clicking $name the stand-ins recorded:
$recorded
and not:
$wanted"
    kill -0 "$launcher" 2>/dev/null || fail "the launcher ended after clicking $name"
done

point Label1
xdotool click 1
for _ in $(seq 100); do
    kill -0 "$launcher" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$launcher" 2>/dev/null && fail "\"X\" did not end the launcher"
wait "$launcher" || fail "the launcher ended with status $?"
launcher=
[ "$(wc -l <"$calls")" -eq 4 ] || fail "\"X\" started a program"

echo "launcher-under-wine: shape, highlight, four program starts and \"X\" checked in $((SECONDS - started)) s"
