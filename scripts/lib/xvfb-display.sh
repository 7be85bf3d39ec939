#!/usr/bin/env bash
# Source it, then `gh_start_display DIR [SCREEN]`: starts an X server of its own on a free display
# (SCREEN, default 1024x768x24; no network), exports DISPLAY for it and leaves its process in
# `xvfb`, for the caller to end. DIR is a scratch folder, where the server writes its display
# number.

gh_start_display() {
    Xvfb -displayfd 3 -screen 0 "${2:-1024x768x24}" -nolisten tcp 3>"$1/display" >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do
        [ -s "$1/display" ] && break
        sleep 0.1
    done
    export DISPLAY=:$(cat "$1/display")
}
