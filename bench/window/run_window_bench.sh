#!/usr/bin/env bash
# Builds and runs the window benchmark on a private X server (Xvfb, 24-bit),
# then times the zelva-render program on the same script.
# Usage: bench/window/run_window_bench.sh BUILD_DIR [FORWARD_MOVES]
# BUILD_DIR should be a Release build with the window program enabled.
set -euo pipefail
build=$(realpath "$1")
moves=${2:-1000000}
# As many build jobs as cmake chooses, or CMAKE_BUILD_PARALLEL_LEVEL.
cmake --build "$build" --target zelva_bench_window zelva-render >/dev/null

source "$(dirname "$0")/../../tests/support/x_session.sh"
workdir=$(mktemp -d)
trap 'stop_everything; rm -rf "$workdir"' EXIT
cd "$workdir"
start_x_server

echo "load before: $(uptime)"
QT_QPA_PLATFORM=xcb "$build/bench/window/zelva_bench_window" "$workdir" "$moves"
start=$(date +%s%N)
"$build/tools/zelva-render" "$workdir/bench_script.txt" "$workdir/rendered.bmp"
end=$(date +%s%N)
printf '  %-34s %10.3f\n' "zelva-render program, wall s" "$(bc -l <<<"($end - $start) / 1000000000")"
echo "load after: $(uptime)"
