#!/usr/bin/env bash
# Screenshots of the Windows programs under Wine: builds them (the windows preset) and the Linux
# build's demo folder maker and screenshot tools, opens Gearhoard.exe on a demo folder with an
# opponent's description shown, and keeps what the launcher's Wine test sees (the launcher over a
# coloured desktop, and with "Install Cars" under the pointer).
#
#   bash scripts/demo-wine.sh [SHOTS]      (default out/screenshots-wine)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
shots=$(realpath -m "${1:-out/screenshots-wine}")
bash scripts/setup.sh

native=${GH_NATIVE_BUILD:-build/default}
[ -f "$native/CMakeCache.txt" ] || cmake --preset default -B "$native" >/dev/null
cmake --build "$native" -j "$(nproc)" --target make-demo-folder grab-screen >/dev/null
[ -f build/windows/CMakeCache.txt ] || cmake --preset windows >/dev/null
cmake --build --preset windows -j "$(nproc)" --target brakmoor2 standin gearhoard_exe window-driver

# Gearhoard.exe, in a display and a Wine prefix of its own (run in a subshell, which cleans up).
gearhoard_shot() {
    local x y driver
    work=$(mktemp -d)
    xvfb= gearhoard=
    trap 'if [ -n "$gearhoard" ]; then kill "$gearhoard" 2>/dev/null; fi
          wineserver -k >/dev/null 2>&1
          if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null; fi
          rm -rf "$work"' EXIT
    . scripts/lib/xvfb-display.sh
    gh_start_display "$work"
    export LC_ALL=C.UTF-8
    . scripts/lib/wine-prefix.sh "$work/prefix"
    "$native/tools/demo/make-demo-folder" "$work/game" >/dev/null
    driver=$root/build/windows/tests/windows/window-driver.exe
    (cd "$work/game" && exec /usr/lib/wine/wine64 \
        "$root/build/windows/installer/ui/win32/Gearhoard.exe" >/dev/null 2>&1) &
    gearhoard=$!
    # The dialog with its installed list (1001), found through the window tree.
    /usr/lib/wine/wine64 "$driver" wait 30 Gearhoard 1001 2>/dev/null
    for _ in $(seq 300); do
        xdotool search --onlyvisible --name '^Gearhoard$' >/dev/null 2>&1 && break
        sleep 0.1
    done
    # The third installed opponent, at its row's centre.
    read -r x y < <(/usr/lib/wine/wine64 "$driver" point Gearhoard 1001 2 2>/dev/null)
    xdotool mousemove "$x" "$y" click 1
    sleep 1
    mkdir -p "$shots"
    "$native/tools/screenshots/grab-screen" "$shots/gearhoard-wine.png"
    echo "demo-wine: screenshot $shots/gearhoard-wine.png"
}
(gearhoard_shot)

tests/windows/launcher-under-wine.sh build/windows "$native" "$shots" >/dev/null
echo "demo-wine: screenshots $shots/launcher-wine.png and $shots/launcher-wine-hover.png"
