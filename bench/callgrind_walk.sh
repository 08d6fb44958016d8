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
build="${1:-build/release}"
if [ "$build" = build/release ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release -j 8 --target bench_walk_bench >/dev/null
fi
frames=30
small=200
large=1000
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

# count BENCHMARK FUNCTION N: instructions inside FUNCTION over the run.
count() {
  local file="$out/$1.$3"
  valgrind --tool=callgrind --callgrind-out-file="$file" --toggle-collect="*$2*" \
    "$build/bench/bench_walk_bench" --benchmark_filter="^$1/$3/iterations:$frames\$" \
    >/dev/null 2>&1
  awk '/^(summary|totals):/ { print $2; exit }' "$file"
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
