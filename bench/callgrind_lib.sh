# Shared by the callgrind scripts of bench/: sourced, not run.
# Sets `build` (first argument, default build/release, built there with the given
# target) and `out` (a scratch folder removed on exit).
# Usage: callgrind_setup TARGET "$@"
callgrind_setup() {
  local target="$1"
  shift
  build="${1:-build/release}"
  if [ "$build" = build/release ]; then
    cmake --preset release >/dev/null
    cmake --build --preset release -j 8 --target "$target" >/dev/null
  fi
  out="$(mktemp -d)"
  trap 'rm -rf "$out"' EXIT
}

# callgrind_count BENCH_BINARY FILTER FUNCTION: instructions inside FUNCTION (a pattern
# callgrind's --toggle-collect takes) over the run of the benchmarks FILTER selects.
callgrind_count() {
  local file="$out/$(echo "$2.$3" | tr -c 'A-Za-z0-9' '_')"
  valgrind --tool=callgrind --callgrind-out-file="$file" --toggle-collect="$3" \
    "$build/bench/$1" --benchmark_filter="$2" >/dev/null 2>&1
  awk '/^(summary|totals):/ { print $2; exit }' "$file"
}
