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

# Excluded, as the comparison cannot hold for them: the window, CUPS and PDF
# report tests (no window, no CUPS and no cairo in the web build); the kill test (it kills the process it
# started, the script standing in for the program); the full disks (a small
# file system of the test's own, where the native run's copy does not lie);
# the script and the printers on a FIFO (only one of the two runs can read
# it, and node's file layer opens a FIFO like a file); tables held open by
# another process (node's file layer has no file locks); ACLs and sparse
# files (WebAssembly has neither).
FERMENT_TEST_PROGRAM="$root/scripts/web/play_both.sh" \
FERMENT_NATIVE_PROGRAM="$root/build/debug/src/app/fermentalyskopie" \
FERMENT_WEB_PROGRAM="$root/build/wasm/src/app/fermentalyskopie.js" \
    ctest --test-dir build/debug -j"$jobs" --timeout 300 --output-on-failure -L e2e \
    -E 'Window[A-Za-z]*Test\.|^(ReliabilityWindow|ReportTest|PrintingCups.*|ReliabilityKill|PrinterWaitsTest|ReliabilityShared)\.|FullDisk|CannotBeWritten|Acl|Holes|AScriptFromAPipe|ClosingTheWindowWhileEditing|HeldElsewhere|WithoutADisplayTheWindow'

# The page in headless Chromium, against the native snapshots.
bash scripts/web/page.sh
(cd tests/web && npm ci --no-audit --no-fund >/dev/null)
node tests/web/page_test.mjs "$root/build/debug/src/app/fermentalyskopie" "$root/build/web"
