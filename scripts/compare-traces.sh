#!/usr/bin/env bash
# Compares two zelva-render builds on random scripts: the traces of every
# drawing call and the BMP pictures must be byte for byte the same. Useful
# whenever the move arithmetic or the rasterisers change.
# Usage: scripts/compare-traces.sh OLD_RENDER NEW_RENDER [COUNT] [SEED]
#   A RENDER may be a command with arguments, e.g. "qemu-aarch64-static ./zelva-render".
set -euo pipefail
old="$1" new="$2" count="${3:-200}" seed="${4:-1}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

python3 - "$work" "$count" "$seed" <<'PY'
import random, sys
work, count, seed = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
rng = random.Random(seed)
def number(scale):
    kind = rng.random()
    if kind < 0.05:
        return str(rng.choice([2**31 - 1, -2**31, 2**30, -2**30]))
    return str(int(rng.gauss(0, scale)))
for i in range(count):
    turn_scale = rng.choice([10, 100, 1000, 10**6, 10**9])
    step_scale = rng.choice([5, 50, 300, 10**5])
    commands = []
    for _ in range(rng.randint(10, 3000)):
        c = rng.random()
        if c < 0.45:
            commands.append("f(%s)" % number(step_scale))
        elif c < 0.8:
            commands.append("%s(%s)" % (rng.choice("lr"), number(turn_scale)))
        elif c < 0.92:
            commands.append("p(%d)" % rng.choice([0, 1, 1, 2, 3, 4, 7, 20, 101]))
        else:
            commands.append("c(%d,%d,%d)" % tuple(rng.randint(0, 255) for _ in range(3)))
    with open("%s/s%05d.txt" % (work, i), "w") as out:
        out.write(" ".join(commands) + "\n")
PY

differ=0
for script in "$work"/s*.txt; do
  name="$(basename "$script" .txt)"
  $old --trace "$work/$name.old.trace" "$script" "$work/$name.old.bmp" >/dev/null 2>&1 || true
  $new --trace "$work/$name.new.trace" "$script" "$work/$name.new.bmp" >/dev/null 2>&1 || true
  if ! cmp -s "$work/$name.old.trace" "$work/$name.new.trace" || ! cmp -s "$work/$name.old.bmp" "$work/$name.new.bmp"; then
    differ=$((differ + 1))
    echo "differs: $name (seed $seed)"
    [ -n "${KEEP:-}" ] && cp "$script" "$work/$name".*.trace "$KEEP"/
  fi
  rm -f "$work/$name".*
done
echo "$count scripts, $differ differ"
[ "$differ" -eq 0 ]
