#!/usr/bin/env bash
# Installs the Debian packages needed to build, test and run everything here.
set -euo pipefail

packages=(
    build-essential cmake ninja-build g++ clang clang-format clang-tidy python3
    libgtest-dev googletest libgmock-dev libbenchmark-dev
    libcli11-dev nlohmann-json3-dev libpng-dev zlib1g-dev libstb-dev libarchive-dev
    qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-qpa-plugins libgl-dev
    xvfb xauth x11-utils x11-xserver-utils xdotool
    dbus-daemon at-spi2-core python3-pyatspi
    libclang-rt-14-dev
    mingw-w64 g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine64 wine dpkg-dev nsis
    help2man bash-completion man-db lintian appstream desktop-file-utils
)

# The Windows build compiles Debian's source package of libarchive (scripts/lib/libarchive-mingw.sh):
# apt needs a deb-src entry for it.
. "$(dirname "$0")/lib/deb-src.sh"
GH_DEB_SRC_ADDED=0
gh_deb_src --no-update

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
sudo=()
if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
fi
if [ ${#missing[@]} -eq 0 ]; then
    if [ "$GH_DEB_SRC_ADDED" = 1 ]; then
        "${sudo[@]}" apt-get update
    fi
    exit 0
fi
echo "setup: installing ${missing[*]}"
"${sudo[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y "${missing[@]}"
