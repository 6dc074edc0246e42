#!/usr/bin/env bash
# Gathers the terminal messages (every i18n::Tr("…") and i18n::Marked("…") in
# src/) into po/fermentalyskopie.pot and merges them into the German catalogue
# po/de.po, whose new entries then wait for their translation. Needs gettext.
# With --check it changes nothing and fails when a message of the sources has
# no finished translation in po/de.po (a test runs it so).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
check=0
if [ "${1:-}" = "--check" ]; then
    check=1
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
git ls-files 'src/*.cpp' 'src/*.h' | sort >"$work/POTFILES"
pot=po/fermentalyskopie.pot
if [ "$check" = 1 ]; then
    pot="$work/fermentalyskopie.pot"
fi
xgettext --language=C++ --from-code=UTF-8 --keyword=Tr --keyword=Marked --add-comments=TRANSLATORS \
    --package-name=fermentalyskopie --msgid-bugs-address=team@fermentalyskopie.de \
    --no-location --sort-output --files-from="$work/POTFILES" -o "$pot"
if [ "$check" = 1 ]; then
    # Every message of the sources translated, none of them only guessed.
    msgcmp po/de.po "$pot"
    exit 0
fi
if [ -f po/de.po ]; then
    msgmerge --quiet --update --backup=none --no-location --sort-output po/de.po "$pot"
else
    msginit --no-translator --locale=de_DE.UTF-8 --input="$pot" --output=po/de.po
fi
msgfmt --check --statistics -o /dev/null po/de.po
