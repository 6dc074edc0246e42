#!/usr/bin/env bash
# The web build: the core's unit tests as WebAssembly under node, every
# end-to-end script run by the node program and compared byte for byte with
# the native run, and the page in headless Chromium. Expects the native
# build/debug of scripts/test.sh.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
jobs="${FERMENT_JOBS:-$(nproc)}"
FERMENT_JOBS="$jobs" bash scripts/web/build.sh
ctest --test-dir build/wasm -j"$jobs" --timeout 300 --output-on-failure

# Excluded, as the comparison cannot hold for them: the window and CUPS tests
# (no window, no CUPS in node), the kill test (it kills the process it
# started, the script standing in for the program), the full disk (a small
# file system of the test's own, where the native copy does not lie) and the
# script from a FIFO (only one of the two runs could read it).
FERMENT_TEST_PROGRAM="$root/scripts/web/play_both.sh" \
FERMENT_NATIVE_PROGRAM="$root/build/debug/src/app/fermentalyskopie" \
FERMENT_WEB_PROGRAM="$root/build/wasm/src/app/fermentalyskopie.js" \
    ctest --test-dir build/debug -j"$jobs" --timeout 300 --output-on-failure -L e2e \
    -E '^(WindowTest|PrintingCups.*|ReliabilityKill)\.|FullDisk|AScriptFromAPipe|ClosingTheWindowWhileEditing|WithoutADisplayTheWindow'
