#!/usr/bin/env bash
# `simulate --runs 20` with one worker and with one per core: both wall times, the ratio,
# and whether the two tables are the same byte for byte.
#
#   bench/simulate_jobs.sh [path/to/quadrant] [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
bin="${1:-./build/release/quadrant}"
runs="${2:-20}"
cores="$(nproc)"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

seconds() {  # wall seconds of the command, its output to $out/$1
  local name="$1"
  shift
  local t0 t1
  t0=$(date +%s%N)
  "$@" >"$out/$name"
  t1=$(date +%s%N)
  awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.2f", (b - a) / 1e9 }'
}

one=$(seconds one "$bin" simulate --runs "$runs" --seed 1 --jobs 1)
all=$(seconds all "$bin" simulate --runs "$runs" --seed 1)
echo "simulate --runs $runs --jobs 1:        ${one} s"
echo "simulate --runs $runs (jobs = $cores):  ${all} s"
echo "ratio: $(awk -v a="$one" -v b="$all" 'BEGIN { printf "%.1f", a / b }')x"
if cmp -s "$out/one" "$out/all"; then echo "tables: identical"; else
  echo "tables: DIFFERENT"
  exit 1
fi
