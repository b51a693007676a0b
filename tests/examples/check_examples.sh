#!/usr/bin/env bash
# The examples and their gallery: every script draws exactly its committed
# picture, every picture has its script, and the generator still writes the
# generated scripts as they are committed.
# Usage: check_examples.sh ZELVA_RENDER EXAMPLES_DIR
set -uo pipefail
render=$1 examples=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

count=0
for script in "$examples"/[0-9]*.txt; do
  name=$(basename "$script" .txt)
  picture=$examples/pictures/$name.png
  count=$((count + 1))
  [ -f "$picture" ] || { fail "$name has no picture"; continue; }
  "$render" "$script" "$work/$name.png" || { fail "$name does not render"; continue; }
  # The same file is the same picture; otherwise the pixels decide (another
  # encoder setting may write the same picture differently).
  cmp -s "$work/$name.png" "$picture" && continue
  differences=$(compare -metric AE "$work/$name.png" "$picture" null: 2>&1)
  # ZELVA_RECORD_GOLDEN=1 re-records a picture whose pixels changed, as it
  # does for every golden picture of the tests.
  if [ "$differences" != 0 ] && [ "${ZELVA_RECORD_GOLDEN:-}" = 1 ]; then
    cp "$work/$name.png" "$picture" && echo "re-recorded $picture" && continue
  fi
  [ "$differences" = 0 ] || fail "$name draws a picture that differs from $picture in $differences pixels (ZELVA_RECORD_GOLDEN=1 re-records it)"
done
[ "$count" -ge 15 ] || fail "only $count examples"
for picture in "$examples"/pictures/*.png; do
  [ -f "$examples/$(basename "$picture" .png).txt" ] || fail "$picture has no script"
done

if command -v python3 >/dev/null; then
  mkdir "$work/generated"
  python3 "$examples/generate.py" "$work/generated" >/dev/null || fail "the generator failed"
  for script in "$work"/generated/*.txt; do
    cmp -s "$script" "$examples/$(basename "$script")" ||
      fail "$(basename "$script") is not what the generator writes"
  done
else
  echo "python3 missing: the generator is not checked"
fi

if [ "$failures" -ne 0 ]; then echo "$failures check(s) failed"; exit 1; fi
echo "examples: all $count draw their pictures"
