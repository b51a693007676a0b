#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing zelva need,
# skipping those already present. Works as root, or through sudo otherwise.
# Usage: install-deps.sh [--cross aarch64] [--wasm] [--web] [--package]
#   --cross aarch64  also what scripts/cross-test.sh aarch64 needs: the cross
#                    compiler, qemu-user, GoogleTest's sources, and the arm64
#                    libraries zelva-render and the tests link (Debian multiarch)
#   --wasm           also emscripten and node for the same-bits check
#   --web            also what the web build and its browser tests need:
#                    emscripten, node and npm (npm ci --prefix web fetches the
#                    page's packages), and Chromium for the tests
#   --package        also what scripts/check-package.sh checks the package with:
#                    lintian, hardening-check (devscripts), appstream-util and
#                    debootstrap (for --install)
set -euo pipefail

cross_arches=()
want_wasm=false
want_web=false
want_package=false
while [ $# -gt 0 ]; do
  case $1 in
    --cross) [ "${2:-}" = aarch64 ] || { echo "install-deps: --cross takes aarch64" >&2; exit 2; }
             cross_arches+=(arm64); shift 2 ;;
    --wasm) want_wasm=true; shift ;;
    --web) want_web=true; shift ;;
    --package) want_package=true; shift ;;
    *) echo "usage: install-deps.sh [--cross aarch64] [--wasm] [--web] [--package]" >&2; exit 2 ;;
  esac
done

packages=(
  g++ make ninja-build cmake pkg-config
  qt6-base-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev libpng-dev libcairo2-dev libgif-dev
  libmpfr-dev
  xvfb xauth xdotool x11-utils x11-apps imagemagick fonts-dejavu-core fonts-liberation2
  clang libclang-rt-14-dev
  desktop-file-utils appstream openbox scdoc python3
  libxml2-utils time
  gettext locales
)
if [ ${#cross_arches[@]} -ne 0 ]; then
  # The arm64 libraries are installed beside the native ones; apt keeps the
  # two copies of each library at the same version.
  packages+=(g++-aarch64-linux-gnu qemu-user-static googletest
             libpng-dev:arm64 libgif-dev:arm64 libcairo2-dev:arm64 libmpfr-dev:arm64)
fi
$want_wasm && packages+=(emscripten nodejs node-acorn)
$want_web && packages+=(emscripten nodejs node-acorn chromium)
$want_package && packages+=(lintian devscripts appstream-util debootstrap)
# Debian's npm, unless the installed node brings its own (a node from another
# archive conflicts with Debian's npm package).
$want_web && ! command -v npm >/dev/null && packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
# The Czech messages of zelva-render --check are tested under a Czech locale.
has_czech_locale() { locale -a 2>/dev/null | grep -ix 'cs_CZ.utf-\?8' >/dev/null; }
[ ${#missing[@]} -eq 0 ] && has_czech_locale && exit 0

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "install-deps: run as root or install sudo" >&2; exit 1; }
  as_root=(sudo)
fi
if [ ${#missing[@]} -ne 0 ]; then
  echo "Installing: ${missing[*]}"
  for arch in "${cross_arches[@]}"; do
    dpkg --print-foreign-architectures | grep -qx "$arch" || "${as_root[@]}" dpkg --add-architecture "$arch"
  done
  "${as_root[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
has_czech_locale || "${as_root[@]}" localedef -i cs_CZ -c -f UTF-8 -A /usr/share/locale/locale.alias cs_CZ.UTF-8 || has_czech_locale
