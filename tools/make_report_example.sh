#!/usr/bin/env bash
# Makes doc/images/bericht-seite-1.png, the first page of the lab report of a
# realistic fermentation, as the README shows it. Run after a build:
#   bash tools/make_report_example.sh [build/debug]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
program="$root/${1:-build/debug}/src/app/fermentalyskopie"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
# The readings typed in the editor, as a class would.
"$program" --play "$root/doc/examples/hefe.keys" --snapshots snaps >/dev/null
SOURCE_DATE_EPOCH=1766664000 "$program" report hefe.hfe --out bericht.pdf \
    --title "Hefegärung bei 25 °C und 35 °C" --names "Anna Beispiel, Ben Muster"
pdftoppm -f 1 -l 1 -r 80 -png bericht.pdf seite
cp seite-1.png "$root/doc/images/bericht-seite-1.png"
echo "doc/images/bericht-seite-1.png"
