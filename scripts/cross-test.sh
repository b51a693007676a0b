#!/usr/bin/env bash
# Cross-builds everything that has no window for another processor and runs
# the tests there under qemu-user: the core's tests, the golden traces and
# the example gallery, which must draw the same traces and pictures as on
# x86-64. GoogleTest is built from Debian's sources with the cross compiler.
# Usage: scripts/cross-test.sh aarch64 [ctest options...]
set -euo pipefail
cd "$(dirname "$0")/.."

case "${1:-}" in
  aarch64) triplet=aarch64-linux-gnu ;;
  *) echo "usage: scripts/cross-test.sh aarch64 [ctest options...]" >&2; exit 2 ;;
esac
target=$1
shift
started=$SECONDS
bash scripts/install-deps.sh --cross "$target"

toolchain=$PWD/cmake/$triplet.cmake
build=$PWD/build/cross-$target
googletest=$PWD/build/cross-$target-googletest

if [ ! -f "$googletest/install/lib/cmake/GTest/GTestConfig.cmake" ]; then
  cmake -S /usr/src/googletest -B "$googletest/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_GMOCK=OFF -DCMAKE_INSTALL_PREFIX="$googletest/install" >/dev/null
  cmake --build "$googletest/build"
  cmake --install "$googletest/build" >/dev/null
fi

cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
  -DZELVA_WARNINGS_AS_ERRORS=ON -DZELVA_BUILD_UI=OFF -DZELVA_BUILD_BENCHMARKS=OFF \
  -DGTest_DIR="$googletest/install/lib/cmake/GTest" >/dev/null
cmake --build "$build"
built=$SECONDS

status=0
# One test per core: under qemu-user each test is slow but uses one core.
ctest --test-dir "$build" --output-on-failure --timeout 1200 --no-tests=error -j "$(nproc)" "$@" || status=$?
echo "cross-test $target: built in $((built - started)) s, tested in $((SECONDS - built)) s," \
     "$((SECONDS - started)) s in all"
exit "$status"
