#!/usr/bin/env bash
# The layers: nothing in src/ (the core, the platform edge, the window) or in
# the web core includes a header of zelva-render's own parts in tools/
# (check/, render/, batch/, describe/); what two front ends share lives in
# the core. The build's include roots keep each library to the headers of
# what it links; this also covers the web core, built by emscripten alone.
# Usage: check_layers.sh SOURCE_DIR
set -euo pipefail
cd "$1"
if found=$(grep -rnE --include='*.h' --include='*.cpp' '#include "(check|render|batch|describe)/' \
             src web/core); then
  echo "FAIL: headers of tools/ included outside it:"
  echo "$found"
  exit 1
fi
echo "src/ and web/core include nothing from tools/"
