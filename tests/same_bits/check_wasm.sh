#!/usr/bin/env bash
# Builds the same-bits program as WebAssembly with emscripten, from the move
# arithmetic and the rasterisers alone, and runs it in node: it must print
# the hash recorded for every processor. Exit status 77 (skipped) when
# emscripten or node is missing (scripts/install-deps.sh --wasm installs them).
# Usage: check_wasm.sh SOURCE_DIR WORK_DIR EXPECTED_HASH
set -euo pipefail
source=$1 work=$2 expected=$3
source "$(dirname "$0")/../support/wasm_tools.sh" "the WebAssembly build"
mkdir -p "$work"
sources=("$source"/tests/same_bits/same_bits.cpp "$source"/src/exact/*.cpp
         "$source"/src/scripts/turtle_geometry.cpp
         "$source"/src/surface/line_raster.cpp "$source"/src/surface/shape_raster.cpp
         "$source"/src/surface/wide_line_spans.cpp)
# The integer extended-precision arithmetic, as the build of any processor
# but x86-64 selects it; one file with the module inside, as this emscripten
# would fetch a separate .wasm file by URL in a node that has fetch.
em++ -std=c++20 -O2 -fexceptions -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion \
     -Wold-style-cast -Werror -I"$source/src" -DZELVA_PORTABLE_ARITHMETIC=1 \
     -sENVIRONMENT=node -sEXIT_RUNTIME=1 -sSINGLE_FILE=1 "${sources[@]}" -o "$work/same_bits.js"
node "$work/same_bits.js" "$expected"
