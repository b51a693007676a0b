#!/usr/bin/env bash
# Checks the direction arithmetic of a forward move on all 2^32 headings
# (see tests/exact/all_headings.cpp): some 930 s of processor time, spread over every core.
# Usage: scripts/check-all-headings.sh [STRIDE]   (every STRIDE-th heading only)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target zelva_all_headings
/usr/bin/time -f "%e s elapsed, %U s user" ./build/release/tests/exact/zelva_all_headings "$@"
