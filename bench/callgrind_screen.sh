#!/usr/bin/env bash
# What the run's screen costs in a crowded frame, counted by callgrind: instructions per
# frame of the whole engine step with 500 walking enemies (bench/arena_bench.cpp,
# WalkingEnemies/500: the start frame, one warm-up frame and 60 measured ones), and
# the part of it spent in the screen's and the speed controls' frame updates. Run it
# on two build folders to compare them side by side.
# Usage: bench/callgrind_screen.sh [build dir, default build/release]
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/callgrind_lib.sh
callgrind_setup bench_arena_bench "$@"
frames=62

# count FUNCTION: instructions inside FUNCTION over the benchmark's run.
count() {
  callgrind_count bench_arena_bench '^WalkingEnemies/500/iterations:60$' "*$1*"
}

step="$(count engine::Engine::Step)"
screen="$(count quadrant::UIController::OnUpdate)"
speed="$(count quadrant::GameSpeedManager::OnUpdate)"
echo "instructions per frame, 500 walking enemies ($frames frames)"
awk -v s="$step" -v f=$frames 'BEGIN { printf "  engine step:          %9.0f\n", s / f }'
awk -v s="$screen" -v f=$frames 'BEGIN { printf "  screen update:        %9.0f\n", s / f }'
awk -v s="$speed" -v f=$frames 'BEGIN { printf "  speed controls:       %9.0f\n", s / f }'
awk -v a="$screen" -v b="$speed" -v s="$step" 'BEGIN { printf "  share of the step:    %8.3f%%\n", 100 * (a + b) / s }'
