#!/usr/bin/env bash
# The main job on a demo game folder: sets up, builds, generates the folder, installs the
# programs into it as a player would, runs gearhoard-cli on it, then opens the launcher and
# clicks "Install Cars" (under Xvfb when there is no display), saving screenshots.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/setup.sh

build=$root/build/default
game=$root/out/demo-game
shots=$root/out/screenshots

cmake --preset default >/dev/null
cmake --build --preset default --target brakmoor2 gearhoard gearhoard-cli gearhoard-cli-man \
    make-demo-folder grab-screen gearhoard-shot
"$build/tools/demo/make-demo-folder" "$game"
cmake --install "$build" --prefix "$game" >/dev/null
echo "demo: game folder $game"

cli() { "$game/gearhoard-cli" -C "$game" "$@"; }
echo "== gearhoard-cli prepare"
cli prepare
echo "== gearhoard-cli list"
cli list

if [ -z "${DISPLAY:-}" ]; then
    echo "demo: no display, running the windows under Xvfb"
    xvfb-run -a -s "-screen 0 1280x1024x24" bash scripts/demo-windows.sh "$game" "$shots" "$build"
else
    bash scripts/demo-windows.sh "$game" "$shots" "$build"
fi
# The dialog with several cars selected and their pictures shown ("Show pictures").
QT_QPA_PLATFORM=offscreen "$build/tools/screenshots/gearhoard-shot" "$game" "$shots/gearhoard.png" \
    2>/dev/null
# Each screenshot the README promises, there and not blank.
"$build/tools/screenshots/grab-screen" --check "$shots/launcher.png" \
    "$shots/launcher-and-installer.png" "$shots/gearhoard-pictures.png"
echo "demo: screenshots in $shots"
