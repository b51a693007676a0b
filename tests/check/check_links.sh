#!/usr/bin/env bash
# The learners' reader needs no picture library: a program built on the check
# library alone loads none of cairo, libpng or giflib, and checks a script as
# zelva-render --check does.
# Usage: check_links.sh CHECK_ALONE RENDER SCRIPT
set -uo pipefail
alone=$1 render=$2 script=$3
if loaded=$(ldd "$alone" | grep -E 'libcairo|libpng|libgif'); then
  echo "FAIL: the check library brings in: $loaded"
  exit 1
fi
for mode in --check --explain; do
  if ! diff <(LC_ALL=C "$alone" $mode "$script" 2>&1) <(LC_ALL=C "$render" $mode "$script" 2>&1); then
    echo "FAIL: $mode differs from zelva-render's"
    exit 1
  fi
done
echo "the check library links no picture library"
