#!/usr/bin/env bash
# The example scripts are written as meant: --check has nothing to say.
# Usage: check_examples.sh RENDER EXAMPLES_DIR
set -uo pipefail
render=$1 examples=$2
failures=0
for script in "$examples"/[0-9]*.txt; do
  if ! LC_ALL=C "$render" --check "$script" >/tmp/zelva-check-example.$$ 2>&1; then
    echo "FAIL: $(head -3 /tmp/zelva-check-example.$$)"
    failures=$((failures + 1))
  fi
done
rm -f /tmp/zelva-check-example.$$
[ "$failures" -eq 0 ] || exit 1
echo "every example checks clean"
