#!/usr/bin/env bash
# Source it with a folder: `. scripts/lib/wine-prefix.sh DIR`. Makes DIR a fresh 64-bit Wine prefix
# fit for tests and exports WINEPREFIX, WINEARCH, WINEDEBUG and WINEDLLOVERRIDES for it.
#
# A prefix takes 5-30 s to make, a copy about 2 s: the first call makes one in the cache
# (GH_WINE_CACHE, default ~/.cache/brakmoor2; one per Wine version) and every call copies it.
# The prefix holds:
# - Wine's own fonts in C:\windows\Fonts, so "Tahoma" and "MS Sans Serif" are the fonts the dialog
#   templates name and not a fallback (a new prefix has none);
# - Managed=N for the X11 driver: without a window manager every hide of a window stalls 2 s,
#   windows get no frame, and keys do not reach them;
# - no .NET or browser engine (DLL overrides), which Wine would otherwise offer to install.

gh_wine_prefix() {
    local dest=$1
    export WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    local version
    version=$(wine --version 2>/dev/null | tr -cs 'A-Za-z0-9.\n-' '-')
    local cache=${GH_WINE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/brakmoor2}/wine-prefix-$version
    if [ ! -f "$cache/.ready" ]; then
        echo "wine-prefix: making a Wine prefix in $cache" >&2
        rm -rf "$cache" "$cache.new"
        mkdir -p "$(dirname "$cache")"
        (
            export WINEPREFIX=$cache.new
            wineboot -i >/dev/null 2>&1
            wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f \
                >/dev/null 2>&1
            wineserver -w
        )
        cp /usr/share/wine/fonts/* "$cache.new/drive_c/windows/Fonts/"
        touch "$cache.new/.ready"
        mv "$cache.new" "$cache"
    fi
    rm -rf "$dest"
    mkdir -p "$(dirname "$dest")"
    cp -a "$cache" "$dest"
    rm -f "$dest/.ready"
    export WINEPREFIX=$dest
}

gh_wine_prefix "$1"
