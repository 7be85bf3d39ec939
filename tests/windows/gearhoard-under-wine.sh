#!/usr/bin/env bash
# Gearhoard.exe under Wine, driven as a user drives it (xdotool), on copies of a demo folder:
# it loads both lists; a double-click installs, "<" exports a package, and Enter saves exactly the
# files the Linux build leaves for the same edits; About opens from the window menu; Escape leaves
# every file as it was; a roster that cannot be read is reported in a message box and never saved;
# a roster another program changed meanwhile is saved over only when the user says so.
#
#   tests/windows/gearhoard-under-wine.sh GEARHOARD.EXE MAKE-DEMO-FOLDER LINUX-GEARHOARD-CLI WORKDIR
#
# Needs an X display without a window manager (DISPLAY) and a test prefix from
# scripts/wine-prefix.sh (WINEPREFIX) with its wineserver running. Controls are found from the
# positions the program logs when GEARHOARD_TEST_LOG names a file, never from guessed pixels.
set -euo pipefail
exe=$(realpath "$1") demo_maker=$(realpath "$2") cli=$(realpath "$3") work=$(realpath -m "$4")
wine=wine
for candidate in wine64 /usr/lib/wine/wine64; do
    if command -v "$candidate" >/dev/null 2>&1; then
        wine=$candidate
        break
    fi
done
mkdir -p "$work"
log=$work/gearhoard.log
pid=

fail() {
    echo "gearhoard-under-wine: $*" >&2
    [ -f "$log" ] && sed 's/^/  log: /' "$log" >&2
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    exit 1
}

# Waits up to 20 s for a command to succeed.
await() {
    local what=$1
    shift
    for _ in $(seq 200); do
        "$@" && return 0
        sleep 0.1
    done
    fail "timed out waiting for $what"
}
logged() { grep -q "$1" "$log" 2>/dev/null; }
visible() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
ended() { ! kill -0 "$pid" 2>/dev/null; }

# Starts Gearhoard.exe in folder $1 and waits until both lists are loaded and the dialog is up.
start() {
    rm -f "$log"
    (cd "$1" && GEARHOARD_TEST_LOG=$log exec "$wine" "$exe" >/dev/null 2>&1) &
    pid=$!
    await "the dialog to load" logged '^shown'
    await "the dialog to show" visible '^Gearhoard$'
}
finish() {
    await "the dialog to end" ended
    wait "$pid" || true
    pid=
}

# The centre of control $1, or of row $2 of list $1, in screen pixels, from the program's log.
point() {
    awk -v id="$1" -v row="${2:-}" '$1 == "control" && $2 == id {
        x = int(($3 + $5) / 2)
        y = row == "" ? int(($4 + $6) / 2) : $10 + row * $12 + int($12 / 2)
        print x, y
    }' "$log"
}
click() { xdotool mousemove $(point "$@") click 1; sleep 0.3; }
double_click() { xdotool mousemove $(point "$@") click --repeat 2 --delay 80 1; sleep 0.3; }
key() { xdotool key "$@"; sleep 0.3; }
rows() { awk -v id="$1" '$1 == "control" && $2 == id { print $8 }' "$log"; }
# The centre of answer $1 of the last question asked.
answer_point() {
    awk -v n="$1" '$1 == "answer" && $2 == n { x = int(($3 + $5) / 2); y = int(($4 + $6) / 2) }
                   END { print x, y }' "$log"
}
questions() { grep -c '^question' "$log" || true; }

available=1000 installed=1001 uninstall=1003

"$demo_maker" "$work/fresh" >/dev/null
# The Linux build's view of the same folder: what the lists hold, and the files after the edits.
cp -a "$work/fresh" "$work/linux"
"$cli" -C "$work/linux" prepare >/dev/null
listing=$("$cli" -C "$work/linux" list)
count() { sed -n "s/^$1 (\([0-9]*\)):\$/\1/p" <<<"$listing"; }
# Per row of both lists: AVAILABLE|INSTALLED, number, car.
rows_of_listing() {
    awk '/^Available cars/ { side = "A"; next } /^Installed opponents/ { side = "I"; next }
         { n = $1; car = $0; sub(/^  [0-9]+  /, "", car); print side "\t" n "\t" car }' <<<"$listing"
}
first_car=$(rows_of_listing | awk -F '\t' '$1 == "A" { print $3; exit }')
# The first opponent no package holds: removing it exports it.
export_row=$(rows_of_listing | awk -F '\t' '$1 == "A" { held[$3] = 1 }
                                           $1 == "I" && !($3 in held) { print $2; exit }')
[ -n "$export_row" ] || fail "the demo roster has no opponent without a package"

echo "gearhoard-under-wine: edits, then Enter"
cp -a "$work/fresh" "$work/edits"
start "$work/edits"
[ "$(rows $available)" = "$(count "Available cars")" ] || fail "available list holds $(rows $available) rows"
[ "$(rows $installed)" = "$(count "Installed opponents")" ] || fail "installed list holds $(rows $installed) rows"
# Removing first: installing scrolls the installed list to its new last row.
click $installed "$export_row"
click $uninstall
double_click $available 0
key Return
finish
grep -q '^report' "$log" && fail "a file error was reported"
"$cli" -C "$work/linux" uninstall "$export_row" >/dev/null
"$cli" -C "$work/linux" install "$first_car" >/dev/null
diff -r "$work/linux" "$work/edits" >&2 || fail "Gearhoard.exe left other files than the Linux build"
[ "$(find "$work/edits" -newer "$work/fresh" -iname '*.c2c' | wc -l)" -ge 1 ] ||
    fail "removing opponent $export_row exported no package"

echo "gearhoard-under-wine: About from the window menu, then Escape"
cp -a "$work/linux" "$work/escape"
cp -a "$work/linux" "$work/before-escape"
start "$work/escape"
double_click $available 0
# The window menu opens on its first item; Up wraps round to its last, our About item.
key alt+space
key Up Return
await "the About box" logged '^about'
await "the About box to show" visible '^About Gearhoard$'
key Return
await "the About box to close" eval '! visible "^About Gearhoard\$"'
key Escape
finish
diff -r "$work/before-escape" "$work/escape" >&2 || fail "Escape changed files"

echo "gearhoard-under-wine: a roster that cannot be read"
cp -a "$work/linux" "$work/unreadable"
rm "$work/unreadable/data/opponent.txt"
mkdir "$work/unreadable/data/opponent.txt"  # opening it for reading fails
cp -a "$work/unreadable" "$work/before-unreadable"
rm -f "$log"
(cd "$work/unreadable" && GEARHOARD_TEST_LOG=$log exec "$wine" "$exe" >/dev/null 2>&1) &
pid=$!
await "the load error" logged '^report The cars could not all be loaded\..*data\\opponent\.txt'
await "the message box" visible '^Gearhoard$'
key Return
await "the dialog to load" logged '^shown'
key Return  # Ok
await "the refusal to save" logged '^report The roster was not saved\..*not loaded completely'
key Return
key Escape
finish
diff -r "$work/before-unreadable" "$work/unreadable" >&2 || fail "the unreadable roster was written"
echo "gearhoard-under-wine: a roster another program changed meanwhile"
cp -a "$work/linux" "$work/changed"
start "$work/changed"
double_click $available 0
printf '// a line of another program\r\n' >>"$work/changed/data/opponent.txt"
cp "$work/changed/data/opponent.txt" "$work/theirs.txt"
key Return  # Ok
await "the question" eval '[ "$(questions)" = 1 ]'
grep -q '^question Another program changed data\\opponent\.txt' "$log" || fail "another question"
grep '^answer .* cut' "$log" >&2 && fail "an answer does not show its whole caption"
key Return  # what it answers by itself: back to the dialog, nothing written
sleep 1
ended && fail "the dialog ended without being told to save over the change"
cmp "$work/theirs.txt" "$work/changed/data/opponent.txt" || fail "the other program's change was lost"
key Return  # Ok again
await "the question again" eval '[ "$(questions)" = 2 ]'
xdotool mousemove $(answer_point 1) click 1  # replace the other change with mine
finish
cp -a "$work/linux" "$work/changed-expected"
"$cli" -C "$work/changed-expected" install "$first_car" >/dev/null
diff -r "$work/changed-expected" "$work/changed" >&2 || fail "replacing saved other files than the Linux build"
echo "gearhoard-under-wine: all Gearhoard.exe checks passed"
