#!/usr/bin/env bash
# The core (the libraries zelva_core names) as another target builds it:
# every source compiles with emscripten's em++ and its own standard library,
# warnings as errors; none of the project's files that the
# core reaches includes a POSIX, Linux or thread header; and a program over
# the core alone, run as WebAssembly in node, prints for every example and
# test script exactly what the same program built natively prints. Exit
# status 77 (skipped) when emscripten or node is missing
# (scripts/install-deps.sh --wasm installs them).
# Usage: check_core_wasm.sh SOURCE_DIR CORE_SOURCES_LIST WORK_DIR NATIVE_PROGRAM
set -euo pipefail
source=$1 list=$2 work=$3 native=$4
source "$(dirname "$0")/../support/wasm_tools.sh" "the core's WebAssembly build"
mkdir -p "$work"
mapfile -t core < "$list"
program=("$source"/tests/core/core_replay.cpp)
flags=(-std=c++20 -O2 -fexceptions -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
       -Wold-style-cast -Werror -I"$source/src" -DZELVA_PORTABLE_ARITHMETIC=1)

# The project's own files the core reaches (system headers are left out).
em++ "${flags[@]}" -MM "${core[@]}" > "$work/core.d"
reached=$(tr ' \\' '\n\n' < "$work/core.d" | grep -E "^$source/src/.*\.(h|cpp)$" | sort -u)
platform='#include <(unistd\.h|fcntl\.h|sys/|linux/|pthread\.h|signal\.h|csignal|dirent\.h|poll\.h|termios\.h|dlfcn\.h|spawn\.h|thread|mutex|shared_mutex|condition_variable|future|semaphore|stop_token|barrier|latch)'
# shellcheck disable=SC2086
if found=$(grep -nE "$platform" $reached); then
  echo "the core reaches platform or thread headers:"
  echo "$found"
  exit 1
fi

# One file with the module inside; the host's files read directly.
em++ "${flags[@]}" -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sSINGLE_FILE=1 \
     "${core[@]}" "${program[@]}" -o "$work/core_replay.js"
scripts=("$source"/examples/*.txt "$source"/tests/tools/scripts/*.txt)
"$native" "${scripts[@]}" > "$work/native.txt"
node "$work/core_replay.js" "${scripts[@]}" > "$work/wasm.txt"
if ! cmp -s "$work/native.txt" "$work/wasm.txt"; then
  echo "the WebAssembly core differs from the native one:"
  diff "$work/native.txt" "$work/wasm.txt" | head -20
  exit 1
fi
echo "core: ${#core[@]} sources, $(grep -c '^script' "$work/wasm.txt") scripts alike"
