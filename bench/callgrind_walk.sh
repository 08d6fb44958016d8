#!/usr/bin/env bash
# Instructions per walking enemy per frame, counted by callgrind: the engine's frame
# (bench/walk_bench.cpp, WalkingEnemies) against a bare loop doing the same movement on
# plain structs (BareWalk). Each is run for 30 frames at two enemy counts and only the
# frame function is counted; the difference divided by the extra enemy-frames leaves
# out everything that does not grow with the enemies (the tower, the frame's fixed
# work, set-up).
# Usage: bench/callgrind_walk.sh [build dir, default build/release]
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/callgrind_lib.sh
callgrind_setup bench_walk_bench "$@"
frames=30
small=200
large=1000

# count BENCHMARK FUNCTION N: instructions inside FUNCTION over the run.
count() {
  callgrind_count bench_walk_bench "^$1/$3/iterations:$frames\$" "*$2*"
}

per_enemy_frame() {
  local a b
  a="$(count "$1" "$2" "$small")"
  b="$(count "$1" "$2" "$large")"
  awk -v a="$a" -v b="$b" -v n=$((large - small)) -v f=$frames 'BEGIN { printf "%.0f", (b - a) / (n * f) }'
}

engine="$(per_enemy_frame WalkingEnemies WalkFrameEngine)"
bare="$(per_enemy_frame BareWalk WalkFrameBare)"
echo "instructions per walking enemy-frame ($small vs $large enemies, $frames frames)"
printf "  engine frame: %6d\n" "$engine"
printf "  bare loop:    %6d\n" "$bare"
awk -v e="$engine" -v b="$bare" 'BEGIN { printf "  ratio:        %6.1f\n", e / b }'
