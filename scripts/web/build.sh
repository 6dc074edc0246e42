#!/usr/bin/env bash
# Builds the WebAssembly tree in build/wasm: the core libraries, their unit
# tests (run under node by ctest), the scripted program for node and the page.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
jobs="${FERMENT_JOBS:-8}"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
bash "$root/scripts/web/deps.sh"
prefix="$root/build/web-deps/prefix"
# pkg-config finds the libraries built for WebAssembly, never the host's.
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig"
export PKG_CONFIG_PATH=""
if [ ! -f "$root/build/wasm/CMakeCache.txt" ]; then
    # The emulator without emcmake's --experimental-wasm-threads, which the
    # build does not use. The libraries are named one by one, as the
    # cross-compiling find_package looks only into emscripten's own sysroot.
    emcmake cmake -S "$root" -B "$root/build/wasm" -DCMAKE_BUILD_TYPE=Release \
        -DFERMENT_WITH_SDL=OFF -DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node \
        -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" \
        -DPNG_LIBRARY="$prefix/lib/libpng.a" -DPNG_PNG_INCLUDE_DIR="$prefix/include" \
        -DCLI11_DIR="$prefix/lib/cmake/CLI11" -DGTest_DIR="$prefix/lib/cmake/GTest" >/dev/null
fi
cmake --build "$root/build/wasm" -j"$jobs"
# The page's program, a tree of its own without exceptions.
if [ ! -f "$root/build/wasm-page/CMakeCache.txt" ]; then
    emcmake cmake -S "$root" -B "$root/build/wasm-page" -DCMAKE_BUILD_TYPE=Release \
        -DFERMENT_WITH_SDL=OFF -DFERMENT_TESTS=OFF -DFERMENT_WEB_PAGE=ON \
        -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" \
        -DPNG_LIBRARY="$prefix/lib/libpng.a" -DPNG_PNG_INCLUDE_DIR="$prefix/include" \
        -DCLI11_DIR="$prefix/lib/cmake/CLI11" >/dev/null
fi
cmake --build "$root/build/wasm-page" -j"$jobs" --target fermentalyskopie-page
