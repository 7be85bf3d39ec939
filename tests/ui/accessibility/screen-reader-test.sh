#!/usr/bin/env bash
# Gearhoard as a screen reader meets it: the Qt dialog on a fresh demo folder, on an X server and
# a session bus of its own with the accessibility bus, read and driven over AT-SPI by check.py.
# Usage: screen-reader-test.sh GEARHOARD MAKE_DEMO_FOLDER SCRATCH_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
gearhoard=$1
demo_maker=$2
work=$3

fail() {
    echo "screen-reader-test: $*" >&2
    exit 1
}
for tool in Xvfb dbus-run-session dbus-send /usr/libexec/at-spi-bus-launcher; do
    command -v "$tool" >/dev/null || fail "$tool is missing (bash scripts/setup.sh installs it)"
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
    fail "python3-pyatspi is missing (bash scripts/setup.sh installs it)"

rm -rf "$work"
mkdir -p "$work/runtime"
chmod 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
"$demo_maker" "$work/game" >/dev/null

xvfb=
trap 'if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi' EXIT
. "$root/scripts/lib/xvfb-display.sh"
gh_start_display "$work"

# Runs inside the private session bus: the accessibility bus first, then the dialog, then the
# check; every process it starts ends with it.
on_session_bus() {
    set -euo pipefail
    launcher="" app=""
    trap 'for p in $app $launcher; do kill "$p" 2>/dev/null || true; done; wait' EXIT
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$GH_WORK/bus-launcher.log" 2>&1 &
    launcher=$!
    # Asking for the bus's address would start a second launcher through D-Bus activation;
    # only wait until ours owns the name.
    for _ in $(seq 100); do
        dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
            org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null |
            grep -q 'boolean true' && break
        sleep 0.05
    done
    (cd "$GH_GAME" && exec "$GH_GEARHOARD") >"$GH_WORK/gearhoard.log" 2>&1 &
    app=$!
    timeout 45 /usr/bin/python3 "$GH_CHECK"
    # The check ends with "Cancel", which closes the dialog and so the program.
    for _ in $(seq 100); do
        kill -0 "$app" 2>/dev/null || break
        sleep 0.05
    done
    if kill -0 "$app" 2>/dev/null; then
        echo "Gearhoard still runs after Cancel" >&2
        return 1
    fi
    status=0
    wait "$app" || status=$?
    app=""
    if [ "$status" -ne 0 ]; then
        echo "Gearhoard ended with status $status" >&2
        return 1
    fi
}

# Only the private buses count, whatever desktop the test is started from.
unset AT_SPI_BUS_ADDRESS DBUS_SESSION_BUS_ADDRESS
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export GH_WORK=$work GH_GAME=$work/game GH_GEARHOARD=$gearhoard GH_CHECK=$here/check.py
status=0
# dbus-daemon may say it cannot raise its file limit when run as root: harmless, kept out.
timeout 60 dbus-run-session -- bash -c "$(declare -f on_session_bus); on_session_bus" \
    2> >(grep -v 'Failed to set fd limit' >&2) || status=$?
if [ "$status" -ne 0 ]; then
    echo "--- Gearhoard's output:" >&2
    cat "$work/gearhoard.log" >&2 || true
    fail "failed (status $status)"
fi
echo "screen-reader-test: passed"
