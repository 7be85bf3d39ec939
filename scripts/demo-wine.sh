#!/usr/bin/env bash
# Screenshots of the Windows programs under Wine: builds them (the windows preset) and the Linux
# build's screenshot tools, and keeps what the launcher's Wine test sees (the launcher over a
# coloured desktop, and with "Install Cars" under the pointer).
#
#   bash scripts/demo-wine.sh [SHOTS]      (default out/screenshots-wine)
set -euo pipefail
cd "$(dirname "$0")/.."
shots=$(realpath -m "${1:-out/screenshots-wine}")
bash scripts/setup.sh

native=${GH_NATIVE_BUILD:-build/default}
[ -f "$native/CMakeCache.txt" ] || cmake --preset default -B "$native" >/dev/null
[ -f build/windows/CMakeCache.txt ] || cmake --preset windows >/dev/null
cmake --build --preset windows -j "$(nproc)" --target brakmoor2 standin

tests/windows/launcher-under-wine.sh build/windows "$native" "$shots" >/dev/null
echo "demo-wine: screenshots $shots/launcher-wine.png and $shots/launcher-wine-hover.png"
