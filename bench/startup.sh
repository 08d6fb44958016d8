#!/usr/bin/env bash
# Start to first frame: the median wall time of `quadrant --frames 1` (the process from
# exec to exit after its first frame) over several runs, in three set-ups:
#   headless        no window, the null sound device
#   window          under Xvfb, no sound card (the null sound device)
#   window+sound    under Xvfb with OpenAL's silent "null" driver: a real device as the
#                   game sees it, so the music path runs (cache folder in a fresh temp
#                   folder on the first run, then warm)
#
#   bench/startup.sh [path/to/quadrant] [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
bin="${1:-./build/release/quadrant}"
runs="${2:-9}"
work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The median of the numbers on stdin.
median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

# Milliseconds of one run of the game with the given flags (and the environment given).
one_run() {
  local t0 t1
  t0=$(date +%s%N)
  "$bin" --frames 1 --data-dir "$work/data" "$@" >/dev/null 2>&1
  t1=$(date +%s%N)
  echo $(((t1 - t0) / 1000000))
}

measure() {
  local label="$1"
  shift
  local times=()
  one_run "$@" >/dev/null  # warms the file cache (and Mesa's shader cache)
  for _ in $(seq 1 "$runs"); do times+=("$(one_run "$@")"); done
  printf '%-14s median %4s ms   runs: %s\n' "$label" "$(printf '%s\n' "${times[@]}" | median)" \
    "${times[*]}"
}

measure headless --headless

if [ -z "${DISPLAY:-}" ]; then
  for n in $(seq 99 140); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 720x1280x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 1 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
    export DISPLAY=":$n"
    break
  done
fi
measure window --no-vsync

printf '[general]\ndrivers = null\n' >"$work/alsoft.conf"
export ALSOFT_CONF="$work/alsoft.conf" XDG_CACHE_HOME="$work/cache"
measure window+sound --no-vsync
