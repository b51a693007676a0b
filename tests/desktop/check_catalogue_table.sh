#!/usr/bin/env bash
# The core's message tables leave out what only the desktop entries and the
# metainfo use, and keep what the core words, with or without a source
# reference, also where a desktop file shares the message.
# Usage: check_catalogue_table.sh SOURCE_DIR
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/cs.po" <<'PO'
msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"
"Plural-Forms: nplurals=3; plural=(n==1) ? 0 : (n>=2 && n<=4) ? 1 : 2;\n"

msgid "a core message"
msgstr "zpráva jádra"

#: src/learner/words.cpp
msgid "a referenced core message"
msgstr "zpráva jádra s odkazem"

#: desktop/cz.zelva.Zelva.desktop.in desktop/cz.zelva.Zelva.metainfo.xml.in
msgid "Turtle Graphics"
msgstr "Želví grafika"

#: desktop/cz.zelva.Zelva.desktop.in
#: tools/batch/sheet.cpp
msgid "turtle"
msgstr "želva"

#: desktop/cz.zelva.Zelva.metainfo.xml.in
#, c-format
msgid "%d moves"
msgstr "%d tahů"
PO
cmake -DOUTPUT="$work/tables.cpp" -DCATALOGUES="$work/cs.po" -P "$1/po/catalogue_table.cmake"
entries=$(grep 'kForms' "$work/tables.cpp" | grep -o '^    {"[^"]*"' | cut -d'"' -f2)
expected=$'a core message\na referenced core message\nturtle'
[ "$entries" = "$expected" ] || { echo "FAIL: the table holds"; echo "$entries"; echo "not"; echo "$expected"; exit 1; }
echo "catalogue table: the desktop files' messages are left out"
