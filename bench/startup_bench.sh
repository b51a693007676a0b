#!/usr/bin/env bash
# What a process start costs: zelva-render --help, a one-move render to PNG
# and /bin/true, each run ROUNDS times by perf stat: the mean page faults,
# processor time and wall time of one run.
# Usage: startup_bench.sh ROUNDS [RENDER]   (default build/release/tools/zelva-render)
set -euo pipefail
rounds=$1
render=${2:-build/release/tools/zelva-render}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'f(100)' >"$work/one.txt"

# measure NAME COMMAND...: one line of perf stat's means.
measure() {
  local name=$1
  shift
  perf stat -r "$rounds" -x, -e page-faults,task-clock -o "$work/stat" "$@" >/dev/null
  local faults clock wall
  faults=$(awk -F, '$3 == "page-faults" { print $1 }' "$work/stat")
  clock=$(awk -F, '$3 == "task-clock" { printf "%.2f", $1 }' "$work/stat")
  # perf stat -r writes the wall time only in its plain report.
  wall=$(perf stat -r "$rounds" "$@" 2>&1 >/dev/null | awk '/seconds time elapsed/ { printf "%.2f", $1 * 1000 }')
  printf '%-9s page faults %6s, processor %6s ms, wall %6s ms\n' "$name" "$faults" "$clock" "$wall"
}
measure true /bin/true
measure help "$render" --help
measure one-move "$render" "$work/one.txt" "$work/one.png"
