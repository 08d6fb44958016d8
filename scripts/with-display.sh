#!/usr/bin/env bash
# Runs a command where windows can open: on the current display, else on a private
# Xvfb server (it picks a free display number itself), else through SDL's offscreen
# driver. Usage: scripts/with-display.sh COMMAND [ARGS...]
set -euo pipefail

xvfb_pid=""
number_file=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  [ -n "$number_file" ] && rm -f "$number_file"
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null 2>&1; then
  number_file="$(mktemp)"
  # -displayfd writes the display number once the server accepts connections.
  Xvfb -displayfd 3 -screen 0 "${QUADRANT_XVFB_SCREEN:-720x1280x24}" -nolisten tcp \
    3>"$number_file" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 1 100); do
    [ -s "$number_file" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ -s "$number_file" ]; then
    export DISPLAY=":$(head -n 1 "$number_file")"
  fi
fi
[ -n "${DISPLAY:-}" ] || export SDL_VIDEODRIVER=offscreen

"$@"
