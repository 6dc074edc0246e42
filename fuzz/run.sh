#!/usr/bin/env bash
# Builds the fuzz targets with clang-14 and runs each of them for a while.
#
#   fuzz/run.sh [SECONDS] [TARGET...]
#
# SECONDS per target (default 600); TARGET is numbers, sheet_file or keys
# (default: all three). New inputs go to build/fuzz/work/TARGET/corpus, crash
# inputs to build/fuzz/work/TARGET/artifacts; the seeds in fuzz/corpus/TARGET
# are read as well. Exits non-zero on the first target that finds a fault.
# FUZZ_BUILD_DIR chooses another build folder; FUZZ_JOBS runs that many
# fuzzing processes per target in parallel.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-600}"
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    targets=(numbers sheet_file keys)
fi
build="${FUZZ_BUILD_DIR:-$root/build/fuzz}"
jobs="${FUZZ_JOBS:-1}"

CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DFERMENT_FUZZ=ON -DFERMENT_WITH_SDL=OFF -DFERMENT_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target fuzz_numbers fuzz_sheet_file fuzz_keys >/dev/null

# The targets run as the user nobody when started as root (see
# fuzz/fuzz_support.h), in a private /tmp: every folder they write must be
# outside /tmp, given as an absolute path, and writable for nobody.
status=0
for target in "${targets[@]}"; do
    case "$target" in
        numbers) options=(-max_len=400) ;;
        sheet_file) options=(-max_len=34000 -timeout=30) ;;
        keys) options=(-max_len=4000 -timeout=30 -dict="$root/fuzz/keys.dict") ;;
        *) echo "fuzz/run.sh: unknown target $target" >&2; exit 2 ;;
    esac
    work="$build/work/$target"
    mkdir -p "$work/corpus" "$work/artifacts"
    chmod -R a+rwX "$build/work"
    echo "== fuzz_$target: $seconds s"
    set +e
    if [ "$jobs" -gt 1 ]; then
        (cd "$work" && "$build/fuzz/fuzz_$target" "${options[@]}" -max_total_time="$seconds" \
            -artifact_prefix="$work/artifacts/" -print_final_stats=1 -jobs="$jobs" \
            -workers="$jobs" "$work/corpus" "$root/fuzz/corpus/$target")
    else
        "$build/fuzz/fuzz_$target" "${options[@]}" -max_total_time="$seconds" \
            -artifact_prefix="$work/artifacts/" -print_final_stats=1 \
            "$work/corpus" "$root/fuzz/corpus/$target" 2>&1 |
            grep -v -E '^#[0-9]+\s+(NEW|REDUCE|pulse)' 
    fi
    result=${PIPESTATUS[0]}
    set -e
    if [ "$result" -ne 0 ]; then
        echo "fuzz_$target found a fault; its input is in $work/artifacts/" >&2
        status=1
        break
    fi
done
exit "$status"
