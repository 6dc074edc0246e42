#!/usr/bin/env bash
# Builds the Windows program from a Debian machine: installs the MinGW-w64
# cross compiler, wine and NSIS, builds SDL2, libpng and libdeflate for
# Windows from Debian's own sources (once; kept in build/windows-deps), then
# the program, and packs a zip and an installer into build/windows/dist.
#   bash scripts/windows.sh          build and pack
#   bash scripts/windows.sh --test   also run the tests under wine
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/packages.sh"
if [ "${1:-}" = "--test" ]; then
    # The window tests skip themselves without Xvfb, xdotool and the rest.
    install_missing "${BUILD_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
else
    install_missing "${BUILD_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}"
fi

jobs="${FERMENT_JOBS:-8}"
deps="$root/build/windows-deps"
export FERMENT_WIN_PREFIX="$deps/prefix"
toolchain="$root/cmake/mingw-w64-x86_64.cmake"
build="$root/build/windows"

# --- the libraries, from Debian's sources ------------------------------------
# A private apt configuration with the deb-src twins of the machine's own
# entries: nothing of the system's apt setup changes.
fetch_sources() {
    local apt="$deps/apt"
    mkdir -p "$apt/lists/partial" "$apt/sources.list.d" "$deps/src"
    : >"$apt/sources.list"
    if [ -f /etc/apt/sources.list ]; then
        sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$apt/sources.list"
    fi
    local file
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -e "$file" ] || continue
        sed 's/^Types:.*/Types: deb-src/' "$file" >"$apt/sources.list.d/$(basename "$file")"
    done
    for file in /etc/apt/sources.list.d/*.list; do
        [ -e "$file" ] || continue
        sed -n 's/^deb /deb-src /p' "$file" >"$apt/sources.list.d/$(basename "$file")"
    done
    apt_options=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/sources.list.d"
                 -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache"
                 -o "APT::Sandbox::User=root")
    apt-get "${apt_options[@]}" update >/dev/null
    local package version
    for package in libsdl2 libpng1.6 libdeflate; do
        # The newest version first; a mirror that lacks it (the security
        # archive's sources, say) gets the one before.
        local fetched=no
        for version in $(apt-cache "${apt_options[@]}" showsrc "$package" |
                         sed -n 's/^Version: //p' | sort -V -r -u); do
            if (cd "$deps/src" && apt-get "${apt_options[@]}" source --download-only \
                    "$package=$version" >/dev/null 2>&1); then
                (cd "$deps/src" && dpkg-source --no-check -x "${package}_${version#*:}.dsc" \
                    "$package" >/dev/null)
                fetched=yes
                echo "source: $package $version"
                break
            fi
        done
        if [ "$fetched" != yes ]; then
            echo "windows.sh: cannot fetch the sources of $package" >&2
            exit 1
        fi
    done
}

build_dependencies() {
    rm -rf "$deps/src" "$FERMENT_WIN_PREFIX" "$deps/build"
    mkdir -p "$FERMENT_WIN_PREFIX/include" "$FERMENT_WIN_PREFIX/lib/pkgconfig" "$deps/build"
    fetch_sources
    local common=(-DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release
                  -DCMAKE_INSTALL_PREFIX="$FERMENT_WIN_PREFIX")
    cmake -S "$deps/src/libpng1.6" -B "$deps/build/png" "${common[@]}" -DPNG_SHARED=OFF \
          -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF >/dev/null
    cmake --build "$deps/build/png" -j"$jobs" >/dev/null
    cmake --install "$deps/build/png" >/dev/null
    # SDL2 with only what the window uses: video, audio, events, timers.
    cmake -S "$deps/src/libsdl2" -B "$deps/build/sdl" "${common[@]}" -DSDL_SHARED=OFF \
          -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON -DSDL_JOYSTICK=OFF \
          -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF \
          -DSDL_MISC=OFF -DSDL_FILESYSTEM=OFF -DSDL_RENDER_D3D=OFF -DSDL_OPENGL=OFF \
          -DSDL_OPENGLES=OFF -DSDL_VULKAN=OFF >/dev/null
    cmake --build "$deps/build/sdl" -j"$jobs" >/dev/null
    cmake --install "$deps/build/sdl" >/dev/null
    # libdeflate, as natively, so that the PNG files come out byte for byte alike.
    make -C "$deps/src/libdeflate" -j"$jobs" CC=x86_64-w64-mingw32-gcc-posix \
         AR=x86_64-w64-mingw32-ar libdeflatestatic.lib >/dev/null
    cp "$deps/src/libdeflate/libdeflatestatic.lib" "$FERMENT_WIN_PREFIX/lib/libdeflate.a"
    cp "$deps/src/libdeflate/libdeflate.h" "$FERMENT_WIN_PREFIX/include/"
    printf '%s\n' "prefix=$FERMENT_WIN_PREFIX" 'Name: libdeflate' 'Description: libdeflate' \
        'Version: 1.14' 'Libs: -L${prefix}/lib -ldeflate' 'Cflags: -I${prefix}/include' \
        >"$FERMENT_WIN_PREFIX/lib/pkgconfig/libdeflate.pc"
    # GoogleTest from the sources Debian ships, CLI11 as the headers it is.
    cmake -S /usr/src/googletest -B "$deps/build/gtest" "${common[@]}" >/dev/null
    cmake --build "$deps/build/gtest" -j"$jobs" >/dev/null
    cmake --install "$deps/build/gtest" >/dev/null
    cp -r /usr/include/CLI "$FERMENT_WIN_PREFIX/include/"
    mkdir -p "$FERMENT_WIN_PREFIX/share/cmake"
    cp -r /usr/share/cmake/CLI11 "$FERMENT_WIN_PREFIX/share/cmake/"
    # Licences for the packages.
    mkdir -p "$FERMENT_WIN_PREFIX/licenses"
    cp "$deps/src/libsdl2/LICENSE.txt" "$FERMENT_WIN_PREFIX/licenses/SDL2.txt"
    cp "$deps/src/libpng1.6/LICENSE" "$FERMENT_WIN_PREFIX/licenses/libpng.txt"
    cp "$deps/src/libdeflate/COPYING" "$FERMENT_WIN_PREFIX/licenses/libdeflate.txt"
    cp /usr/share/doc/libz-mingw-w64-dev/copyright "$FERMENT_WIN_PREFIX/licenses/zlib.txt"
}

# Rebuilt only when this script changed since (the recipe is in it).
stamp="$(sha256sum "${BASH_SOURCE[0]}" "$toolchain" | sha256sum | cut -c1-16)"
if [ "$(cat "$deps/stamp" 2>/dev/null)" != "$stamp" ]; then
    start=$SECONDS
    build_dependencies
    rm -rf "$build"  # its cache names the libraries of before
    echo "$stamp" >"$deps/stamp"
    echo "windows.sh: libraries built in $((SECONDS - start)) s"
fi

# --- the program ---------------------------------------------------------------
# Warnings are errors where the build is tested (CI, developers), never in
# the plain build that packs the zip and the installer.
werror=OFF
if [ "${1:-}" = "--test" ]; then
    werror=ON
fi
cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
      -DFERMENT_WERROR="$werror" >/dev/null
cmake --build "$build" -j"$jobs"

# --- the zip and the installer -------------------------------------------------
version="$(sed -n 's/^project(fermentalyskopie VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")"
dist="$build/dist"
stage="$dist/Fermentalyskopie"
rm -rf "$dist"
mkdir -p "$stage/Lizenzen"
x86_64-w64-mingw32-strip -o "$stage/fermentalyskopie.exe" "$build/src/app/fermentalyskopie.exe"
x86_64-w64-mingw32-strip -o "$stage/fermentalyskopie-window.dll" \
    "$build/src/app/fermentalyskopie-window.dll"
cp "$root/packaging/windows/LIESMICH.txt" "$stage/"
cp "$FERMENT_WIN_PREFIX/licenses/"*.txt "$stage/Lizenzen/"
zip_file="$dist/fermentalyskopie-$version-windows-x64.zip"
(cd "$dist" && zip -q -r -X "$zip_file" Fermentalyskopie)
makensis -V2 -DVERSION="$version" -DSTAGE="$stage" \
    -DOUTFILE="$dist/fermentalyskopie-$version-setup.exe" "$root/packaging/windows/installer.nsi"
ls -l "$zip_file" "$dist/fermentalyskopie-$version-setup.exe"

if [ "${1:-}" = "--test" ]; then
    bash "$root/tests/windows/run.sh" "$build"
fi
