#!/usr/bin/env bash
# Makes the arena's pictures, docs/screens/arena-portrait.png (720x1280) and
# docs/screens/arena-landscape.png (1280x720): builds the optimised game and lets the
# bot play the first forty seconds of a run at a fixed step, so the same pictures
# come out each time.
# Usage: scripts/arena-screens.sh [OUTPUT DIR]
set -euo pipefail
cd "$(dirname "$0")/.."

dir="${1:-docs/screens}"
mkdir -p "$dir"
dir="$(cd "$dir" && pwd)"

./scripts/bootstrap.sh
cmake --preset release >/dev/null
cmake --build --preset release --target quadrant

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# A screen wide enough for the landscape window when a private Xvfb is started.
export QUADRANT_XVFB_SCREEN="${QUADRANT_XVFB_SCREEN:-1280x1280x24}"
shoot() {  # NAME WIDTH HEIGHT
  cat >"$work/$1.txt" <<SCRIPT
# The bot presses PLAY and plays; the picture is taken forty seconds in.
wait 40
expect /scene == "GameScene"
screenshot $dir/arena-$1.png
SCRIPT
  ./scripts/with-display.sh ./build/release/quadrant --data-dir "$work/data-$1" --hidden \
    --no-vsync --fixed-step --autoplay --seed 3 --width "$2" --height "$3" \
    --script "$work/$1.txt"
  echo "arena-screens: wrote $dir/arena-$1.png"
}
shoot portrait 720 1280
shoot landscape 1280 720
