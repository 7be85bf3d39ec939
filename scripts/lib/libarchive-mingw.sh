#!/usr/bin/env bash
# Builds libarchive for the Windows programs, once: Debian's own source package of it (the version
# the Linux build links, with Debian's patches), compiled with the mingw-w64 toolchain into a
# static library that reads zips through the mingw zlib, with every other compressor, the crypto,
# ACL and extended-attribute support left out. Installs it into DIR (default
# build/third_party/libarchive-mingw; CMake's GH_LIBARCHIVE_MINGW) and does nothing when DIR holds
# it already. Nothing of it is tracked.
#
#   bash scripts/lib/libarchive-mingw.sh [DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
dest=${1:-$root/build/third_party/libarchive-mingw}
if [ -f "$dest/.ready" ]; then
    exit 0
fi
start=$SECONDS

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
fi
missing=()
for p in dpkg-dev cmake ninja-build mingw-w64 libz-mingw-w64-dev wine64; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "libarchive-mingw: installing ${missing[*]}"
    "${sudo[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q "${missing[@]}"
fi
. "$root/scripts/lib/deb-src.sh"
gh_deb_src

work=$dest.work
rm -rf "$work" "$dest"
mkdir -p "$work"
# apt-get source unpacks into the current folder (and applies Debian's patches).
fetch_start=$SECONDS
# As root, apt warns that its download user cannot write here; it downloads all the same.
(cd "$work" && apt-get source -q libarchive 2>&1 >/dev/null | grep -v '^W: Download is performed unsandboxed' >&2 || true)
echo "libarchive-mingw: source fetched and unpacked in $((SECONDS - fetch_start)) s"
source=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'libarchive-*' | head -n 1)
if [ -z "$source" ]; then
    echo "libarchive-mingw: apt-get source libarchive unpacked no libarchive-* folder" >&2
    exit 1
fi
echo "libarchive-mingw: building $(basename "$source") for Windows"

# Its configure checks run test programs (CHECK_C_SOURCE_RUNS); without an emulator CMake crashes
# on them when cross-compiling, so they run under Wine, in a prefix of their own (a copy of the
# cached test prefix, which the Windows tests then copy again).
. "$root/scripts/lib/wine-prefix.sh" "$work/wine-prefix"
off=(
    ENABLE_MBEDTLS ENABLE_NETTLE ENABLE_OPENSSL ENABLE_CNG ENABLE_LIBB2 ENABLE_LZ4 ENABLE_LZO
    ENABLE_LZMA ENABLE_ZSTD ENABLE_BZip2 ENABLE_LIBXML2 ENABLE_EXPAT ENABLE_WIN32_XMLLITE
    ENABLE_PCREPOSIX ENABLE_LIBGCC ENABLE_ACL ENABLE_XATTR ENABLE_ICONV
    ENABLE_TAR ENABLE_CPIO ENABLE_CAT ENABLE_TEST ENABLE_COVERAGE
)
flags=()
for option in "${off[@]}"; do
    flags+=("-D$option=OFF")
done
configure_start=$SECONDS
cmake -S "$source" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/mingw-w64-x86_64.cmake" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$root/cmake/toolchains/wine-run.sh" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$dest" \
    -DENABLE_ZLIB=ON -DZLIB_USE_STATIC_LIBS=ON -DPOSIX_REGEX_LIB=NONE -DENABLE_INSTALL=ON "${flags[@]}" \
    >"$work/configure.log" 2>&1 || {
    tail -n 40 "$work/configure.log" >&2
    echo "libarchive-mingw: configuring failed (whole log: $work/configure.log)" >&2
    exit 1
}
echo "libarchive-mingw: configured in $((SECONDS - configure_start)) s"
cmake --build "$work/build" -j "$(nproc)" --target archive_static >"$work/build.log" 2>&1 || {
    tail -n 40 "$work/build.log" >&2
    echo "libarchive-mingw: building failed (whole log: $work/build.log)" >&2
    exit 1
}
mkdir -p "$dest/include" "$dest/lib"
cp "$source/libarchive/archive.h" "$source/libarchive/archive_entry.h" "$dest/include/"
cp "$work/build/libarchive/libarchive_static.a" "$dest/lib/libarchive.a"
basename "$source" >"$dest/VERSION"
wineserver -k >/dev/null 2>&1 || true
rm -rf "$work"
touch "$dest/.ready"
echo "libarchive-mingw: $(cat "$dest/VERSION") built in $((SECONDS - start)) s" \
    "($(du -k "$dest/lib/libarchive.a" | cut -f1) KiB)"
