#!/usr/bin/env bash
# Installs what is missing, builds everything (Debug) and runs every test.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/packages.sh"
install_missing "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
cmake --preset debug -S "$root" >/dev/null
cmake --build "$root/build/debug" -j"$(nproc)"
# A hanging test fails after five minutes instead of holding up the run.
ctest --test-dir "$root/build/debug" -j"$(nproc)" --timeout 300 --output-on-failure
