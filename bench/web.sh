#!/usr/bin/env bash
# The page's benchmark figures (bench/web_bench.mjs) beside the native ones:
# builds the page and the native program first. ROUNDS as the argument.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/web/build.sh" >/dev/null
bash "$root/scripts/web/page.sh"
cmake --preset release -S "$root" >/dev/null
cmake --build "$root/build/release" -j"${FERMENT_JOBS:-8}" --target fermentalyskopie >/dev/null
(cd "$root/tests/web" && npm ci --no-audit --no-fund >/dev/null)
node "$root/bench/web_bench.mjs" "$root/build/release/src/app/fermentalyskopie" "$root/build/web" "$@"
