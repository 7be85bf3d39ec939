#!/usr/bin/env bash
# Builds the Debian package from a configured build folder and checks what Debian checks: lintian
# (no errors, no warnings), the AppStream metadata, the desktop entries the programs write, and
# that the package installs with a working manual page.
# Usage: scripts/package-check.sh [BUILD-DIR]   (default build/default, already built)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build/default}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$build" && cpack -G DEB >"$work/cpack.log") || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$build"/brakmoor2_*.deb)
echo "package-check: built $(basename "$deb")"

# Errors and warnings fail; information and pedantic tags are shown only.
lintian --fail-on error,warning --tag-display-limit 0 "$deb"
echo "package-check: lintian found no errors or warnings"

appstreamcli validate --no-net --pedantic "$build/debian/brakmoor2.metainfo.xml"

# The game folder's entry, as cmake --install writes it, and the menu entry of brakmoor2-setup.
cmake --install "$build" --prefix "$work/game folder" >/dev/null
desktop-file-validate "$work/game folder/Brakmoor 2.desktop"
XDG_DATA_HOME="$work/data" sh "$build/debian/brakmoor2-setup" "$work/game folder" >/dev/null
desktop-file-validate "$work/data/applications/brakmoor2.desktop"
echo "package-check: the metadata and desktop entries validate"

# Installed for real: the manual page and the completion are where man and bash look.
apt-get install -y -qq "$deb" >/dev/null
man -P cat gearhoard-cli | grep -q "EXIT STATUS"
test -f /usr/share/bash-completion/completions/gearhoard-cli
gearhoard-cli --version
echo "package-check: installed; man gearhoard-cli shows the page"
