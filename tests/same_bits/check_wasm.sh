#!/usr/bin/env bash
# Runs the same-bits program as WebAssembly in node, as the web build
# compiles it over the page's own core (the integer extended-precision
# arithmetic, as the build of any processor but x86-64 selects it): it must
# print the hash recorded for every processor. Exit status 77 (skipped) when
# emscripten or node is missing (scripts/install-deps.sh --wasm installs them).
# Usage: check_wasm.sh WEB_CORE_BUILD_DIR EXPECTED_HASH
set -euo pipefail
build=$1 expected=$2
source "$(dirname "$0")/../support/wasm_tools.sh" "the WebAssembly build"
program=$(wasm_program "$build" same_bits.js)
node "$program" "$expected"
