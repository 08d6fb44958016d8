#!/usr/bin/env bash
# Instructions per enemy per frame of the game's arena (bench/arena_bench.cpp), counted
# by callgrind inside its frame function: enemies walking in (WalkingEnemies) and
# standing at their distance shooting the tower (AttackingEnemies). Each runs its 60
# frames at two enemy counts; the difference divided by the extra enemy-frames leaves
# out what does not grow with the enemies. Run it on two builds to compare them side by
# side; the counts are exact, so the shared machine's noise does not enter.
# Usage: bench/callgrind_arena.sh [build dir, default build/release]
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/callgrind_lib.sh
callgrind_setup bench_arena_bench "$@"
frames=60
small=50
large=500

# count BENCHMARK N: instructions inside the frame function over the run.
count() {
  callgrind_count bench_arena_bench "^$1/$2/iterations:$frames\$" "*ArenaFrame*"
}

echo "instructions per enemy-frame of the arena ($small vs $large enemies)"
for bench in WalkingEnemies AttackingEnemies; do
  a="$(count "$bench" "$small")"
  b="$(count "$bench" "$large")"
  awk -v name="$bench" -v a="$a" -v b="$b" -v n=$((large - small)) -v f=$frames \
    'BEGIN { printf "  %-17s %6.0f\n", name ":", (b - a) / (n * f) }'
done
