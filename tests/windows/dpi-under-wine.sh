#!/usr/bin/env bash
# Gearhoard.exe and "Brakmoor 2.exe" under Wine on a screen of 144 dots per inch, against the same
# at 96. The dialog: its font grows, so every control stands where its dialog units put it with the
# measured base units of that font (within 2 pixels of rounding), at 1.5 times its 96-dpi place
# across, and every caption fits its control. With "Show pictures" on, each preview frame shows its
# car's picture at 1.5 times its size at 144 (288 x 192 against 192 x 128), scaled smoothly, and
# at 96 the very pixels of the decoded picture, and the whole window and both pictures fit a
# 1366x768 screen less a taskbar at 96 (1366x700) and a 1920x1080 one at 144. The launcher: its window is 1.5 times its size, the
# desktop shows exactly where its scaled artwork is black, and its labels answer the pointer
# where they are drawn ("Install Cars" turns dark under it, "X" ends the launcher).
#
# Wine never moves a window to a screen of other dots per inch, so that is played: both programs,
# started at 96, are sent what the system sends then (WM_DPICHANGED, 144, a suggested rectangle
# half as large again). The dialog must take the rectangle, its controls 1.5 times their places,
# its lists' rows taller (their font grew) and its pictures drawn anew at 144; the launcher must
# pass the same checks as when started at 144.
#
#   tests/windows/dpi-under-wine.sh WINDOWS-BUILD NATIVE-BUILD [SCREENSHOT-FOLDER]
#
# WINDOWS-BUILD must hold both programs and window-driver.exe; NATIVE-BUILD, a Linux build, the
# demo folder maker, gearhoard-cli and the screenshot tools. Wine takes the screen's dots per inch from the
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
picture_check=$native_build/tools/screenshots/picture-shot-check
grab=$native_build/tools/screenshots/grab-screen
wine=/usr/lib/wine/wine64
desktop='#ff00ff'
cmake --build "$native_build" --target make-demo-folder grab-screen launcher-shot-check \
    picture-shot-check gearhoard-cli >/dev/null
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
# Taller than any screen the dialog must fit (check_fits): one too high still shows whole.
gh_start_display "$work" 1024x1600x24
"$demo_maker" "$work/demo" >/dev/null
# The pictures of the demo's first available and first installed car, as decoded on Linux.
declare -A picture_of=([1018]=ARDEN [1017]=FALCON)
for frame in "${!picture_of[@]}"; do
    "$native_build/installer/cli/gearhoard-cli" -C "$work/demo" preview "${picture_of[$frame]}" \
        -o "$work/picture-$frame.png" >/dev/null
done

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

# "Show pictures" on, and the first car of each list chosen.
show_pictures() {
    driver menu Gearhoard 1000 64 || fail "\"Show pictures\" could not be chosen"
    sleep 0.3
    local list x y
    for list in 1000 1001; do
        read -r x y < <(driver point Gearhoard "$list" 0) || fail "no first row in list $list"
        xdotool mousemove "$x" "$y" click 1
    done
}

# Each frame shows its car's picture as scaled for $1 dpi and nothing around it ($2 names the
# shot); the size drawn of each goes into $work/drawn-$2.
check_pictures() {
    shot "pictures-$2"
    local frame left top
    : >"$work/drawn-$2"
    for frame in 1018 1017; do
        read -r left top _ < <(driver place Gearhoard "$frame") || fail "no frame $frame"
        "$picture_check" "$work/pictures-$2.png" "$left" "$top" "$work/picture-$frame.png" "$1" \
            >>"$work/drawn-$2" || fail "frame $frame does not show its picture as scaled ($2)"
    done
}

# With its pictures shown, the whole dialog, frame included, and both pictures fit the screen that
# $1 names, were the dialog at its top left: 1366x700 (a 1366x768 screen less room for a taskbar)
# or 1920x1080. The virtual screen is taller, so that a dialog too high still shows whole in a shot.
check_fits() {
    local width=${1%x*} height=${1#*x} frame left top w h
    eval "$(xdotool getwindowgeometry --shell "$(xdotool search --onlyvisible --name '^Gearhoard$' | head -n 1)")"
    [ "$WIDTH" -le "$width" ] && [ "$HEIGHT" -le "$height" ] ||
        fail "with its pictures the dialog is ${WIDTH}x$HEIGHT, more than a $1 screen ($2)"
    for frame in 1018 1017; do
        read -r left top w h < <(driver place Gearhoard "$frame") || fail "no frame $frame"
        [ "$left" -ge "$X" ] && [ "$top" -ge "$Y" ] && [ $((left + w)) -le $((X + WIDTH)) ] &&
            [ $((top + h)) -le $((Y + HEIGHT)) ] ||
            fail "frame $frame (${w}x$h at $left,$top) is not inside the dialog ($2)"
    done
    echo "dpi-under-wine: with its pictures the dialog is ${WIDTH}x$HEIGHT ($2), both pictures inside, within $1"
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
    awk -v dpi="$1" 'NF == 8 && $7 > $5 {
            print "control " $1 " (" $2 ") is " $5 " wide, its caption " $7 " at " dpi " dpi"
            bad = 1
        }
        END { exit bad }' "$work/layout-$1" >&2 || fail "a caption does not fit at $1 dpi"
    driver texts Gearhoard 1000 | grep ' cut ' >&2 && fail "a button's caption is cut at $1 dpi"
    shot "dialog-$1dpi"
    show_pictures
    check_pictures "$1" "$1dpi"
    if [ "$1" = 96 ]; then
        check_fits 1366x700 "$1dpi"
    else
        check_fits 1920x1080 "$1dpi"
    fi
    if [ "$1" = 96 ]; then
        local suggested
        suggested=$(driver dpi-changed Gearhoard 96 144) || fail "the dialog could not be told"
        sleep 0.5
        shot dialog-96to144dpi
        check_pictures 144 96to144dpi
        check_fits 1920x1080 96to144dpi
        read -r _ _ want_width want_height <<<"$suggested"
        eval "$(xdotool getwindowgeometry --shell "$(xdotool search --onlyvisible --name '^Gearhoard$' | head -n 1)")"
        [ "$WIDTH $HEIGHT" = "$want_width $want_height" ] ||
            fail "the dialog is ${WIDTH}x$HEIGHT after the change, not the suggested ${want_width}x$want_height"
        # Hidden again after the move, the pictures leave the dialog laid out as its template at
        # 144 (compared below) and as high: half as high again as at 96, not its height there.
        driver menu Gearhoard 1000 64 || fail "\"Show pictures\" could not be chosen"
        sleep 0.3
        driver layout Gearhoard 1000 >"$work/layout-96to144"
        local before after
        read -r _ _ before < <(grep '^client ' "$work/layout-96")
        read -r _ _ after < <(grep '^client ' "$work/layout-96to144")
        [ $((2 * after - 3 * before)) -le 2 ] && [ $((3 * before - 2 * after)) -le 2 ] ||
            fail "without its pictures the dialog is $after high after the move, $before before"
    fi
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    pid=
}

# The launcher at $1 dpi as the window $2 shows it: one and a half times its design.
check_launcher() {
    local dpi=$1 window=$2 name=launcher-$3
    xsetroot -solid "$desktop"
    eval "$(xdotool getwindowgeometry --shell "$window")"
    local left=$X top=$Y
    [ "$WIDTH" = 555 ] && [ "$HEIGHT" = 675 ] ||
        fail "the launcher ($3) is ${WIDTH}x$HEIGHT, not 555x675"
    declare -A label_x label_y
    while IFS=$'\t' read -r label x y w _ _; do
        label_x[$label]=$((x + w - 4))
        label_y[$label]=$((y + 9))
    done < <("$check" labels "$dpi")

    xdotool mousemove --window "$window" 150 300
    shot "$name"
    "$check" shape "$work/$name.png" "$root/launcher/artwork/launcher.png" "$left" "$top" \
        "$desktop" "$dpi" || fail "the launcher ($3) does not have the shape of its scaled artwork"
    xdotool mousemove --window "$window" "${label_x[Label4]}" "${label_y[Label4]}"
    shot "$name-hover"
    "$check" darker "$work/$name.png" "$work/$name-hover.png" "$left" "$top" Label4 "$dpi" \
        >/dev/null || fail "\"Install Cars\" did not turn dark under the pointer ($3)"
    xdotool mousemove --window "$window" "${label_x[Label1]}" "${label_y[Label1]}" click 1
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "\"X\" did not end the launcher ($3)"
    pid=
    echo "dpi-under-wine: launcher ${WIDTH}x$HEIGHT ($3), see-through where its artwork is black, labels answer where drawn"
}

start_launcher() {
    rm -rf "$work/launcher"
    mkdir -p "$work/launcher"
    cp "$launcher_exe" "$work/launcher/"
    (cd "$work/launcher" && exec "$wine" "Brakmoor 2.exe" </dev/null >/dev/null 2>&1) &
    pid=$!
    window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Brakmoor 2 Launcher$' |
        head -n 1)
    [ -n "$window" ] || fail "the launcher window did not appear"
}

dialog_at 96
start_launcher
driver dpi-changed "Brakmoor 2 Launcher" 96 144 >/dev/null || fail "the launcher could not be told"
sleep 0.3
check_launcher 144 "$window" 96to144dpi
dialog_at 144
start_launcher
check_launcher 144 "$window" 144dpi
read -r _ x96 y96 < <(grep '^units ' "$work/layout-96")
read -r _ x144 y144 < <(grep '^units ' "$work/layout-144")
# The font itself must have grown by half (to a pixel of its metrics), or nothing scaled.
for pair in "$x96 $x144" "$y96 $y144"; do
    read -r small large <<<"$pair"
    [ $((3 * small - 2 * large)) -le 2 ] && [ $((2 * large - 3 * small)) -le 2 ] ||
        fail "the dialog's base units are ${x96}x$y96 at 96 dpi and ${x144}x$y144 at 144"
done
# Started at 144, each control stands where its dialog units put it: the units recovered from its
# 96-dpi pixels (one dialog unit is more than a pixel there), laid out again with the 144-dpi base
# units. Moved from 96 to 144, each control is 1.5 times its 96-dpi self and a list's rows are
# taller by about as much, as its font grew.
paste -d ' ' <(grep -v '^units ' "$work/layout-96") <(grep -v '^units ' "$work/layout-144") \
    <(grep -v '^units ' "$work/layout-96to144") |
    awk -v x96="$x96" -v y96="$y96" -v x144="$x144" -v y144="$y144" '
    function round(v) { return v < 0 ? -int(-v + 0.5) : int(v + 0.5) }
    function near(what, expected, px) {
        if (px - expected > 2 || expected - px > 2) {
            printf "%s: %d, not %d\n", what, px, expected
            bad = 1
        }
    }
    function units(what, px96, px144, base96, base144, divisor) {
        near(what " started at 144 dpi", round(round(px96 * divisor / base96) * base144 / divisor), px144)
    }
    $1 == "client" {
        units("client width", $2, $5, x96, x144, 4)
        units("client height", $3, $6, y96, y144, 8)
        printf "  %-14s %4s %4s %4dx%-4d  %4s %4s %4dx%-4d  %4s %4s %4dx%-4d\n", "client", "", "", $2, $3, "", "", $5, $6, "", "", $8, $9
        next
    }
    {
        if ($1 != $9 || $1 != $17) { print "the controls come in another order"; bad = 1; exit }
        name = $1 " " $2
        units(name " left", $3, $11, x96, x144, 4)
        units(name " top", $4, $12, y96, y144, 8)
        if ($1 == 1017 || $1 == 1018) {
            # A picture frame is as large as its picture at the screen'"'"'s dots per inch.
            if ($5 "x" $6 != "192x128" || $13 "x" $14 != "288x192" || $21 "x" $22 != "288x192") {
                printf "%s: %dx%d at 96 dpi, %dx%d started at 144, %dx%d moved to 144\n", name, $5, $6, $13, $14, $21, $22
                bad = 1
            }
        } else {
            units(name " width", $5, $13, x96, x144, 4)
            units(name " height", $6, $14, y96, y144, 8)
        }
        # Across, the base units grow by exactly half: so does every place.
        if (x144 * 2 == x96 * 3) {
            near(name " left started at 144 dpi, 1.5 times", 1.5 * $3, $11)
        }
        near(name " left moved to 144 dpi", 1.5 * $3, $19)
        near(name " top moved to 144 dpi", 1.5 * $4, $20)
        near(name " width moved to 144 dpi", 1.5 * $5, $21)
        near(name " height moved to 144 dpi", 1.5 * $6, $22)
        if ($8 > 0 && $24 * 10 < $8 * 14) {
            printf "%s: rows %d high at 96 dpi, %d moved to 144\n", name, $8, $24
            bad = 1
        }
        printf "  %-14s %4d,%4d %4dx%-4d  %4d,%4d %4dx%-4d  %4d,%4d %4dx%-4d\n", name, $3, $4, $5, $6, $11, $12, $13, $14, $19, $20, $21, $22
    }
    END { exit bad }' >"$work/compared" || {
    cat "$work/compared" >&2
    fail "the dialog's controls are not where they belong at 144 dpi"
}
echo "dpi-under-wine: dialog base units ${x96}x$y96 at 96 dpi, ${x144}x$y144 at 144; controls at 96 dpi, started at 144, moved to 144:"
cat "$work/compared"
# The pictures: started at 144 dpi (and moved there), each half as large again as at 96.
read -r w96 h96 < <(head -n 1 "$work/drawn-96dpi")
for drawn in 144dpi 96to144dpi; do
    while read -r w h; do
        [ $((2 * w)) = $((3 * w96)) ] && [ $((2 * h)) = $((3 * h96)) ] ||
            fail "a picture is drawn ${w}x$h ($drawn), not 1.5 times ${w96}x$h96"
    done <"$work/drawn-$drawn"
done
echo "dpi-under-wine: pictures ${w96}x$h96 at 96 dpi, the decoded pixels exactly; $(head -n 1 "$work/drawn-144dpi" | tr ' ' x) at 144 dpi, started there and moved there, as scaled"
echo "dpi-under-wine: checked in $((SECONDS - started)) s"
