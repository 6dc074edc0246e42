#!/usr/bin/env bash
# Puts the page together in build/web from the WebAssembly build: the page
# and its program, the icons, the offline cache stamped with the build, and
# the scripted program for node (node build/web/fermentalyskopie.js --play …).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
out="$root/build/web"
app="$root/build/wasm/src/app"
mkdir -p "$out"
cp "$root"/web/index.html "$root"/web/page.css "$root"/web/page.js "$root"/web/manifest.webmanifest \
    "$root"/build/wasm-page/src/app/fermentalyskopie-page.js \
    "$root"/build/wasm-page/src/app/fermentalyskopie-page.wasm \
    "$app"/fermentalyskopie.js "$app"/fermentalyskopie.wasm "$out/"
for size in 192 512; do
    node "$root/tools/web/icon.mjs" "$out/icon-$size.png" "$size"
done
# A new build is a new cache: the service worker then fetches it anew.
stamp="$(cat "$out"/fermentalyskopie-page.* "$out"/page.* "$out"/index.html \
    "$out"/manifest.webmanifest "$out"/icon-*.png | sha256sum | cut -c1-12)"
sed "s/@VERSION@/$stamp/" "$root/web/sw.js" >"$out/sw.js"
