#!/usr/bin/env bash
# The message template lists exactly the messages of the sources, and every
# catalogue translates all of them.
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bash "$source_dir/po/update-pot.sh" "$work/fresh.pot"
if ! diff -u "$source_dir/po/zelva.pot" "$work/fresh.pot"; then
  echo "FAIL: po/zelva.pot is out of date: run po/update-pot.sh"
  exit 1
fi
for po in "$source_dir"/po/*.po; do
  msgcmp "$po" "$source_dir/po/zelva.pot" || { echo "FAIL: $po lacks translations"; exit 1; }
  msgfmt --check -o /dev/null "$po"
done
echo "catalogues: all checks passed"
