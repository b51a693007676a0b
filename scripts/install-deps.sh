#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing zelva need,
# skipping those already present. Works as root, or through sudo otherwise.
set -euo pipefail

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
  "${as_root[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
has_czech_locale || "${as_root[@]}" localedef -i cs_CZ -c -f UTF-8 -A /usr/share/locale/locale.alias cs_CZ.UTF-8 || has_czech_locale
