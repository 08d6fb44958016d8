#!/usr/bin/env bash
# Installs what is missing, builds the optimised game and starts it: in a window when
# there is a display, otherwise headless (the bot plays a minute and reports).
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/bootstrap.sh
cmake --preset release >/dev/null
cmake --build --preset release --target quadrant

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/release/quadrant "$@"
fi
echo "play: no display found; running headless: the bot plays the first minute of a run"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
printf 'wait 62\ndump\n' >"$work/minute.txt"
./build/release/quadrant --headless --autoplay --script "$work/minute.txt" "$@" >"$work/dump.txt"
state="$(grep '^{' "$work/dump.txt" | tail -n 1)"
wave="$(sed -n 's/.*"wave":\([0-9]*\).*/\1/p' <<<"$state")"
kills="$(sed -n 's/.*"kills":\([0-9]*\).*/\1/p' <<<"$state")"
echo "play: the bot reached wave ${wave:-?} with ${kills:-?} kills"
