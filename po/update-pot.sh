#!/usr/bin/env bash
# Regenerates po/zelva.pot from the sources of --check, --explain, --describe (the
# learners' reader in src/learner names its messages and words them)
# and the batch's contact sheet and table (with the GIF warning they show),
# and the desktop entries and metainfo,
# and merges it into every catalogue. Usage: po/update-pot.sh [OUTPUT.pot]
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-po/zelva.pot}"
xgettext --language=C++ --from-code=UTF-8 --keyword=Tr --keyword=TrPlural:1,2 --keyword=Plural:1,2 --keyword=Message --keyword=Marked \
  --keyword=Warn:1 \
  --package-name=zelva --msgid-bugs-address= --sort-by-file --no-location \
  --omit-header -o "$out" src/learner/*.cpp src/description/*.cpp src/comparison/*.cpp src/grading/*.cpp tools/check/*.cpp tools/describe/*.cpp tools/batch/*.cpp tools/render/gif_encoder.cpp \
  2>/dev/null
# The names and descriptions of the desktop entries and the metainfo, which
# msgfmt merges back into them at build time; their file references (kept
# in the catalogues by msgmerge) keep them out of the core's tables.
{
  echo
  xgettext --from-code=UTF-8 --add-location=file --omit-header -o - desktop/*.desktop.in \
    desktop/*.metainfo.xml.in
} >>"$out"
if [ "$#" -eq 0 ]; then
  for po in po/*.po; do msgmerge --quiet --update --backup=none "$po" "$out"; done
fi
