#!/usr/bin/env bash
# Renders SCRIPT with zelva-render, compares its trace with GOLDEN, and checks
# that the picture was written and nothing else was left behind.
# Usage: check_golden_trace.sh RENDER SCRIPT GOLDEN [renderer options...]
set -euo pipefail
render=$1 script=$2 golden=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/out" "$work/tmp"
(cd "$work/out" && TMPDIR="$work/tmp" "$render" "$@" --trace trace.txt "$script" picture.bmp)
diff -u "$golden" "$work/out/trace.txt"
[ "$(stat -c %s "$work/out/picture.bmp")" -eq 1960054 ]
[ "$(ls "$work/out" | tr '\n' ' ')" = "picture.bmp trace.txt " ]
[ -z "$(ls -A "$work/tmp")" ]  # the private command file went with its folder
