#!/usr/bin/env bash
# Builds the libFuzzer harnesses of fuzz/ with clang and runs them all at once, each for
# SECONDS (default 60), starting from the seed corpora in fuzz/corpus/. Fails when any
# harness finds a crash, undefined behaviour, a leak or a broken invariant; the input
# that did it is left in build/fuzz/findings/<harness>/.
#   ./scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
case "$seconds" in
  '' | *[!0-9]*) echo "fuzz: SECONDS must be a whole number, not '$seconds'" >&2; exit 2 ;;
esac
harnesses=(save preferences assets script)
out=build/fuzz

cmake -S fuzz -B "$out" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$out" -j 8

pids=()
for h in "${harnesses[@]}"; do
  # A working corpus of its own, so the seeds in the repository stay small.
  mkdir -p "$out/corpus/$h" "$out/findings/$h"
  cp -n fuzz/corpus/"$h"/* "$out/corpus/$h/" 2>/dev/null || true
  dict=fuzz/json.dict
  [ "$h" = script ] && dict=fuzz/script.dict
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$out/fuzz_$h" "$out/corpus/$h" -dict="$dict" -max_total_time="$seconds" \
    -max_len=4096 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$out/findings/$h/" >"$out/$h.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!harnesses[@]}"; do
  h="${harnesses[$i]}"
  if wait "${pids[$i]}"; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/$h.log" | grep -o '[0-9]*$' || echo '?')
    echo "fuzz: $h clean ($runs inputs in ${seconds} s)"
  else
    failed=1
    echo "fuzz: $h FOUND A PROBLEM; see $out/$h.log and $out/findings/$h/" >&2
    grep -E 'ERROR|runtime error|SUMMARY|deadly signal' "$out/$h.log" | head -5 >&2 || true
  fi
done
exit "$failed"
