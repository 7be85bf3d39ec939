#!/usr/bin/env bash
# Runs a Windows program under 64-bit Wine, quietly. Uses $WINEPREFIX when set (scripts/windows-test.sh
# makes a fresh one); otherwise Wine's default prefix.
export WINEDEBUG="${WINEDEBUG:--all}"
# No .NET or browser engine is needed: keeps Wine from offering to install them.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
# A wine server started by the program would hold the caller's output pipes open until it ends
# (ctest would wait for it); start it apart, with its output elsewhere. Fails harmlessly when one
# is running.
wineserver -p10 </dev/null >/dev/null 2>&1 || true
for wine in wine64 /usr/lib/wine/wine64 wine; do
    if command -v "$wine" >/dev/null 2>&1; then
        exec "$wine" "$@"
    fi
done
echo "wine-run: no wine64 found (apt-get install wine64)" >&2
exit 127
