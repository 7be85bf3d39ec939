#!/usr/bin/env bash
# gearhoard-cli.exe under Wine while another program (hold-file.exe) holds data\opponent.txt open
# without sharing it, as a virus scanner or an indexer does for a moment. Held for half a second,
# `install` waits and succeeds; held for five seconds, it fails with exit 1 saying the file is in
# use (and nothing about damage or restoring), and the roster is as it was, byte for byte. Checks
# first that Wine refuses the open with ERROR_SHARING_VIOLATION (32), as Windows does.
#
#   tests/windows/in-use-under-wine.sh WINDOWS-BUILD NATIVE-BUILD
#
# Runs in the Wine prefix of the caller (WINEPREFIX, as scripts/windows-test.sh sets it).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
windows_build=$(cd "$1" && pwd)
native_build=$(cd "$2" && pwd)
wine_run=$root/cmake/toolchains/wine-run.sh
cli=$windows_build/installer/cli/gearhoard-cli.exe
hold=$windows_build/tests/windows/hold-file.exe
demo_maker=$native_build/tools/demo/make-demo-folder
car="Brennan Tempest"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "in-use-under-wine: $*" >&2
    exit 1
}

"$demo_maker" "$work/demo" >/dev/null 2>&1
"$wine_run" "$cli" -C "$(winepath -w "$work/demo")" prepare >/dev/null
cli_windows=$(winepath -w "$cli")

# Holds FOLDER's roster for MILLISECONDS while gearhoard-cli installs the car there; prints what
# both said and returns gearhoard-cli's exit code.
held_install() {
    local folder=$1 milliseconds=$2
    "$wine_run" "$hold" "$(winepath -w "$folder/data/opponent.txt")" "$milliseconds" \
        "$cli_windows" -C "$(winepath -w "$folder")" install "$car" 2>&1 | tr -d '\r'
    return "${PIPESTATUS[0]}"
}

cp -a "$work/demo" "$work/moment"
said=$(held_install "$work/moment" 500) || fail "held for half a second, install failed: $said"
grep -q "an open of it answers 32$" <<<"$said" || fail "Wine did not answer a sharing violation: $said"
"$wine_run" "$cli" -C "$(winepath -w "$work/moment")" list | tr -d '\r' |
    sed -n '/^Installed/,$p' | grep -q "  $car$" || fail "held for half a second, $car was not installed"
echo "in-use-under-wine: held for half a second, the install waited and succeeded"

cp -a "$work/demo" "$work/long"
status=0
said=$(held_install "$work/long" 5000) || status=$?
[ "$status" -eq 1 ] || fail "held for five seconds, install exited $status: $said"
grep -q "cannot open data\\\\opponent.txt: the file is in use by another program; close that program and try again" \
    <<<"$said" || fail "held for five seconds, no in-use message: $said"
! grep -E "restore|damaged" <<<"$said" | grep -qv "not damaged" ||
    fail "held for five seconds, the roster was called damaged or restoring was advised: $said"
cmp -s "$work/demo/data/opponent.txt" "$work/long/data/opponent.txt" ||
    fail "held for five seconds, the roster changed"
diff -r "$work/demo" "$work/long" >/dev/null || fail "held for five seconds, the game folder changed"
echo "in-use-under-wine: held for five seconds, the install failed saying so and changed nothing"
