#!/usr/bin/env bash
# Gearhoard.exe under Wine, driven as a user drives it (xdotool), on copies of a demo folder:
# it loads both lists; a double-click installs, "<" exports a package, and Enter saves exactly the
# files the Linux build leaves for the same edits; About opens from the window menu; Escape leaves
# every file as it was; a roster that cannot be read is reported in a message box and never saved;
# a roster another program changed meanwhile is saved over only when the user says so; "Show
# pictures" is kept in the game folder, and one kept in the registry before is taken over.
#
#   tests/windows/gearhoard-under-wine.sh GEARHOARD.EXE WINDOW-DRIVER.EXE MAKE-DEMO-FOLDER \
#       LINUX-GEARHOARD-CLI WORKDIR
#
# Needs an X display without a window manager (DISPLAY) and a test prefix from
# scripts/lib/wine-prefix.sh (WINEPREFIX) with its wineserver running. Windows and controls are found
# from outside through the window tree by window-driver.exe (a dialog by its caption and one of
# its control ids), never from guessed pixels; the program under test keeps nothing for it.
set -euo pipefail
exe=$(realpath "$1") driver_exe=$(realpath "$2") demo_maker=$(realpath "$3") cli=$(realpath "$4")
work=$(realpath -m "$5")
wine=wine
for candidate in wine64 /usr/lib/wine/wine64; do
    if command -v "$candidate" >/dev/null 2>&1; then
        wine=$candidate
        break
    fi
done
mkdir -p "$work"
pid=

driver() { "$wine" "$driver_exe" "$@" 2>/dev/null; }

# The dialogs, each by its caption and the id of a control only it holds.
main="Gearhoard 1000"        # the list of available cars
message_box="Gearhoard 1"    # OK (IDOK)
question="Gearhoard 100"     # the first answer
about="About Gearhoard 1"    # OK
# Whether dialog $1 is shown now.
shows() { local caption=${1% *} id=${1##* }; driver wait 0 "$caption" "$id"; }
# What dialog $1 shows: "text ..." and "button ID whole|cut CAPTION" lines.
texts() { local caption=${1% *} id=${1##* }; driver texts "$caption" "$id"; }

fail() {
    echo "gearhoard-under-wine: $*" >&2
    for box in "$message_box" "$question"; do
        shows "$box" && texts "$box" | sed 's/^/  shown: /' >&2
    done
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
# await_dialog WHAT [gone] DIALOG: waits up to 20 s for the dialog to show (or to go).
await_dialog() {
    local what=$1 how=wait
    shift
    [ "$1" = gone ] && how=gone && shift
    local caption=${1% *} id=${1##* }
    driver "$how" 20 "$caption" "$id" || fail "timed out waiting for $what"
}
visible() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
ended() { ! kill -0 "$pid" 2>/dev/null; }

# Starts Gearhoard.exe in folder $1 and waits until both lists are loaded and the dialog is up.
launch() { (cd "$1" && exec "$wine" "$exe" >/dev/null 2>&1) & pid=$!; }
start() {
    launch "$1"
    await_dialog "the dialog to load" "$main"
    await "the dialog to show" visible '^Gearhoard$'
}
finish() {
    await "the dialog to end" ended
    wait "$pid" || true
    pid=
}

# The centre of control $1 of the dialog, or of its row $2 of a list, in screen pixels.
point() {
    driver point Gearhoard "$@" || fail "control $1 ${2:+row $2 }is not on the screen"
}
click() { xdotool mousemove $(point "$@") click 1; sleep 0.3; }
double_click() { xdotool mousemove $(point "$@") click --repeat 2 --delay 80 1; sleep 0.3; }
key() { xdotool key "$@"; sleep 0.3; }

available=1000 installed=1001 uninstall=1003

"$demo_maker" "$work/fresh" >/dev/null
# The Linux build's view of the same folder: what the lists hold, and the files after the edits.
cp -a "$work/fresh" "$work/linux"
"$cli" -C "$work/linux" prepare >/dev/null
listing=$("$cli" -C "$work/linux" list)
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
# Each list holds the rows the Linux build lists, in its order.
for side in A I; do
    list=$([ $side = A ] && echo $available || echo $installed)
    diff <(rows_of_listing | awk -F '\t' -v side=$side '$1 == side { print $3 }') \
        <(driver rows Gearhoard "$list") >&2 || fail "list $list holds other rows than the Linux build's"
done
# Removing first: installing scrolls the installed list to its new last row.
click $installed "$export_row"
click $uninstall
double_click $available 0
shows "$message_box" && fail "a file error was reported"
key Return
await "the dialog to end or a report" eval 'ended || shows "$message_box"'
ended || fail "a file error was reported"
finish
"$cli" -C "$work/linux" uninstall "$export_row" >/dev/null
"$cli" -C "$work/linux" install "$first_car" >/dev/null
# The kept rosters differ by design: the command line saved twice, the dialog once.
diff -r -x history "$work/linux" "$work/edits" >&2 ||
    fail "Gearhoard.exe left other files than the Linux build"
[ "$(find "$work/edits/data/history" -type f | wc -l)" -eq 1 ] ||
    fail "Gearhoard.exe's save did not keep the roster it replaced, once"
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
await_dialog "the About box" "$about"
await "the About box to show" visible '^About Gearhoard$'
key Return
await_dialog "the About box to close" gone "$about"
key Escape
finish
diff -r "$work/before-escape" "$work/escape" >&2 || fail "Escape changed files"

echo "gearhoard-under-wine: a roster that cannot be read"
cp -a "$work/linux" "$work/unreadable"
rm "$work/unreadable/data/opponent.txt"
mkdir "$work/unreadable/data/opponent.txt"  # opening it for reading fails
cp -a "$work/unreadable" "$work/before-unreadable"
launch "$work/unreadable"
await_dialog "the load error" "$message_box"
texts "$message_box" | grep -q '^text The cars could not all be loaded\..*data\\opponent\.txt' ||
    fail "another load error"
await "the message box to show" visible '^Gearhoard$'
key Return
await_dialog "the message box to close" gone "$message_box"
await_dialog "the dialog to load" "$main"
key Return  # Ok
await_dialog "the refusal to save" "$message_box"
texts "$message_box" | grep -q '^text The roster was not saved\..*not loaded completely' ||
    fail "another refusal"
key Return
await_dialog "the message box to close" gone "$message_box"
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
await_dialog "the question" "$question"
asked=$(texts "$question")
grep -q '^text Another program changed data\\opponent\.txt' <<<"$asked" || fail "another question"
grep '^button [0-9]* cut' <<<"$asked" >&2 && fail "an answer does not show its whole caption"
key Return  # what it answers by itself: back to the dialog, nothing written
await_dialog "the question to close" gone "$question"
sleep 1
ended && fail "the dialog ended without being told to save over the change"
cmp "$work/theirs.txt" "$work/changed/data/opponent.txt" || fail "the other program's change was lost"
key Return  # Ok again
await_dialog "the question again" "$question"
# The second answer: replace the other change with mine.
answer=$(driver point Gearhoard 101) || fail "the question has no second answer"
xdotool mousemove $answer click 1
finish
cp -a "$work/linux" "$work/changed-expected"
"$cli" -C "$work/changed-expected" install "$first_car" >/dev/null
diff -r -x history "$work/changed-expected" "$work/changed" >&2 ||
    fail "replacing saved other files than the Linux build"

echo "gearhoard-under-wine: \"Show pictures\" kept in the game folder, not in the registry"
choices_key='HKCU\Software\Brakmoor 2\Gearhoard'
"$wine" reg query "$choices_key" >/dev/null 2>&1 && fail "the registry holds $choices_key already"
cp -a "$work/linux" "$work/pictures"
start "$work/pictures"
# From the window menu's last item, About: Named rosters, Earlier rosters, then Show pictures.
key alt+space
key Up Up Up Up Return
key Escape
finish
[ "$(cat "$work/pictures/data/gearhoard.ini" 2>/dev/null)" = $'ShowPictures=1\r' ] ||
    fail "Show pictures was not kept in data\\gearhoard.ini"
"$wine" reg query "$choices_key" >/dev/null 2>&1 && fail "Gearhoard.exe wrote $choices_key"
# The choice an earlier Gearhoard.exe kept in the registry is taken over, and left there.
"$wine" reg add "$choices_key" /v ShowPictures /t REG_DWORD /d 1 /f >/dev/null 2>&1
cp -a "$work/linux" "$work/old-choice"
start "$work/old-choice"
key Escape
finish
"$wine" reg delete "$choices_key" /f >/dev/null 2>&1
[ "$(cat "$work/old-choice/data/gearhoard.ini" 2>/dev/null)" = $'ShowPictures=1\r' ] ||
    fail "the registry's choice was not taken over into data\\gearhoard.ini"

echo "gearhoard-under-wine: what a screen reader is told (MSAA)"
cp -a "$work/linux" "$work/reader"
start "$work/reader"
# The names the program gives its controls (dynamic annotation), then what MSAA reports from
# outside. Wine 8 has the annotation service but not its setters (E_NOTIMPL): there a control is
# called by its window text, and only the edits get a role other than "client".
annotated=yes
if ! refusal=$("$wine" "$driver_exe" annotate Gearhoard $available 2>&1); then
    grep -q '0x80004001' <<<"$refusal" || fail "naming the controls failed: $refusal"
    annotated=no
fi
told=$(driver names Gearhoard $available) || fail "MSAA did not answer"
# id, name from the dialog's data, window text
while IFS='|' read -r id name text; do
    [ $annotated = yes ] || name=$text
    line=$(grep -P "^$id\t" <<<"$told") || fail "MSAA does not list control $id"
    role=$(cut -f2 <<<"$line")
    [ "$role" != "?" ] || fail "control $id has no role for MSAA"
    [ "$(cut -f3- <<<"$line")" = "$name" ] ||
        fail "MSAA calls control $id \"$(cut -f3- <<<"$line")\", not \"$name\""
    if [ $annotated = yes ] && [ "${name% picture}" != "$name" ] && [ "$role" != graphic ]; then
        fail "the picture $id is a \"$role\" for MSAA"
    fi
done <<'TABLE'
1027|Ok|Ok
1026|Cancel|Can
1002|Install|>
1003|Remove|<
1006|Move up|Up
1005|Move down|Down
1000|Available cars|
1001|Installed cars|
1008|Available car's description|
1009|Installed car's description|
1018|Available car's picture|
1017|Installed car's picture|
TABLE
echo "  names: $([ $annotated = yes ] && echo "the dialog's own" || echo "window texts (Wine cannot annotate)")"
key Escape
finish

echo "gearhoard-under-wine: all Gearhoard.exe checks passed"
