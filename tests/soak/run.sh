#!/usr/bin/env bash
# The long soak run: a million random keys (or KEYS) from seed SEED through
# the whole program under AddressSanitizer and UndefinedBehaviorSanitizer,
# in process with the shadow check of every sheet file (normal disk, printer
# ready; then a small disk that fills up, printer not ready), and the same
# keys through the program's own scripted run.
#
#   tests/soak/run.sh [KEYS [SEED]]
#
# SOAK_BUILD_DIR chooses the build folder (default build/fuzz, shared with
# fuzz/run.sh).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
keys="${1:-1000000}"
seed="${2:-20261222}"
build="${SOAK_BUILD_DIR:-$root/build/fuzz}"
# The lab report's fonts: fontconfig keeps its configuration until the end.
export LSAN_OPTIONS="suppressions=$root/fuzz/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DFERMENT_FUZZ=ON -DFERMENT_WITH_SDL=OFF -DFERMENT_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target soak_keys soak_runner fermentalyskopie >/dev/null

script="$build/soak-$seed-$keys.keys"
"$build/fuzz/soak_keys" "$seed" "$keys" >"$script"
timeout=$((keys / 1000 + 600))
"$build/fuzz/soak_runner" "$script" --timeout "$timeout"
"$build/fuzz/soak_runner" "$script" --small-disk 600 --printer-not-ready --timeout "$timeout"

play="$(mktemp -d)"
trap 'rm -rf "$play"' EXIT
start=$(date +%s)
set +e
(cd "$play" && timeout "$timeout" "$build/src/app/fermentalyskopie" --play "$script" \
    --snapshots snaps --printer printer.out >stdout.txt 2>stderr.txt)
result=$?
set -e
echo "scripted run: exit code $result after $(($(date +%s) - start)) s," \
    "$(ls "$play" | grep -c -E '\.(hfe|tb1)$') sheet files," \
    "$(stat -c %s "$play/printer.out" 2>/dev/null || echo 0) printer bytes"
if [ "$result" -ne 0 ]; then
    tail -n 40 "$play/stderr.txt" >&2
    exit 1
fi
