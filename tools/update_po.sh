#!/usr/bin/env bash
# Gathers the terminal messages (every i18n::Tr("…") in src/) into
# po/fermentalyskopie.pot and merges them into the German catalogue po/de.po,
# whose new entries then wait for their translation. Needs gettext.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
git ls-files 'src/*.cpp' 'src/*.h' | sort >po/POTFILES
xgettext --language=C++ --from-code=UTF-8 --keyword=Tr --keyword=Marked --add-comments=TRANSLATORS \
    --package-name=fermentalyskopie --msgid-bugs-address=team@fermentalyskopie.de \
    --no-location --sort-output --files-from=po/POTFILES -o po/fermentalyskopie.pot
rm po/POTFILES
if [ -f po/de.po ]; then
    msgmerge --quiet --update --backup=none --no-location --sort-output po/de.po po/fermentalyskopie.pot
else
    msginit --no-translator --locale=de_DE.UTF-8 --input=po/fermentalyskopie.pot --output=po/de.po
fi
msgfmt --check --statistics -o /dev/null po/de.po
