#!/usr/bin/env bash
# Opens the launcher in the game folder, clicks its labels and takes screenshots. Called by demo.sh.
set -euo pipefail
game=$1 shots=$2 build=$3
mkdir -p "$shots"
grab() { "$build/tools/screenshots/grab-screen" "$shots/$1"; echo "demo: screenshot $shots/$1"; }

cd "$game"
rm -f standin-calls.txt
"./Brakmoor 2" &
launcher=$!
trap 'kill $launcher 2>/dev/null || true; pkill -f "$game/Gearhoard" 2>/dev/null || true' EXIT

window=$(xdotool search --sync --onlyvisible --name "Brakmoor 2 Launcher" | head -n 1)
sleep 1
grab launcher.png

# Label positions inside the launcher's 370 x 450 window.
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
click 310 288   # "Glidewrapper": the game stand-in records its start
sleep 1
click 318 366   # "Install Cars"
xdotool search --sync --onlyvisible --name "^Gearhoard$" >/dev/null
sleep 2
grab launcher-and-installer.png

echo "== programs the launcher started (standin-calls.txt)"
cat standin-calls.txt 2>/dev/null || echo "(none recorded)"
