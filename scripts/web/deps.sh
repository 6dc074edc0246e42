#!/usr/bin/env bash
# Builds zlib, libpng, libdeflate and GoogleTest for WebAssembly into build/web-deps/prefix.
# emcc's own ports would download them from the internet; these come from
# Debian: zlib and libpng as Debian source packages (apt-get source, through
# a private apt configuration with a deb-src entry, so the system's apt setup
# stays untouched), GoogleTest from the sources that libgtest-dev ships.
# Does nothing when the prefix is complete.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
deps="$root/build/web-deps"
prefix="$deps/prefix"
jobs="${FERMENT_JOBS:-8}"
if [ -f "$prefix/done" ]; then
    exit 0
fi
# emcc needs its acorn from Debian's node modules folder.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

fetch_sources() {
    local apt="$deps/apt"
    mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$deps/src"
    # The suite and mirror of the machine's own apt sources.
    local mirror="http://deb.debian.org/debian"
    local suite
    suite="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror $suite main" \
        >"$apt/sources.list"
    local options=(-o "Dir::Etc::SourceList=$apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
                   -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache")
    apt-get "${options[@]}" update >/dev/null
    (cd "$deps/src" && apt-get "${options[@]}" source zlib libpng1.6 libdeflate >/dev/null 2>&1)
}

# zlib, libpng and libdeflate are plain C with fixed file lists: compiled directly, which
# avoids their build systems' probing for a host.
build_c_library() {
    local name="$1" dir="$2"
    shift 2
    local objects=()
    mkdir -p "$deps/obj/$name"
    local file
    for file in "$@"; do
        local object="$deps/obj/$name/$(basename "$file" .c).o"
        emcc -O2 -I"$prefix/include" -c "$dir/$file" -o "$object" &
        objects+=("$object")
    done
    wait
    emar rcs "$prefix/lib/lib$name.a" "${objects[@]}"
}

mkdir -p "$prefix/include" "$prefix/lib"
if ! ls -d "$deps"/src/zlib-*/ >/dev/null 2>&1 || ! ls -d "$deps"/src/libpng1.6-*/ >/dev/null 2>&1 ||
    ! ls -d "$deps"/src/libdeflate-*/ >/dev/null 2>&1; then
    fetch_sources
fi
zlib_dir="$(ls -d "$deps"/src/zlib-*/ | head -1)"
png_dir="$(ls -d "$deps"/src/libpng1.6-*/ | head -1)"
deflate_dir="$(ls -d "$deps"/src/libdeflate-*/ | head -1)"

cp "$zlib_dir"/zlib.h "$zlib_dir"/zconf.h "$prefix/include/"
build_c_library z "$zlib_dir" adler32.c compress.c crc32.c deflate.c infback.c inffast.c \
    inflate.c inftrees.c trees.c uncompr.c zutil.c

cp "$png_dir"/scripts/pnglibconf.h.prebuilt "$prefix/include/pnglibconf.h"
cp "$png_dir"/png.h "$png_dir"/pngconf.h "$prefix/include/"
cp "$prefix/include/pnglibconf.h" "$png_dir/pnglibconf.h"
build_c_library png "$png_dir" png.c pngerror.c pngget.c pngmem.c pngpread.c pngread.c pngrio.c \
    pngrtran.c pngrutil.c pngset.c pngtrans.c pngwio.c pngwrite.c pngwtran.c pngwutil.c

cp "$deflate_dir"/libdeflate.h "$prefix/include/"
build_c_library deflate "$deflate_dir" lib/adler32.c lib/crc32.c lib/deflate_compress.c \
    lib/deflate_decompress.c lib/gzip_compress.c lib/gzip_decompress.c lib/utils.c \
    lib/zlib_compress.c lib/zlib_decompress.c
# pkg-config of the build looks only here (scripts/web/build.sh), never at the host's.
mkdir -p "$prefix/lib/pkgconfig"
cat >"$prefix/lib/pkgconfig/libdeflate.pc" <<PC
Name: libdeflate
Description: libdeflate built for WebAssembly
Version: $(basename "$deflate_dir" | sed 's/^libdeflate-//')
Cflags: -I$prefix/include
Libs: $prefix/lib/libdeflate.a
PC

emcmake cmake -S /usr/src/googletest -B "$deps/gtest" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_CXX_FLAGS="-fexceptions" -Dgtest_disable_pthreads=ON \
    >/dev/null
cmake --build "$deps/gtest" -j"$jobs" >/dev/null
cmake --install "$deps/gtest" >/dev/null
# CLI11 is headers only; a copy beside the others, so that the build does not
# take the host's /usr/include (its C library headers) along.
mkdir -p "$prefix/lib/cmake/CLI11"
cp -r /usr/include/CLI "$prefix/include/"
cat >"$prefix/lib/cmake/CLI11/CLI11Config.cmake" <<'CONFIG'
add_library(CLI11::CLI11 INTERFACE IMPORTED)
set_target_properties(CLI11::CLI11 PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${CMAKE_CURRENT_LIST_DIR}/../../../include")
CONFIG
touch "$prefix/done"
