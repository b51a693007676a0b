#!/usr/bin/env bash
# Renders SCRIPT with zelva-render, compares its trace with GOLDEN, and checks
# that the picture was written and nothing else was left behind.
# Usage: check_golden_trace.sh RENDER SCRIPT GOLDEN [renderer options...]
set -euo pipefail
render=$1 script=$2 golden=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tmp_before=$(find "${TMPDIR:-/tmp}" -maxdepth 1 -name 'zelva-render-*' | wc -l)
(cd "$work" && "$render" "$@" --trace trace.txt "$script" picture.bmp)
diff -u "$golden" "$work/trace.txt"
[ "$(stat -c %s "$work/picture.bmp")" -eq 1960054 ]
[ "$(ls "$work" | tr '\n' ' ')" = "picture.bmp trace.txt " ]
tmp_after=$(find "${TMPDIR:-/tmp}" -maxdepth 1 -name 'zelva-render-*' | wc -l)
[ "$tmp_after" -le "$tmp_before" ]
