#!/usr/bin/env bash
# Reliability checks, bounded for continuous integration (about three
# minutes): the five fuzz targets for 80 seconds in all, and the soak run of
# random keys through the whole program under AddressSanitizer and
# UndefinedBehaviorSanitizer, in process with the shadow check of every sheet
# file, on a normal and on a small disk that fills up, and through the
# scripted run of the program itself. The kill test and the tests of bad
# input are end-to-end tests and run with the others (scripts/test.sh).
# fuzz/run.sh and tests/soak run the same things for longer.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/packages.sh"
install_missing clang-14 libclang-rt-14-dev libfuzzer-14-dev util-linux

build="$root/build/fuzz"
# The lab report's fonts: fontconfig keeps its configuration until the end.
export LSAN_OPTIONS="suppressions=$root/fuzz/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DFERMENT_FUZZ=ON -DFERMENT_WITH_SDL=OFF -DFERMENT_TESTS=OFF -DFERMENT_WERROR=ON >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null

echo "== fuzzing"
FUZZ_BUILD_DIR="$build" bash "$root/fuzz/run.sh" numbers:10 sheet_file:25 keys:25 csv:10 \
    script:10

echo "== soak"
"$build/fuzz/soak_keys" 20261222 100000 >"$build/soak.keys"
"$build/fuzz/soak_runner" "$build/soak.keys" --timeout 300
"$build/fuzz/soak_keys" 4711 40000 >"$build/soak-small-disk.keys"
"$build/fuzz/soak_runner" "$build/soak-small-disk.keys" --small-disk 400 --printer-not-ready \
    --timeout 300

# The same keys through the program's own scripted run: it must take them all
# and end on the closing Alt-X with exit code 0.
play="$(mktemp -d)"
trap 'rm -rf "$play"' EXIT
set +e
(cd "$play" && timeout 300 "$build/src/app/fermentalyskopie" --play "$build/soak.keys" \
    --snapshots snaps --printer printer.out >stdout.txt 2>stderr.txt)
result=$?
set -e
if [ "$result" -ne 0 ]; then
    tail -n 40 "$play/stderr.txt" >&2
    echo "the scripted soak run ended with exit code $result" >&2
    exit 1
fi
echo "scripted soak run: exit code 0, $(ls "$play" | grep -c -E '\.(hfe|tb1)$') sheet files," \
    "$(stat -c %s "$play/printer.out" 2>/dev/null || echo 0) printer bytes"
