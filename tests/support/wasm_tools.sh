# Sourced by the WebAssembly checks: skips the test (exit status 77) when
# emscripten or node is missing, and lets emscripten's JavaScript tools find
# acorn among Debian's node modules.
# Usage: source wasm_tools.sh "WHAT IS NOT CHECKED"
for tool in em++ node; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool missing: $1 is not checked (scripts/install-deps.sh --wasm)"
    exit 77
  fi
done
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# wasm_program BUILD_DIR NAME: the program the web build made in BUILD_DIR,
# or a failure naming what is missing (with em++ present, the web build
# makes it).
wasm_program() {
  if [ ! -f "$1/$2" ]; then
    echo "$1/$2 is missing: the web build did not make it" >&2
    exit 1
  fi
  echo "$1/$2"
}
