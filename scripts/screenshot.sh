#!/usr/bin/env bash
# Makes the README's picture, docs/screenshot.png: builds the optimised game and lets
# the bot play the first fourteen seconds of a run in a 720x1280 window (under Xvfb
# when there is no display), at a fixed step, so the same picture comes out each time.
# Usage: scripts/screenshot.sh [OUTPUT.png]
set -euo pipefail
cd "$(dirname "$0")/.."

out="${1:-docs/screenshot.png}"
mkdir -p "$(dirname "$out")"
out="$(cd "$(dirname "$out")" && pwd)/$(basename "$out")"

./scripts/bootstrap.sh
cmake --preset release >/dev/null
cmake --build --preset release --target quadrant

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cat >"$work/shot.txt" <<SCRIPT
# The bot presses PLAY and plays; the picture is taken fourteen seconds in.
wait 14
expect /scene == "GameScene"
screenshot $out
SCRIPT
./scripts/with-display.sh ./build/release/quadrant --data-dir "$work/data" --hidden \
  --no-vsync --fixed-step --autoplay --seed 3 --script "$work/shot.txt"
echo "screenshot: wrote $out"
