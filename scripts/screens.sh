#!/usr/bin/env bash
# Makes the pictures of docs/screens/: the game in a hidden window at a fixed step, so
# the same pictures come out each time (under Xvfb when there is no display). Each
# picture is one scripted run in a fresh data folder, at a phone's portrait size and
# on its side.
#   consent-portrait.png, consent-landscape.png   the terms dialog of the first launch
# Usage: scripts/screens.sh [OUTPUT_FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."

out="${1:-docs/screens}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"

./scripts/bootstrap.sh
cmake --preset release >/dev/null
cmake --build --preset release --target quadrant

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# shot NAME WIDTH HEIGHT: the first launch's menu with its terms dialog.
shot() {
  local name="$1" width="$2" height="$3"
  cat >"$work/$name.txt" <<SCRIPT
frames 10
expect /scene == "MainMenu"
expect /game/policyDialog == true
screenshot $out/$name.png
SCRIPT
  ./scripts/with-display.sh ./build/release/quadrant --data-dir "$work/$name-data" --hidden \
    --no-vsync --fixed-step --seed 1 --width "$width" --height "$height" \
    --script "$work/$name.txt"
  echo "screens: wrote $out/$name.png"
}

shot consent-portrait 720 1280
shot consent-landscape 1280 720
