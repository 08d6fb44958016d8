#!/usr/bin/env bash
# Frame time of 5,000 enemies shooting at the tower from a ring around it, against 500:
# with a cost per enemy that does not grow with the crowd the ratio is about 10.
# Usage: bench/ring_ratio.sh [build dir, default build/release]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/release}"
if [ "$build" = build/release ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release -j 8 --target bench_physics_world_bench >/dev/null
fi
json="$(mktemp)"
trap 'rm -f "$json"' EXIT
"$build/bench/bench_physics_world_bench" --benchmark_filter='^AttackingRing/' \
  --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_format=json >"$json"
median() {
  jq -r --arg n "AttackingRing/$1_median" \
    '.benchmarks[] | select(.name == $n) | .real_time' "$json"
}
small="$(median 500)"
large="$(median 5000)"
awk -v s="$small" -v l="$large" 'BEGIN {
  printf "500 enemies:   %10.1f us a frame (median of 5)\n", s
  printf "5000 enemies:  %10.1f us a frame (median of 5)\n", l
  printf "ratio 5000/500: %.2f\n", l / s
}'
