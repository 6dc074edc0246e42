# The Debian packages the build and the tests need, and installing the missing
# ones. Sourced by the scripts in scripts/, bench/run.sh and .ci/.

BUILD_PACKAGES=(build-essential cmake pkg-config libsdl2-dev libpng-dev libcli11-dev
                libgtest-dev libgmock-dev libcups2-dev libdeflate-dev gettext
                libcairo2-dev fonts-dejavu-core)
# cups-daemon and cups-core-drivers: the printing tests start a cupsd of their own.
# acl: setfacl and getfacl, for the test that a save keeps a table's ACL.
# x11-xkb-utils: setxkbmap, for the window test with a German keyboard.
# poppler-utils: pdftotext and pdftoppm, for the tests of the PDF report.
# openbox and x11-utils (xprop): full screen in the window under a window manager.
TEST_PACKAGES=(xvfb xdotool imagemagick python3 cups-daemon cups-core-drivers acl x11-xkb-utils poppler-utils
               openbox x11-utils)
# Making the Debian package, and checking it as a distribution would.
PACKAGE_PACKAGES=(dpkg-dev file fakeroot lintian desktop-file-utils appstream debootstrap)
# The Windows build (scripts/windows.sh): the cross compiler, zlib for it,
# dpkg-dev to unpack the sources of SDL2, libpng and libdeflate, wine for the
# tests, NSIS and zip for the packages. Its tests under wine need TEST_PACKAGES
# besides, for the window tests.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix libz-mingw-w64-dev dpkg-dev wine64 nsis zip)
# What only continuous integration needs besides: the format check, and clang
# with libFuzzer for the reliability checks.
CI_PACKAGES=(clang-format clang-14 libclang-rt-14-dev libfuzzer-14-dev util-linux)

# Installs those of the given packages that are not installed yet; does
# nothing (and needs no network) when all are there.
install_missing() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    echo "installing: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    "${sudo[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}

# The web build (.ci/web.sh, scripts/web.sh): emscripten and node, Debian's
# sources of zlib and libpng (dpkg-dev unpacks them), and Chromium for the
# page test. npm comes with the machine's node where that is NodeSource's;
# Debian's own npm package is added only where no npm is there.
WEB_PACKAGES=(emscripten dpkg-dev nodejs chromium)
web_packages() {
    local list=("${WEB_PACKAGES[@]}")
    if ! command -v npm >/dev/null 2>&1; then
        list+=(npm)
    fi
    echo "${list[@]}"
}
