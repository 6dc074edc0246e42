#!/usr/bin/env bash
# The builds a packager may choose, tested and not only compiled: one without
# the window (scripted runs only) and without libcups, and a plain release
# build, which must build without -Werror on this compiler. Then the format
# check of every C++ source.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc)"

echo "== build without SDL and without libcups"
cmake -S "$root" -B "$root/build/minimal" -DCMAKE_BUILD_TYPE=Debug -DFERMENT_WERROR=ON \
    -DFERMENT_WITH_SDL=OFF -DFERMENT_WITH_CUPS=OFF >/dev/null
cmake --build "$root/build/minimal" -j"$jobs" >/dev/null
ctest --test-dir "$root/build/minimal" -j"$jobs" --timeout 300 --output-on-failure

echo "== plain release build"
cmake --preset release -S "$root" >/dev/null
cmake --build "$root/build/release" -j"$jobs" >/dev/null

echo "== clang-format"
cd "$root"
git ls-files -z '*.cpp' '*.h' '*.c' | xargs -0 clang-format --dry-run --Werror
