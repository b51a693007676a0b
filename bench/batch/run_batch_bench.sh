#!/usr/bin/env bash
# A class of 1,000 scripts of 10,000 forward moves each, rendered to PNG with
# 1 and with 2 jobs: the wall time of each, the speed-up, and the peak memory.
# Usage: bash bench/batch/run_batch_bench.sh [BUILD_DIR] [SCRIPTS] [MOVES]
set -euo pipefail
build=${1:-build/release}
count=${2:-1000}
moves=${3:-10000}
render=$(realpath "$build/tools/zelva-render")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/class"

# Each script walks its own irregular path: lines of 5 to 64 pixels, turns
# of 7 to 170 degrees, a colour of its own.
awk -v count="$count" -v moves="$moves" -v dir="$work/class" 'BEGIN {
  for (s = 1; s <= count; s++) {
    file = sprintf("%s/s%04d.txt", dir, s)
    printf "p(1) c(%d,%d,%d)\n", (s * 37) % 256, (s * 91) % 256, (s * 53) % 256 > file
    for (m = 0; m < moves; m++) printf "f(%d)r(%d)\n", 5 + (m * 7 + s) % 60, 7 + (m * 13 + s * 3) % 164 > file
    close(file)
  }
}'
echo "$count scripts of $moves forward moves, $(du -sh "$work/class" | cut -f1)"

# run JOBS: wall seconds, processor seconds (user + system) and peak resident memory in kB.
run() {
  rm -rf "$work/out"
  /usr/bin/time -f "%e %U %S %M" -o "$work/usage" \
    "$render" --batch "$work/class" "$work/out" --jobs "$1" >/dev/null
  read -r wall user system rss <"$work/usage"
  echo "$wall $(awk -v u="$user" -v s="$system" 'BEGIN { printf "%.2f", u + s }') $rss"
}

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) processors"
read -r wall1 cpu1 rss1 < <(run 1)
read -r wall2 cpu2 rss2 < <(run 2)
echo "1 job:  ${wall1} s wall, ${cpu1} s of processor time, peak ${rss1} kB"
echo "2 jobs: ${wall2} s wall, ${cpu2} s of processor time, peak ${rss2} kB"
echo "speed-up: $(awk -v a="$wall1" -v b="$wall2" 'BEGIN { printf "%.2f", a / b }')x"
echo "peak per worker: ${rss1} kB for the process with one, $((rss2 - rss1)) kB more for the second"
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
