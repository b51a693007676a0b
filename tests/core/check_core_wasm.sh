#!/usr/bin/env bash
# The core (the libraries zelva_core names) as another target builds it: the
# web build compiles every source with emscripten's em++ and its own standard
# library, warnings as errors; none of the project's files that those
# sources reach includes a POSIX, Linux or thread header; and a program over
# the core alone, run as WebAssembly in node, prints for every example and
# test script exactly what the same program built natively prints. Exit
# status 77 (skipped) when emscripten or node is missing
# (scripts/install-deps.sh --wasm installs them).
# Usage: check_core_wasm.sh SOURCE_DIR WEB_CORE_BUILD_DIR NATIVE_PROGRAM
set -euo pipefail
source=$1 build=$2 native=$3
source "$(dirname "$0")/../support/wasm_tools.sh" "the core's WebAssembly build"
program=$(wasm_program "$build" core_replay.js)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The project's own files the core's objects reached when the web build
# compiled them, as ninja recorded them (system headers are left out; a
# header found through a library's include root is named by its own place).
reached=$(ninja -C "$build" -t deps |
  awk '/^[^ \t]/ { core = index($0, "zelva_web_drawing.dir/") > 0; next } core { print $1 }' |
  xargs -r realpath -m | grep -E "^$source/src/.*\.(h|cpp)$" | sort -u)
if [ -z "$reached" ]; then
  echo "no record of the headers the core reaches in $build"
  exit 1
fi
platform='#include <(unistd\.h|fcntl\.h|sys/|linux/|pthread\.h|signal\.h|csignal|dirent\.h|poll\.h|termios\.h|dlfcn\.h|spawn\.h|thread|mutex|shared_mutex|condition_variable|future|semaphore|stop_token|barrier|latch)'
# shellcheck disable=SC2086
if found=$(grep -nE "$platform" $reached); then
  echo "the core reaches platform or thread headers:"
  echo "$found"
  exit 1
fi

scripts=("$source"/examples/*.txt "$source"/tests/tools/scripts/*.txt)
"$native" "${scripts[@]}" > "$work/native.txt"
node "$program" "${scripts[@]}" > "$work/wasm.txt"
if ! cmp -s "$work/native.txt" "$work/wasm.txt"; then
  echo "the WebAssembly core differs from the native one:"
  diff "$work/native.txt" "$work/wasm.txt" | head -20
  exit 1
fi
echo "core: $(wc -l <<<"$reached") files reached, $(grep -c '^script' "$work/wasm.txt") scripts alike"
