#!/usr/bin/env bash
# Frame work time of a late wave (50 enemies) in a 720x1280 window under Xvfb, with
# the release build: prints mean, P90 and P99 in milliseconds for each run (the frame
# limiter's sleep is not counted; "capped 1" says the limiter was pacing the loop).
#   bench/render_frames.sh [RUNS] [BENCH_BINARY]
# Builds the release preset's benchmark first unless a binary is given.
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-3}"
bin="${2:-}"
if [ -z "$bin" ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release -j 8 --target bench_render_arena_bench >/dev/null
  bin=build/release/bench/bench_render_arena_bench
fi

xvfb_pid=""
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT
# The screen is larger than the window so the window keeps its full 720x1280.
for n in $(seq 150 199); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
  Xvfb ":$n" -screen 0 1080x1920x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 1 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
  export DISPLAY=":$n"
  break
done
[ -n "$xvfb_pid" ] || { echo "render_frames: no free display for Xvfb" >&2; exit 1; }

for r in $(seq 1 "$runs"); do
  out=$("$bin" --benchmark_counters_tabular=false 2>/dev/null | grep '^ArenaFrames')
  field() { sed -n "s/.* $1=\([0-9.]*\)\([mku]\?\).*/\1\2/p" <<<"$out"; }
  capped=$(field capped)
  echo "run $r: mean $(field mean_ms) ms  P90 $(field p90_ms) ms  P99 $(field p99_ms) ms" \
       " ($(field width)x$(field height), $(field enemies) enemies, $(field meshes) meshes${capped:+, capped $capped})"
done
