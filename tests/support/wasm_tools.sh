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
