#!/usr/bin/env bash
# The window saves its pictures through the raster codecs alone: it loads
# neither cairo nor giflib, which only zelva-render's vector pages and
# animations need.
# Usage: check_window_links.sh ZELVA
set -uo pipefail
if loaded=$(ldd "$1" | grep -E 'libcairo|libgif'); then
  echo "FAIL: the window brings in: $loaded"
  exit 1
fi
ldd "$1" | grep libpng >/dev/null || { echo "FAIL: the window does not load libpng to save a PNG"; exit 1; }
echo "the window links no cairo and no giflib"
