#!/usr/bin/env bash
# Runs the mounted-folder tests of reliability_tests on real mounts: a 256 KiB tmpfs filled to
# the last byte (a full disk) and a read-only bind mount. Mounting needs root (CI runs as root);
# elsewhere, or where mounting is not allowed (a container without CAP_SYS_ADMIN), it prints
# "mounted-tests: skipped" and succeeds, unless GH_REQUIRE_MOUNTS=1 makes that a failure.
#
#   scripts/mounted-tests.sh [RELIABILITY_TESTS]
#       default: build/reliability/tests/reliability/reliability_tests
set -euo pipefail
cd "$(dirname "$0")/.."
binary=${1:-build/reliability/tests/reliability/reliability_tests}

skip() {
    if [ "${GH_REQUIRE_MOUNTS:-0}" = 1 ]; then
        echo "mounted-tests: FAILED: $* (GH_REQUIRE_MOUNTS=1)" >&2
        exit 1
    fi
    echo "mounted-tests: skipped: $*"
    exit 0
}

[ -x "$binary" ] || { echo "mounted-tests: no test program $binary; build it first" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || skip "mounting needs root"

work=$(mktemp -d "${TMPDIR:-/tmp}/gh-mounts.XXXXXX")
cleanup() {
    for mount in "$work/read-only" "$work/full"; do
        if mountpoint -q "$mount"; then umount "$mount" || umount -l "$mount"; fi
    done
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/full" "$work/read-only-source" "$work/read-only"

mount -t tmpfs -o size=256k,mode=0755 gh-full-disk "$work/full" 2>"$work/mount.err" ||
    skip "cannot mount here: $(cat "$work/mount.err")"
mount --bind "$work/read-only-source" "$work/read-only"
mount -o remount,bind,ro "$work/read-only"

status=0
GH_FULL_DISK_DIR=$work/full GH_READ_ONLY_DIR=$work/read-only \
    GH_READ_ONLY_SOURCE=$work/read-only-source \
    "$binary" --gtest_filter='MountedFolders.*' | tee "$work/output" || status=$?
if [ "$status" -ne 0 ]; then
    echo "mounted-tests: FAILED" >&2
    exit "$status"
fi
if grep -q '^\[  SKIPPED \]' "$work/output"; then
    echo "mounted-tests: FAILED: a test skipped although the mounts are there" >&2
    exit 1
fi
echo "mounted-tests: passed on a full disk and a read-only folder"
