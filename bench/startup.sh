#!/usr/bin/env bash
# Start to first frame: the median wall time from starting `quadrant` to the moment its
# first frame is done (stepped, drawn and shown), over several runs, in three set-ups:
#   headless        no window, the null sound device
#   window          under Xvfb, no sound card (the null sound device)
#   window+sound    under Xvfb with OpenAL's silent "null" driver: a real device as the
#                   game sees it, so the music path runs (cache folder in a fresh temp
#                   folder on the first run, then warm)
# The game runs a script that dumps its state before the second frame: the dump line
# on stdout marks the end of the first frame, so shutting down is not counted.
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
printf 'frames 1\ndump\n' >"$work/first-frame.txt"

# The median of the numbers on stdin.
median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

# Milliseconds of one run of the game with the given flags (and the environment given).
one_run() {
  local t0 t1
  t0=$(date +%s%N)
  # The first line that is a dump (a JSON object) ends the clock; the rest is drained.
  t1=$("$bin" --script "$work/first-frame.txt" --data-dir "$work/data" "$@" 2>/dev/null |
    { while IFS= read -r line; do
        case "$line" in '{'*) date +%s%N; break ;; esac
      done
      cat >/dev/null; })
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
