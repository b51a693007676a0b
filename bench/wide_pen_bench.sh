#!/usr/bin/env bash
# A pen wider than the picture: 1,000,000 one-pixel moves that each cover the
# whole picture in the colour that already fills it, drawn by zelva-render.
# Such moves change nothing and should cost next to nothing: the run should
# take well under 2 seconds. A second run changes the colour before every
# move, so every move is a full repaint, for comparison.
# Usage: wide_pen_bench.sh [RENDER]   (default build/release/tools/zelva-render)
set -euo pipefail
render=${1:-build/release/tools/zelva-render}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

moves=1000000
{ printf 'p(2147483647)'; head -c $((moves * 4)) /dev/zero | tr '\0' 'x' | sed 's/xxxx/f(1)/g'; } \
  >"$work/same.txt"
{ printf 'p(2147483647)'; for _ in $(seq 1000); do printf 'c(255,0,0)f(1)c(0,0,255)f(1)'; done; } \
  >"$work/changing.txt"

# seconds SCRIPT: wall time of one render, in seconds.
seconds() {
  local start end
  start=$(date +%s%N)
  "$render" "$1" "$work/out.bmp"
  end=$(date +%s%N)
  local ms=$(((end - start) / 1000000))
  printf '%d.%03d' $((ms / 1000)) $((ms % 1000))
}

printf '%-48s %8s s\n' "1,000,000 moves, picture already that colour" "$(seconds "$work/same.txt")"
printf '%-48s %8s s\n' "2,000 moves, each a full repaint" "$(seconds "$work/changing.txt")"
