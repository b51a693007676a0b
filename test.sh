#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
# Usage: ./test.sh [preset]   (release by default: every test, the web page's
# in headless Chromium included; asan, tsan and portable for the other builds)
set -euo pipefail
cd "$(dirname "$0")"
preset="${1:-release}"
case $preset in
  release|web)
    # The web page's build and browser tests: emscripten, Chromium, node and
    # the npm packages the lock file pins.
    bash scripts/install-deps.sh --web
    npm ci --prefix web --no-audit --no-fund >/dev/null ;;
  *) bash scripts/install-deps.sh ;;
esac
cmake --preset "$preset"
cmake --build --preset "$preset"
ctest --preset "$preset"
