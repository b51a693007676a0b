#!/usr/bin/env bash
# Regenerates po/zelva.pot from the sources of --check and --explain, and
# merges it into every catalogue. Usage: po/update-pot.sh [OUTPUT.pot]
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-po/zelva.pot}"
xgettext --language=C++ --from-code=UTF-8 --keyword=Tr --keyword=TrPlural:1,2 --keyword=Marked \
  --package-name=zelva --msgid-bugs-address= --sort-by-file --no-location \
  --omit-header -o "$out" tools/check/*.cpp 2>/dev/null
if [ "$#" -eq 0 ]; then
  for po in po/*.po; do msgmerge --quiet --update --backup=none "$po" "$out"; done
fi
