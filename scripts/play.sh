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
echo "play: no display found; running headless with the bot for 60 seconds of game time"
exec ./build/release/quadrant --headless --autoplay --seconds 60 "$@"
