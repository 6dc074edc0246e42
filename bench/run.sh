#!/usr/bin/env bash
# Builds the release binaries with the benchmarks (build/bench) and prints every
# benchmark figure: the whole session against gnuplot and matplotlib, the
# per-step costs, the memory, and the window's figures under an Xvfb of its own.
# Arguments go to bench/bench.py (--rounds N, --no-window, --report FILE, --help).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/packages.sh"
install_missing "${BUILD_PACKAGES[@]}" xvfb xdotool libbenchmark-dev valgrind gnuplot-nox \
    python3-matplotlib
cmake -S "$root" -B "$root/build/bench" -DCMAKE_BUILD_TYPE=Release -DFERMENT_TESTS=OFF \
    -DFERMENT_BENCH=ON >/dev/null
cmake --build "$root/build/bench" -j"$(nproc)" >/dev/null
# The system Python: matplotlib comes from Debian's package, not from a pyenv.
exec /usr/bin/python3 "$root/bench/bench.py" "$@"
