#!/usr/bin/env bash
# Builds the fuzz preset and runs every fuzz target for a bounded time each.
# Usage: fuzz/run_bounded.sh [SECONDS]   (30 by default)
# Fails when a target crashes, breaks an invariant, hangs or runs out of
# memory; the input that did it is kept in build/fuzz/artifacts/.
# The committed seed corpora stay untouched: each run grows a working copy in
# build/fuzz/corpus-work/<target>, which later runs start from. The targets run side by side, one per core.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-30}"
targets=(normaliser mapping replay readers surface explain describe pictures)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "${targets[@]/#/fuzz_}"

artifacts=build/fuzz/artifacts
mkdir -p "$artifacts"
# At most one target per core; each writes its own log, read once it has ended.
parallel=$(nproc)
run_target() {
  local target=$1 work="build/fuzz/corpus-work/$1" dict=()
  mkdir -p "$work"
  [[ "$target" != surface && "$target" != pictures ]] && dict=(-dict=fuzz/turtle.dict)
  "build/fuzz/fuzz/fuzz_$target" "$work" "fuzz/corpus/$target" "${dict[@]}" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
    -print_final_stats=1 -artifact_prefix="$artifacts/$target-" \
    2>"build/fuzz/$target.log"
}
declare -A pids=()
for target in "${targets[@]}"; do
  while (($(jobs -rp | wc -l) >= parallel)); do wait -n || true; done
  echo "== fuzz_$target for ${seconds}s"
  run_target "$target" &
  pids[$target]=$!
done
failed=()
for target in "${targets[@]}"; do
  if ! wait "${pids[$target]}"; then
    failed+=("$target")
    tail -n 40 "build/fuzz/$target.log"
  fi
  grep -E '^#[0-9]+[[:space:]]+DONE' "build/fuzz/$target.log" || true
  grep -E 'stat::number_of_executed_units' "build/fuzz/$target.log" || true
done

if ((${#failed[@]})); then
  echo "fuzzing failed for: ${failed[*]} (inputs in $artifacts/)" >&2
  exit 1
fi
echo "all fuzz targets ran ${seconds}s without a failure"
