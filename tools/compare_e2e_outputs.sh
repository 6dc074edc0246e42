#!/usr/bin/env bash
# Runs every end-to-end test of a build with FERMENT_E2E_KEEP, so that each
# test's folder (snapshots, printer files, sound logs, sheet files) is kept,
# and writes one line per kept file: its SHA-256 and its path.
#   tools/compare_e2e_outputs.sh BUILD_DIR OUT.sha256
# Two such lists from two builds, compared with diff, show every output that
# changed between them.
set -euo pipefail
build="$1"
out="$2"
keep="$(mktemp -d)"
trap 'rm -rf "$keep"' EXIT
FERMENT_E2E_KEEP="$keep" ctest --test-dir "$build" -L e2e -j"${JOBS:-8}" --timeout 300 \
    --output-on-failure >"$out.log" 2>&1 || echo "some e2e tests failed, see $out.log" >&2
# Left out, as they differ from run to run of the same build: the CUPS test
# server's own state, the temporary files of the kill test (named after the
# process and the clock) and the window's screenshots (taken while the cursor
# blinks) and the X window ids the window tests find (wid, geometry); the test's own
# temporary folder, which recovery copies name, is written as XXXXXX.
(cd "$keep" && find . -type f -print0 | sort -z | xargs -0 sha256sum) |
    grep -v -e '/cups/' -e '^[0-9a-f]*  ./ReliabilityKill\.' -e '/window\.png' -e '/wid$' -e '/geometry$' |
    sed 's/fermentalyskopie-e2e-[A-Za-z0-9]\{6\}/fermentalyskopie-e2e-XXXXXX/g' >"$out" || true
echo "$(wc -l <"$out") files listed in $out"
