#!/usr/bin/env bash
# The Windows program's tests, run here under wine:
#  1. the unit tests of the Windows build (ctest runs each through wine);
#  2. every end-to-end test of the native build, driving the Windows program
#     (FERMENT_E2E_PROGRAM; the window tests under Xvfb) — tests of what only
#     POSIX systems have skip, each with its reason;
#  3. the files those runs leave (snapshots, sound logs, printer files,
#     tables, CSV) compared byte for byte with those of the native program.
#   tests/windows/run.sh [WINDOWS_BUILD [NATIVE_BUILD]]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$(cd "${1:-$root/build/windows}" && pwd)"
native="${2:-$root/build/debug}"
jobs="${FERMENT_JOBS:-8}"
wine=/usr/lib/wine/wine64
export WINEPREFIX="$build/wine" WINEDEBUG=-all
# No prompts to install wine's .NET and HTML engines.
export WINEDLLOVERRIDES="mscoree,mshtml="

if [ ! -x "$native/src/app/fermentalyskopie" ]; then
    cmake --preset debug -S "$root" >/dev/null
    cmake --build "$native" -j"$jobs"
fi
# One wineserver for the whole run, so that each program starts at once.
/usr/lib/wine/wineserver -p || true
"$wine" wineboot --init >/dev/null 2>&1 || true
trap '/usr/lib/wine/wineserver -k 2>/dev/null || true; rm -rf "$keep"' EXIT
keep="$(mktemp -d)"

echo "== unit tests of the Windows build, under wine"
ctest --test-dir "$build" -j"$jobs" --timeout 300 --output-on-failure

echo "== end-to-end tests driving the Windows program under wine"
mkdir -p "$keep/windows" "$keep/native"
# Wine names files in the charset of the Unix locale: the tests' LC_ALL=C
# (for English messages) would leave it no umlauts, C.UTF-8 keeps them.
export FERMENT_E2E_PROGRAM="/usr/bin/env LC_ALL=C.UTF-8 $wine $build/src/app/fermentalyskopie.exe"
window_tests='Window[A-Za-z]*Test\.|^ReliabilityWindow\.'
FERMENT_E2E_KEEP="$keep/windows" ctest --test-dir "$native" -L e2e -E "$window_tests" \
    -j"$jobs" --timeout 300 --output-on-failure
# The window tests one at a time, each with a wineserver of its own: wine's
# desktop process stays on the X display of the first window it opened, and
# each test has an Xvfb of its own.
failed=0
for number in $(ctest --test-dir "$native" -N -L e2e -R "$window_tests" |
                sed -n 's/^ *Test *#\([0-9]*\):.*/\1/p'); do
    /usr/lib/wine/wineserver -k 2>/dev/null || true
    /usr/lib/wine/wineserver -w 2>/dev/null || true
    if FERMENT_E2E_KEEP="$keep/windows" ctest --test-dir "$native" -I "$number,$number" \
        --timeout 300 --output-on-failure >"$keep/window.log" 2>&1; then
        sed -n 's/^ *1\/1 Test *#[0-9]*: \([^ ]*\) .*[ *]\(Passed\|Skipped\|Failed\) .*/\1: \2 under wine/p' \
            "$keep/window.log"
    else
        cat "$keep/window.log"
        failed=1
    fi
done
[ "$failed" -eq 0 ]
unset FERMENT_E2E_PROGRAM
echo "== the same tests on the native program, for the comparison"
FERMENT_E2E_KEEP="$keep/native" ctest --test-dir "$native" -L e2e -j"$jobs" --timeout 300 \
    --output-on-failure >"$keep/native.log" 2>&1 || { cat "$keep/native.log"; exit 1; }

# Every file both runs left under the same name, compared. Left out, as they
# differ between two runs of one program: the CUPS server's state, the kill
# test's temporary names, the window tests' folders (keys typed by xdotool in
# real time: what they hold depends on timing; the window tests compare
# their pictures with the scripted run's themselves) and the recovery copies
# named after the process; and
# the typed-names test, where Windows refuses a name that POSIX takes.
hashes() {
    (cd "$1" && find . -type f -print0 | sort -z | xargs -0 sha256sum) |
        sed 's/^\([0-9a-f]*\)  \(.*\)$/\2\t\1/' |
        grep -v -e '/cups/' -e '^./ReliabilityKill\.' -e '/window\.png' -e '/wid\b' \
            -e '^./[^/]*Window[^/]*Test[^/]*/' -e '^./SchoolScreens/' -e '^./ReliabilityWindow\.' \
            -e '/state/' \
            -e '^./ReliabilityNames\.EachTypedNameMakesAFileOrIsRefusedClearly/' |
        LC_ALL=C sort -t "$(printf '\t')" -k1,1
}
hashes "$keep/windows" >"$keep/windows.sha256"
hashes "$keep/native" >"$keep/native.sha256"
LC_ALL=C join -t "$(printf '\t')" "$keep/windows.sha256" "$keep/native.sha256" >"$keep/both"
compared=$(wc -l <"$keep/both")
differing=$(awk -F '\t' '$2 != $3 {print $1}' "$keep/both")
echo "compared $compared files written by both programs"
if [ -n "$differing" ]; then
    echo "the Windows program wrote other bytes than the native one:" >&2
    echo "$differing" >&2
    exit 1
fi
if [ "$compared" -lt 100 ]; then
    echo "too few files compared: the runs went wrong" >&2
    exit 1
fi
