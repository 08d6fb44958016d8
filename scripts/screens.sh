#!/usr/bin/env bash
# Makes the pictures of docs/screens/: the game in a hidden window at a fixed step, so
# the same pictures come out each time (under Xvfb when there is no display). Each
# picture is one scripted run in a fresh data folder, at a phone's portrait size and
# on its side.
#   consent-portrait.png, consent-landscape.png     the terms dialog of the first launch
#   guide-portrait.png, guide-landscape.png         a panel of the guided first run
#   upgrades-portrait.png, upgrades-landscape.png   the open upgrade panel over the arena
#   gameover-portrait.png, gameover-landscape.png   the game-over panel with its revives
#   end-portrait.png, end-landscape.png             the end panel's report
#   housead-portrait.png, housead-landscape.png     a house ad over the game-over panel
# The runs of the last five are the scripts of scripts/screens/ (NAME.txt, with the
# stored preferences NAME.prefs.json and the game's options NAME.args when there are
# such); each writes shot.png in its working folder. Only the frame of the picture is drawn, so the late ones come quickly.
# Usage: scripts/screens.sh [OUTPUT_FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"

out="${1:-docs/screens}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"

./scripts/bootstrap.sh
cmake --preset release >/dev/null
cmake --build --preset release --target quadrant

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# run WIDTH HEIGHT DATA SCRIPT [OPTIONS...]: the game in a hidden window with a script;
# ads off unless OPTIONS say otherwise, so no interstitial covers the panels these runs
# reach after minutes of play.
run() {
  local width="$1" height="$2" data="$3" script="$4"
  shift 4
  local options=(--ads off)
  if [[ $# -gt 0 ]]; then
    options=("$@")
  fi
  "$root/scripts/with-display.sh" "$root/build/release/quadrant" --data-dir "$data" --hidden \
    --no-vsync --fixed-step --draw-only-screenshots --seed 1 "${options[@]}" --width "$width" \
    --height "$height" --script "$script" >/dev/null
}

# shot NAME WIDTH HEIGHT: the first launch's menu with its terms dialog.
shot() {
  local name="$1" width="$2" height="$3"
  cat >"$work/$name.txt" <<SCRIPT
frames 10
expect /scene == "MainMenu"
expect /game/policyDialog == true
screenshot $out/$name.png
SCRIPT
  run "$width" "$height" "$work/$name-data" "$work/$name.txt"
  echo "screens: wrote $out/$name.png"
}

# scene NAME ORIENTATION WIDTH HEIGHT: scripts/screens/NAME.txt in a folder of its own.
scene() {
  local name="$1" orientation="$2" width="$3" height="$4"
  local dir="$work/$name-$orientation"
  mkdir -p "$dir/data"
  if [[ -f "scripts/screens/$name.prefs.json" ]]; then
    cp "scripts/screens/$name.prefs.json" "$dir/data/prefs.json"
  fi
  local options=()
  if [[ -f "scripts/screens/$name.args" ]]; then
    read -r -a options <"scripts/screens/$name.args"
  fi
  (cd "$dir" && run "$width" "$height" "$dir/data" "$root/scripts/screens/$name.txt" \
    "${options[@]}")
  mv "$dir/shot.png" "$out/$name-$orientation.png"
  echo "screens: wrote $out/$name-$orientation.png"
}

shot consent-portrait 720 1280
shot consent-landscape 1280 720
for name in guide upgrades gameover end housead; do
  scene "$name" portrait 720 1280
  scene "$name" landscape 1280 720
done
