#!/usr/bin/env bash
# Builds and runs the window benchmark on a private X server (Xvfb, 24-bit),
# then times the zelva-render program on the same script.
# Usage: bench/window/run_window_bench.sh BUILD_DIR [FORWARD_MOVES]
# BUILD_DIR should be a Release build with the window program enabled.
set -euo pipefail
build=$(realpath "$1")
moves=${2:-1000000}
cmake --build "$build" --target zelva_bench_window zelva-render -j2 >/dev/null

workdir=$(mktemp -d)
xvfb_pid=""
cleanup() {
  if [[ -n $xvfb_pid ]]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$workdir"
}
trap cleanup EXIT

display=""
for n in $(seq 150 199); do
  if [[ ! -e /tmp/.X$n-lock && ! -e /tmp/.X11-unix/X$n ]]; then display=":$n"; break; fi
done
[[ -n $display ]] || { echo "no free display number" >&2; exit 1; }
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$workdir/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

echo "load before: $(uptime)"
QT_QPA_PLATFORM=xcb "$build/bench/window/zelva_bench_window" "$workdir" "$moves"
start=$(date +%s%N)
"$build/tools/zelva-render" "$workdir/bench_script.txt" "$workdir/rendered.bmp"
end=$(date +%s%N)
printf '  %-34s %10.3f\n' "zelva-render program, wall s" "$(bc -l <<<"($end - $start) / 1000000000")"
echo "load after: $(uptime)"
