#!/usr/bin/env bash
# A million moves drawn by zelva-render with pens 1, 2, 5 and 40 pixels wide,
# in interleaved rounds, for each build given: the median wall time of each
# pen and its ratio to the one-pixel pen of the same build. The moves are a
# star's, 200 pixels long, turning 121 degrees, so most of each line lies on
# the picture.
# Usage: pen_width_bench.sh ROUNDS RENDER...   (e.g. 3 build/release/tools/zelva-render
#        build/portable/tools/zelva-render)
set -euo pipefail
rounds=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pens=(1 2 5 40)
moves=1000000
for pen in "${pens[@]}"; do
  { printf 'p(%d)c(20,90,200)' "$pen"; head -c $((moves * 12)) /dev/zero | tr '\0' 'x' |
      sed 's/xxxxxxxxxxxx/f(200)r(121)/g'; } >"$work/p$pen.txt"
done

# milliseconds RENDER SCRIPT: wall time of one render into a BMP.
milliseconds() {
  local start end
  start=$(date +%s%N)
  "$1" "$2" "$work/out.bmp"
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}

declare -A times
for ((round = 0; round < rounds; ++round)); do
  for render in "$@"; do
    for pen in "${pens[@]}"; do
      times[$render,$pen]+="$(milliseconds "$render" "$work/p$pen.txt") "
    done
  done
done

median() { tr ' ' '\n' <<<"$1" | grep . | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
for render in "$@"; do
  one=$(median "${times[$render,1]}")
  for pen in "${pens[@]}"; do
    m=$(median "${times[$render,$pen]}")
    printf '%s p(%d): %s ms (rounds: %s), %s x p(1)\n' "$render" "$pen" "$m" "${times[$render,$pen]% }" \
      "$(awk -v a="$m" -v b="$one" 'BEGIN { printf "%.2f", a / b }')"
  done
done
