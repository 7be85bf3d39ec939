#!/usr/bin/env bash
# Gearhoard.exe and "Brakmoor 2.exe" under Wine on a screen of 144 dots per inch, against the same
# at 96. The dialog: its font grows, so every control stands where its dialog units put it with the
# measured base units of that font (within 2 pixels of rounding), at 1.5 times its 96-dpi place
# across, and every caption fits its control. The launcher: its window is 1.5 times its size, the
# desktop shows exactly where its scaled artwork is black, and its labels answer the pointer
# where they are drawn ("Install Cars" turns dark under it, "X" ends the launcher).
#
#   tests/windows/dpi-under-wine.sh WINDOWS-BUILD NATIVE-BUILD [SCREENSHOT-FOLDER]
#
# WINDOWS-BUILD must hold both programs and window-driver.exe; NATIVE-BUILD, a Linux build, the
# demo folder maker and the screenshot tools. Wine takes the screen's dots per inch from the
# prefix's registry (HKCU\Control Panel\Desktop, LogPixels), not from the X server, so each run
# has a prefix of its own: the other Wine tests keep 96.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
windows_build=$(cd "$1" && pwd)
native_build=$(cd "$2" && pwd)
keep=${3:-}
gearhoard_exe=$windows_build/installer/ui/win32/Gearhoard.exe
launcher_exe=$windows_build/launcher/win32/Brakmoor\ 2.exe
driver_exe=$windows_build/tests/windows/window-driver.exe
demo_maker=$native_build/tools/demo/make-demo-folder
check=$native_build/tools/screenshots/launcher-shot-check
grab=$native_build/tools/screenshots/grab-screen
wine=/usr/lib/wine/wine64
desktop='#ff00ff'
cmake --build "$native_build" --target make-demo-folder grab-screen launcher-shot-check >/dev/null
started=$SECONDS

work=$(mktemp -d)
xvfb=
pid=
cleanup() {
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
    if [ -n "${WINEPREFIX:-}" ]; then wineserver -k >/dev/null 2>&1 || true; fi
    if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "dpi-under-wine: $*" >&2
    exit 1
}
driver() { "$wine" "$driver_exe" "$@" 2>/dev/null | tr -d '\r'; }
shot() {
    sleep 0.4
    "$grab" "$work/$1.png" 2>/dev/null
    if [ -n "$keep" ]; then
        mkdir -p "$keep"
        cp "$work/$1.png" "$keep/$1.png"
    fi
}

. "$root/scripts/lib/xvfb-display.sh"
gh_start_display "$work"
"$demo_maker" "$work/demo" >/dev/null

# A prefix of its own whose screen has $1 dots per inch, with its server running.
use_prefix() {
    [ -n "${WINEPREFIX:-}" ] && wineserver -k >/dev/null 2>&1
    . "$root/scripts/lib/wine-prefix.sh" "$work/prefix-$1"
    "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f \
        >/dev/null 2>&1
    wineserver -w
    local seen
    seen=$(driver dpi)
    [ "$seen" = "$1" ] || fail "the prefix for $1 dpi gives a screen of $seen dpi"
}

# The dialog's layout at $1 dpi into $work/layout-$1 ("client", "units", then one control a
# line: ID CLASS LEFT TOP WIDTH HEIGHT TEXT-WIDTH).
dialog_at() {
    use_prefix "$1"
    cp -a "$work/demo" "$work/game-$1"
    (cd "$work/game-$1" && exec "$wine" "$gearhoard_exe" >/dev/null 2>&1) &
    pid=$!
    driver wait 30 Gearhoard 1000 || fail "the dialog did not show at $1 dpi"
    sleep 0.5
    driver layout Gearhoard 1000 >"$work/layout-$1"
    grep -q '^units ' "$work/layout-$1" || fail "no layout of the dialog at $1 dpi"
    # No caption cut: each text is as wide as the control that shows it, at most.
    awk -v dpi="$1" 'NF == 7 && $7 > $5 {
            print "control " $1 " (" $2 ") is " $5 " wide, its caption " $7 " at " dpi " dpi"
            bad = 1
        }
        END { exit bad }' "$work/layout-$1" >&2 || fail "a caption does not fit at $1 dpi"
    driver texts Gearhoard 1000 | grep ' cut ' >&2 && fail "a button's caption is cut at $1 dpi"
    shot "dialog-$1dpi"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    pid=
}

dialog_at 96
dialog_at 144
read -r _ x96 y96 < <(grep '^units ' "$work/layout-96")
read -r _ x144 y144 < <(grep '^units ' "$work/layout-144")
# The font itself must have grown by half (to a pixel of its metrics), or nothing scaled.
for pair in "$x96 $x144" "$y96 $y144"; do
    read -r small large <<<"$pair"
    [ $((3 * small - 2 * large)) -le 2 ] && [ $((2 * large - 3 * small)) -le 2 ] ||
        fail "the dialog's base units are ${x96}x$y96 at 96 dpi and ${x144}x$y144 at 144"
done
# Each control where its dialog units put it: the units recovered from its 96-dpi pixels (one
# dialog unit is more than a pixel there), laid out again with the 144-dpi base units.
paste -d ' ' <(grep -v '^units ' "$work/layout-96") <(grep -v '^units ' "$work/layout-144") |
    awk -v x96="$x96" -v y96="$y96" -v x144="$x144" -v y144="$y144" '
    function round(v) { return v < 0 ? -int(-v + 0.5) : int(v + 0.5) }
    function at144(px, base96, base144, divisor) {
        return round(round(px * divisor / base96) * base144 / divisor)
    }
    function compare(what, px96, px144, base96, base144, divisor,    expected) {
        expected = at144(px96, base96, base144, divisor)
        if (px144 - expected > 2 || expected - px144 > 2) {
            printf "%s: %d at 96 dpi, %d at 144, not %d\n", what, px96, px144, expected
            bad = 1
        }
    }
    $1 == "client" {
        compare("client width", $2, $5, x96, x144, 4)
        compare("client height", $3, $6, y96, y144, 8)
        printf "client: %dx%d at 96 dpi, %dx%d at 144\n", $2, $3, $5, $6
        next
    }
    {
        if ($1 != $8) { print "the controls come in another order at 144 dpi"; bad = 1; exit }
        name = $1 " " $2
        compare(name " left", $3, $10, x96, x144, 4)
        compare(name " top", $4, $11, y96, y144, 8)
        compare(name " width", $5, $12, x96, x144, 4)
        compare(name " height", $6, $13, y96, y144, 8)
        # Across, the base units grow by exactly half: so does every place.
        if (x144 * 2 == x96 * 3 && ($10 - 1.5 * $3 > 2 || 1.5 * $3 - $10 > 2)) {
            printf "%s: left %d at 96 dpi, %d at 144\n", name, $3, $10
            bad = 1
        }
        printf "  %-14s %4d,%4d %4dx%-4d   %4d,%4d %4dx%-4d\n", name, $3, $4, $5, $6, $10, $11, $12, $13
    }
    END { exit bad }' >"$work/compared" || {
    cat "$work/compared" >&2
    fail "the dialog's controls are not where their dialog units put them at 144 dpi"
}
echo "dpi-under-wine: dialog base units ${x96}x$y96 at 96 dpi, ${x144}x$y144 at 144; control, 96 dpi, 144 dpi:"
cat "$work/compared"

# The launcher at 144 dpi: one and a half times its design.
dpi=144
mkdir -p "$work/launcher"
cp "$launcher_exe" "$work/launcher/"
(cd "$work/launcher" && exec "$wine" "Brakmoor 2.exe" </dev/null >/dev/null 2>&1) &
pid=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Brakmoor 2 Launcher$' | head -n 1)
[ -n "$window" ] || fail "the launcher window did not appear"
xsetroot -solid "$desktop"
eval "$(xdotool getwindowgeometry --shell "$window")"
left=$X top=$Y
[ "$WIDTH" = 555 ] && [ "$HEIGHT" = 675 ] || fail "the launcher is ${WIDTH}x$HEIGHT, not 555x675"

declare -A label_x label_y
while IFS=$'\t' read -r name x y w _ _; do
    label_x[$name]=$((x + w - 4))
    label_y[$name]=$((y + 9))
done < <("$check" labels "$dpi")
point() { xdotool mousemove --window "$window" "${label_x[$1]}" "${label_y[$1]}"; }

xdotool mousemove --window "$window" 150 300
shot launcher-144dpi
"$check" shape "$work/launcher-144dpi.png" "$root/launcher/artwork/launcher.png" "$left" "$top" \
    "$desktop" "$dpi" || fail "the launcher does not have the shape of its scaled artwork"
point Label4
shot launcher-144dpi-hover
"$check" darker "$work/launcher-144dpi.png" "$work/launcher-144dpi-hover.png" "$left" "$top" \
    Label4 "$dpi" >/dev/null || fail "\"Install Cars\" did not turn dark under the pointer at 144 dpi"
point Label1
xdotool click 1
for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "\"X\" did not end the launcher at 144 dpi"
pid=
echo "dpi-under-wine: launcher ${WIDTH}x$HEIGHT at 144 dpi, see-through where its artwork is black, labels answer where drawn"
echo "dpi-under-wine: checked in $((SECONDS - started)) s"
