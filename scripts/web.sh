#!/usr/bin/env bash
# Builds the program as a web page into build/web/ and serves it on
# 127.0.0.1 (the address is printed; PORT=8080 to choose the port).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/packages.sh"
# shellcheck disable=SC2046
install_missing $(web_packages) "${BUILD_PACKAGES[@]}"
bash "$root/scripts/web/build.sh"
bash "$root/scripts/web/page.sh"
echo "the page is in $root/build/web; Ctrl-C ends the server"
exec node "$root/tools/web/serve.mjs" "$root/build/web" "${PORT:-0}"
