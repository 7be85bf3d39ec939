#!/usr/bin/env bash
# Builds the core, gearhoard-cli, Gearhoard.exe and the core's tests for Windows (mingw-w64), runs
# the tests under Wine in a fresh prefix of their own, then runs one gearhoard-cli round trip
# (prepare, install, uninstall, move, preview) under Wine and with the Linux build on copies of the
# same demo folder: both must leave the very same files. Then drives Gearhoard.exe under Wine on an
# X server of its own (tests/windows/gearhoard-under-wine.sh), and works the shared table of dialog
# cases on it (dialog-cases.exe), and the Linux launcher on a game inside a Wine prefix.
#
# Needs the Linux build for make-demo-folder and the Linux gearhoard-cli: GH_NATIVE_BUILD (default
# build/default, as scripts/test.sh leaves it; configured with the default preset when missing).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

packages=(
    cmake ninja-build
    mingw-w64 g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine64 wine xvfb x11-xserver-utils xdotool
    dpkg-dev
    googletest libcli11-dev nlohmann-json3-dev
    nsis
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    echo "windows-test: installing ${missing[*]}"
    "${sudo[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q "${missing[@]}"
fi

jobs=$(nproc)
native=${GH_NATIVE_BUILD:-build/default}
if [ ! -f "$native/CMakeCache.txt" ]; then
    cmake --preset default -B "$native"
fi
cmake --build "$native" -j "$jobs" --target make-demo-folder gearhoard-cli
demo_maker=$root/$native/tools/demo/make-demo-folder
linux_cli=$root/$native/installer/cli/gearhoard-cli

# libarchive for the Windows programs, built once from Debian's source package (kept in build/).
libarchive_start=$SECONDS
bash scripts/lib/libarchive-mingw.sh
echo "windows-test: libarchive for Windows ready after $((SECONDS - libarchive_start)) s"
cmake --preset windows
cmake --build --preset windows -j "$jobs"
windows_cli=$root/build/windows/installer/cli/gearhoard-cli.exe
wine_run=$root/cmake/toolchains/wine-run.sh

work=$(mktemp -d)
# Wine reads the command line and writes file names in the locale's character set: UTF-8, as
# the Linux build does.
export LC_ALL=C.UTF-8
xvfb=
cleanup() {
    wineserver -k >/dev/null 2>&1 || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
# An X server of our own for the whole run, so every Wine process (and Wine's desktop process,
# which the first one starts) sees the same display.
. scripts/lib/xvfb-display.sh
gh_start_display "$work"
echo "windows-test: preparing a Wine prefix"
. scripts/lib/wine-prefix.sh "$work/prefix"
# One server for the whole run (ended by cleanup), and Wine's own services started now, away from
# ctest: started by the first test program, they would keep its output pipe open, and ctest would
# wait for them to end.
wineserver -p </dev/null >/dev/null 2>&1
"$wine_run" cmd /c rem </dev/null >/dev/null 2>&1

echo "windows-test: core tests under Wine"
ctest --preset windows -j "$jobs" --timeout 300

echo "windows-test: gearhoard-cli round trip, Linux and Windows"
"$demo_maker" "$work/demo" >/dev/null 2>&1
# A car whose name needs the code page's upper half (the game's bytes; the file names are UTF-8
# on Linux and UTF-16 on Windows, both spelling the same characters).
printf '%s\r\n' $'Am\xE9lie Roux' "31" $'Citro\xEBn D\xE9esse \x80' "7" "21000" "yes" "DEESSE.PIX" \
    "Engine: 1.9 litre four" "Top speed: 172 km/h" "Weight: 1210 kg" \
    "Glides over the kerbs the others bounce off." >"$work/demo/Déesse.c2c"
cp -a "$work/demo" "$work/linux"
cp -a "$work/demo" "$work/windows"
windows_folder=$(winepath -w "$work/windows")

linux() {
    "$linux_cli" -C "$work/linux" "$@"
}
windows() {
    "$wine_run" "$windows_cli" -C "$windows_folder" "$@" | tr -d '\r'
}
# Runs one command on both folders; both must succeed and print the same.
both() {
    local from_linux from_windows
    from_linux=$(linux "$@" 2>&1) || {
        echo "$from_linux" >&2
        echo "windows-test: gearhoard-cli $* failed on Linux" >&2
        exit 1
    }
    from_windows=$(windows "$@" 2>&1) || {
        echo "$from_windows" >&2
        echo "windows-test: gearhoard-cli $* failed on Windows" >&2
        exit 1
    }
    if [ "$from_linux" != "$from_windows" ]; then
        diff <(echo "$from_linux") <(echo "$from_windows") >&2 || true
        echo "windows-test: gearhoard-cli $* printed otherwise on Windows" >&2
        exit 1
    fi
    echo "  gearhoard-cli $*: same on both"
}

both prepare
installed=$(linux list | sed -n 's/^Installed opponents (\([0-9]*\)):$/\1/p')
both install "Citroën Déesse €" "Arden 4/4: Road & Race?" "Brennan Tempest"
# With their packages gone, removing these cars exports them again, under names made from theirs.
rm "$work/linux/Déesse.c2c" "$work/windows/Déesse.c2c"
rm "$work/linux/arden44.c2c" "$work/windows/arden44.c2c"
both uninstall "$installed" "$installed"
both move "$installed" up
both move 0 down
linux preview falcon -o "$work/linux/falcon.png" >/dev/null
windows preview falcon -o "$windows_folder\\falcon.png" >/dev/null

# A car zip as downloaded: Sable's package and picture archive, in a folder of the zip and in
# other letter case, taken out of both game folders and added back from the zip.
linux preview SABLE -o "$work/sable-before.png" >/dev/null
python3 - "$work/linux" "$work/sable-pack.zip" <<'PYTHON'
import sys, zipfile
game, out = sys.argv[1:]
with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as pack:
    pack.write(game + "/Sable.c2c", "Sable R/Sable.c2c")
    pack.write(game + "/data/intrface/carimage/SABLECI.TWT", "Sable R/sableci.twt")
    pack.writestr("Sable R/read me.txt", "Drive it gently.\r\n")
PYTHON
for side in linux windows; do
    rm "$work/$side/Sable.c2c" "$work/$side/data/intrface/carimage/SABLECI.TWT"
done
(cd "$work" && both add sable-pack.zip)
for file in Sable.c2c data/intrface/carimage/sableCI.TWT; do
    if [ ! -f "$work/windows/$file" ]; then
        echo "windows-test: gearhoard-cli.exe add of a car zip did not write $file" >&2
        exit 1
    fi
done
if ! windows list | sed -n '/^Available/,/^Installed/p' | grep -qx '  [0-9]*  Sable R'; then
    echo "windows-test: the car of the zip is not listed by gearhoard-cli.exe" >&2
    exit 1
fi
windows preview SABLE -o "$windows_folder\\sable.png" >/dev/null
linux preview SABLE -o "$work/linux/sable.png" >/dev/null
if ! cmp -s "$work/sable-before.png" "$work/windows/sable.png"; then
    echo "windows-test: gearhoard-cli.exe does not find the zip's picture where the previews look" >&2
    exit 1
fi
echo "  gearhoard-cli.exe add of a car zip: its car listed, its picture found"
both list --json

# The kept rosters are named by the second each save happened in, which differs between the two
# runs: they must be the same rosters, whatever their names.
kept_rosters() {
    (cd "$1/data/history" && sha256sum -- * | cut -d' ' -f1 | sort)
}
if ! diff -r -x history "$work/linux" "$work/windows" ||
    ! diff <(kept_rosters "$work/linux") <(kept_rosters "$work/windows"); then
    echo "windows-test: the Windows round trip left other files than the Linux one" >&2
    exit 1
fi
# The exported package is named with the car's characters, on both systems alike.
for exported in "Citroën Déesse €.C2C" "Arden 4_4_ Road & Race_.C2C"; do
    if [ ! -f "$work/windows/$exported" ]; then
        echo "windows-test: the round trip did not export \"$exported\"" >&2
        exit 1
    fi
done
count=$(find "$work/linux" -type f | wc -l)
echo "windows-test: both round trips left the same $count files"
echo "windows-test: Gearhoard.exe under Wine"
gui_start=$SECONDS
tests/windows/gearhoard-under-wine.sh "$root/build/windows/installer/ui/win32/Gearhoard.exe" \
    "$root/build/windows/tests/windows/window-driver.exe" "$demo_maker" "$linux_cli" "$work/gearhoard"
echo "windows-test: the Gearhoard.exe checks took $((SECONDS - gui_start)) s"
echo "windows-test: the table of dialog cases on Gearhoard.exe"
# Wine now and then loses a program at its start, before it prints a line; the cases always end
# with their summary line, so a run without one, and only that, is started once more.
run_dialog_cases() {
    "$wine_run" build/windows/tests/windows/dialog-cases.exe \
        "$(winepath -w build/windows/installer/ui/win32/Gearhoard.exe)" \
        "$(winepath -w "$work/dialog-cases")" | tee "$work/dialog-cases.log"
}
if ! run_dialog_cases; then
    grep -q '^dialog-cases: ' "$work/dialog-cases.log" && exit 1
    echo "windows-test: dialog-cases.exe ended without a word: started again"
    run_dialog_cases
fi
tests/windows/launcher-under-wine.sh build/windows "$native"
tests/windows/launcher-in-prefix.sh build/windows "$native"
tests/windows/dpi-under-wine.sh build/windows "$native"
tests/windows/zip-contents.sh build/windows
tests/windows/setup-under-wine.sh build/windows "$native"
# A file another program holds: waited for a moment, reported as in use past that.
tests/windows/in-use-under-wine.sh build/windows "$native"
echo "windows-test: all Windows checks passed"
