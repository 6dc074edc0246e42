#!/usr/bin/env bash
# Stands in for the program in the end-to-end tests (FERMENT_TEST_PROGRAM):
# runs the WebAssembly build under node here, and the native build with the
# same arguments in a copy of this folder made before either ran. What the
# test sees is node's run; when the two runs differ in exit code, standard
# output or error, or any file in the folder (snapshots, printer files,
# sheets, sound logs), it says so on standard error and exits with 99.
set -u
native="${FERMENT_NATIVE_PROGRAM:?the native program}"
web="${FERMENT_WEB_PROGRAM:?the node program}"
here="$(pwd)"
copy="$(mktemp -d "${TMPDIR:-/tmp}/play-both.XXXXXX")"
trap 'rm -rf "$copy"' EXIT
mkdir "$copy/run"
cp -a . "$copy/run/"
# Paths into this folder point into the copy for the native run.
args=()
for arg in "$@"; do
    args+=("${arg//$here/$copy/run}")
done
(cd "$copy/run" && "$native" "${args[@]}" >"$copy/native.out" 2>"$copy/native.err" </dev/null)
nativeCode=$?
node "$web" "$@" >"$copy/web.out" 2>"$copy/web.err" </dev/null
webCode=$?
cat "$copy/web.out"
cat "$copy/web.err" >&2

differences=""
if [ "$nativeCode" -ne "$webCode" ]; then
    differences+="exit code: native $nativeCode, node $webCode"$'\n'
fi
if ! cmp -s "$copy/native.out" "$copy/web.out"; then
    differences+="standard output differs"$'\n'
fi
if ! cmp -s <(sed "s|$copy/run|$here|g" "$copy/native.err") "$copy/web.err"; then
    differences+="standard error differs: $(diff "$copy/native.err" "$copy/web.err" | head -5)"$'\n'
fi
# diff names special files of the same kind on both sides; those are alike.
tree_diff="$(diff -r --no-dereference "$copy/run" "$here" 2>&1 |
    grep -Ev '^File .* is a (fifo|character special file|socket) while file .* is a \1$')"
if [ -n "$tree_diff" ]; then
    differences+="files differ: $(echo "$tree_diff" | head -5)"$'\n'
fi
if [ -n "$differences" ]; then
    printf 'the node run differs from the native run (%s):\n%s' "$*" "$differences" >&2
    if [ -n "${FERMENT_COMPARE_LOG:-}" ]; then
        printf '%s: %s\n%s' "$here" "$*" "$differences" >>"$FERMENT_COMPARE_LOG"
    fi
    exit 99
fi
exit "$webCode"
