#!/usr/bin/env bash
# Builds the fuzz targets with clang-14 and runs each of them for a while.
#
#   fuzz/run.sh [TARGET[:SECONDS]...]
#
# TARGET is numbers, sheet_file, keys, csv or script (default: all five), SECONDS the time
# for that target (default: FUZZ_SECONDS, else 600). New inputs go to
# WORK/TARGET/corpus and crash inputs to WORK/TARGET/artifacts, WORK being
# FUZZ_WORK_DIR or BUILD/work; the seeds in fuzz/corpus/TARGET are read too.
# Exits non-zero when a target finds a fault. FUZZ_BUILD_DIR chooses the
# build folder (default build/fuzz); FUZZ_JOBS runs that many fuzzing
# processes per target, each with its log in WORK/TARGET/log-N.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${FUZZ_BUILD_DIR:-$root/build/fuzz}"
work_root="${FUZZ_WORK_DIR:-$build/work}"
default_seconds="${FUZZ_SECONDS:-600}"
jobs="${FUZZ_JOBS:-1}"
requests=("$@")
if [ ${#requests[@]} -eq 0 ]; then
    requests=(numbers sheet_file keys csv script)
fi

CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DFERMENT_FUZZ=ON -DFERMENT_WITH_SDL=OFF -DFERMENT_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target fuzz_numbers fuzz_sheet_file fuzz_keys \
    fuzz_csv fuzz_script >/dev/null

# The targets mount a private /tmp of their own, which would hide a checkout
# or a work folder that lies in a temporary folder; they use the shared one then.
for folder in "$root" "$work_root"; do
    case "$(realpath -m "$folder")/" in
        /tmp/* | /var/tmp/* | /dev/shm/*) export FERMENT_FUZZ_SHARED_TMP=1 ;;
    esac
done

# Started as root, the targets become the user nobody in a private /tmp (see
# fuzz/fuzz_support.h): the folders they read and write are outside /tmp and
# must be reachable for nobody; where they are not, the targets stay root.
mkdir -p "$work_root"
chmod -R a+rwX "$work_root"
if [ "$(id -u)" -eq 0 ]; then
    if ! command -v setpriv >/dev/null ||
        ! setpriv --reuid=65534 --regid=65534 --clear-groups test -w "$work_root" ||
        ! setpriv --reuid=65534 --regid=65534 --clear-groups test -r "$root/fuzz/corpus/keys"; then
        echo "fuzz/run.sh: the user nobody cannot reach $work_root; the targets stay root"
        export FERMENT_FUZZ_AS_ROOT=1
    fi
fi

status=0
for request in "${requests[@]}"; do
    target="${request%%:*}"
    seconds="$default_seconds"
    if [ "$request" != "$target" ]; then
        seconds="${request#*:}"
    fi
    case "$target" in
        numbers) options=(-max_len=400) ;;
        sheet_file) options=(-max_len=34000 -timeout=30) ;;
        keys) options=(-max_len=4000 -timeout=30 -dict="$root/fuzz/keys.dict") ;;
        csv) options=(-max_len=8000 -dict="$root/fuzz/csv.dict") ;;
        script) options=(-max_len=4000 -dict="$root/fuzz/script.dict") ;;
        *) echo "fuzz/run.sh: unknown target $target" >&2; exit 2 ;;
    esac
    work="$work_root/$target"
    mkdir -p "$work/corpus" "$work/artifacts"
    chmod -R a+rwX "$work"
    echo "== fuzz_$target, $seconds s"
    # Several processes share the corpus folder; each writes its own log
    # (libFuzzer's -jobs would put the logs into the targets' private /tmp).
    pids=()
    for job in $(seq 1 "$jobs"); do
        "$build/fuzz/fuzz_$target" "${options[@]}" -max_total_time="$seconds" \
            -artifact_prefix="$work/artifacts/" -print_final_stats=1 \
            "$work/corpus" "$root/fuzz/corpus/$target" >"$work/log-$job" 2>&1 &
        pids+=($!)
    done
    result=0
    for pid in "${pids[@]}"; do
        wait "$pid" || result=1
    done
    for job in $(seq 1 "$jobs"); do
        grep -E '^(INFO: seed corpus|#[0-9]+[[:space:]]+(INITED|DONE)|stat::|==[0-9]+==|SUMMARY|fuzz front end|Fault|.*: FAULT|artifact_prefix|Test unit written)' \
            "$work/log-$job" | sed "s/^/[$job] /" || true
    done
    if [ "$result" -ne 0 ]; then
        for job in $(seq 1 "$jobs"); do
            tail -n 60 "$work/log-$job"
        done
        echo "fuzz_$target found a fault; its input is in $work/artifacts/" >&2
        status=1
    fi
done
exit "$status"
