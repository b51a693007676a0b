#!/usr/bin/env bash
# Two windows started at the same instant on scripts of one folder: one keeps
# the folder's data.txt, the other moves to the user's own folder, and both
# draw, round after round.
# Usage: check_two_windows.sh ZELVA
set -uo pipefail
zelva=$1
work=$(mktemp -d)
pids=()
stop_windows() {
  [ ${#pids[@]} -eq 0 ] && return
  kill "${pids[@]}" 2>/dev/null
  wait "${pids[@]}" 2>/dev/null
  pids=()
}
trap 'stop_windows; rm -rf "$work"' EXIT
cd "$work"
export QT_QPA_PLATFORM=offscreen XDG_STATE_HOME=$work/state XDG_CONFIG_HOME=$work/config
mkdir scripts state
printf 'p(2) f(100) r(90) f(100)\n' >scripts/a.txt
printf 'p(3) l(90) f(50)\n' >scripts/b.txt
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# drawn FILE: the command file holds a whole drawing.
drawn() { [ -s "$1" ] && [ "$(tail -c 2 "$1" | od -An -c | tr -d ' ')" = '\r\n' ]; }

for round in 1 2 3 4; do
  rm -f scripts/data.txt state/zelva/data.txt
  "$zelva" scripts/a.txt 2>"err-a-$round.txt" &
  pids+=($!)
  "$zelva" scripts/b.txt 2>"err-b-$round.txt" &
  pids+=($!)
  for _ in $(seq 200); do
    drawn scripts/data.txt && drawn state/zelva/data.txt && break
    sleep 0.05
  done
  drawn scripts/data.txt || fail "round $round: the script's folder has no drawing"
  drawn state/zelva/data.txt || fail "round $round: the user's folder has no drawing"
  # One window drew a.txt and the other b.txt: the two command files differ.
  cmp -s scripts/data.txt state/zelva/data.txt && fail "round $round: one drawing was lost"
  stop_windows
done

if [ "$failures" -ne 0 ]; then echo "$failures check(s) failed"; exit 1; fi
echo "two windows: all checks passed"
