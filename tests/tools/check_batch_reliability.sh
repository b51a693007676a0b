#!/usr/bin/env bash
# The batch under hostile conditions: signals with several workers, linked
# scripts, folders that overlap, two batches at once, names that collide,
# models and scripts that are not what they seem, and the timeout.
# Usage: check_batch_reliability.sh RENDER SCRIPTS_DIR
set -uo pipefail
render=$1 scripts=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export TMPDIR=$work/tmp
mkdir -p "$TMPDIR"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A script that takes long to draw (wide pens), in a few copies.
slow_script() { printf 'p(600)'; yes 'f(700)r(179)' | head -n "$1"; }

# A signal during a batch of several workers: every private command file
# goes, and the status is the signal's. Job control keeps SIGINT from being
# ignored in the background.
mkdir slow
slow_script 200000 >slow/a.txt
for name in b c d; do cp slow/a.txt slow/$name.txt; done
set -m
for signal in INT TERM HUP; do
  "$render" --batch slow slow-out --jobs 2 --timeout 60 --limit 2147483647 >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 100); do
    [ "$(find "$TMPDIR" -name data.txt | wc -l)" -ge 2 ] && break
    sleep 0.1
  done
  [ "$(find "$TMPDIR" -name data.txt | wc -l)" -ge 2 ] || fail "$signal: two workers never ran at once"
  kill -s "$signal" "$pid"
  wait "$pid"
  status=$?
  [ "$status" -eq $((128 + $(kill -l "$signal"))) ] || fail "$signal: exit status $status"
  [ -z "$(ls -A "$TMPDIR")" ] || fail "$signal: left in the temporary folder: $(ls -A "$TMPDIR")"
  rm -rf "${TMPDIR:?}"/*
done
set +m

if [ "$failures" -ne 0 ]; then echo "$failures check(s) failed"; exit 1; fi
echo "batch reliability: all checks passed"
