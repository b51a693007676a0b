#!/usr/bin/env bash
# Instructions executed per run of each wide-shape benchmark (1,000 shapes),
# counted by callgrind: unlike times, the counts do not move with the load of
# a shared machine. Give one or more builds of zelva_bench_wide_shapes, for
# example the x87 build and one with ZELVA_PORTABLE_ARITHMETIC=ON.
# Usage: wide_shape_instructions.sh BENCH...
#   (default build/release/bench/zelva_bench_wide_shapes)
set -euo pipefail
benches=("${@:-build/release/bench/zelva_bench_wide_shapes}")
cases=(WideLines/3 WideLines/40 WideLines/300 EllipseOutlines/1 EllipseOutlines/3
       EllipseOutlines/40 FilledEllipses)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# instructions BENCH CASE: millions of instructions in one iteration of CASE.
instructions() {
  local function=${2%%/*}
  valgrind --tool=callgrind --callgrind-out-file="$work/out" --toggle-collect="*${function}*" \
    "$1" --benchmark_filter="^$2\$" --benchmark_min_time=0 >/dev/null 2>"$work/log"
  awk '/Collected :/ { printf "%.1f", $NF / 1e6 }' "$work/log"
}

printf '%-20s' "case"
for bench in "${benches[@]}"; do printf ' %14s' "$(basename "$(dirname "$(dirname "$bench")")")"; done
printf '\n'
for case in "${cases[@]}"; do
  printf '%-20s' "$case"
  for bench in "${benches[@]}"; do printf ' %13sM' "$(instructions "$bench" "$case")"; done
  printf '\n'
done
