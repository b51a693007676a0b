#!/usr/bin/env bash
# The traps of tests/check/traps, each a script NAME.txt with the exact
# --check output in English (NAME.en) and Czech (NAME.cs): messages, notes,
# positions and their order. NAME.explain.LANG is the --explain output.
# Usage: check_traps.sh RENDER TRAPS_DIR
set -uo pipefail
render=$1
cd "$2"
failures=0
compare() {  # compare EXPECTED LANGUAGE ARGS...
  local expected=$1 language=$2
  shift 2
  if ! diff -u "$expected" <(LC_ALL=C.UTF-8 LANGUAGE=$language "$render" "$@" 2>&1); then
    echo "FAIL: $expected"
    failures=$((failures + 1))
  fi
}
for script in *.txt; do
  name=${script%.txt}
  compare "$name.en" "" --check "$script"
  compare "$name.cs" cs --check "$script"
  for language in en cs; do
    [ -f "$name.explain.$language" ] || continue
    compare "$name.explain.$language" "$([ $language = cs ] && echo cs)" --explain "$script"
  done
done
if [ "$failures" -ne 0 ]; then echo "$failures trap(s) differ"; exit 1; fi
echo "traps: all checks passed"
