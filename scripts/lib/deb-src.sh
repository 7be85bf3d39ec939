#!/usr/bin/env bash
# Source it: `. scripts/lib/deb-src.sh`, then `gh_deb_src [--no-update]`. Makes sure apt can fetch
# Debian's source packages (`apt-get source`): when no deb-src entry is there yet, adds one for the
# same archives and suites as the machine's own Debian entries, beside them, and updates the lists
# (with --no-update it sets GH_DEB_SRC_ADDED=1 instead, for a caller that updates anyway). Runs
# apt through sudo when not root.

gh_deb_src() {
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    if grep -rqs -e '^deb-src ' -e '^Types:.*deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
        return 0
    fi
    local entries=
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        # deb822: the same stanzas, for sources.
        entries=$(sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources)
        echo "$entries" | "${sudo[@]}" tee /etc/apt/sources.list.d/debian-src.sources >/dev/null
    elif [ -f /etc/apt/sources.list ]; then
        entries=$(sed -n 's/^deb \(.*debian.*\)/deb-src \1/p' /etc/apt/sources.list)
        echo "$entries" | "${sudo[@]}" tee /etc/apt/sources.list.d/debian-src.list >/dev/null
    fi
    if [ -z "$entries" ]; then
        echo "deb-src: no Debian entry in /etc/apt to take the source entries from" >&2
        return 1
    fi
    echo "deb-src: added source entries for Debian's archive"
    GH_DEB_SRC_ADDED=1
    if [ "${1:-}" != --no-update ]; then
        "${sudo[@]}" apt-get update -q
    fi
}
