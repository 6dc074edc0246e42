#!/usr/bin/env bash
# The Windows stage: the cross build with its zip and installer, its unit
# tests under wine, the end-to-end tests driving it (the window ones under
# Xvfb), and its outputs compared byte for byte with the native program's.
# Run after scripts/test.sh, whose build/debug it compares with.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
start=$SECONDS
FERMENT_JOBS="$(nproc)" bash "$root/scripts/windows.sh" --test
echo "windows stage: $((SECONDS - start)) s"
