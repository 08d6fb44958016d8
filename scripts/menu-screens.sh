#!/usr/bin/env bash
# Makes the main menu's pictures: docs/screens/menu-main-portrait.png,
# menu-talent-portrait.png (720x1280), menu-main-landscape.png and
# menu-talent-landscape.png (1280x720). Builds the optimised game and opens the menu of
# a player who finished the guided run and has 60 coins and a few levels, so the
# talent page shows affordable and greyed buttons and the badge its number; a fixed
# step makes the same pictures each time.
# Then the menu's guided visit of a player just back from the guided run, from the
# scripts scripts/screens/menu-visit-NAME.txt (with their NAME.prefs.json), which a
# window test also plays: menu-visit-talents (the first panel, over the page toggles),
# menu-visit-damage (the damage step on the talent page), menu-visit-cards (the first
# card's step on the skill page) and menu-visit-info (the card's information open),
# each -portrait.png and -landscape.png.
# Last menu-decoration.png (720x1280): the window test that checks the decoration's
# pixels draws the menu at a moment when a light of the tower's chain glows on the
# camera's side and three ships cross the sky, with the frame-rate display shown.
# Usage: scripts/menu-screens.sh [OUTPUT DIR]
# QUADRANT_EXE names a game already built (the build step is then skipped) and
# QUADRANT_TEST_APP its window tests (skipped when empty).
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"

dir="${1:-docs/screens}"
mkdir -p "$dir"
dir="$(cd "$dir" && pwd)"

exe="${QUADRANT_EXE:-}"
tests="${QUADRANT_TEST_APP-./build/release/tests/test_app}"
if [ -z "$exe" ]; then
  ./scripts/bootstrap.sh
  cmake --preset release >/dev/null
  cmake --build --preset release --target quadrant ${tests:+test_app}
  exe=./build/release/quadrant
fi
exe="$(cd "$(dirname "$exe")" && pwd)/$(basename "$exe")"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# A screen wide enough for the landscape window when a private Xvfb is started.
export QUADRANT_XVFB_SCREEN="${QUADRANT_XVFB_SCREEN:-1280x1280x24}"
levels='"DamageLevel":3,"AttackSpeedLevel":2,"AttackDistanceLevel":0,"HerkulMultiplierLevel":1,'
levels+='"CriticalChanceLevel":0,"CriticalMultiplierLevel":0,"HealthLevel":1,'
levels+='"HealthRegenerationLevel":0,"ManaLevel":0,"ManaRegenerationLevel":0,'
levels+='"ExperiencePerEnemyLevel":0,"ExperiencePerWaveLevel":2,"CoinPerEnemyLevel":0,'
levels+='"CoinPerWaveLevel":4'
shoot() {  # NAME WIDTH HEIGHT
  local data="$work/data-$1"
  mkdir -p "$data/Saves"
  echo '{"IsTutorialComplited":1,"policy":1,"BestWave":7}' >"$data/prefs.json"
  echo '{"data":{"Coin":60,"ActiveSkillCount":1,"ActiveSkills":[],"SkillHandlers":[],'\
'"MusicToggle":false,"SoundToggle":false,'"$levels"'}}' >"$data/Saves/SystemSave.txt"
  cat >"$work/$1.txt" <<SCRIPT
# The main page, then the talent page once its toggle's click has settled.
frames 30
expect /scene == "MainMenu"
expect /ui/LevelButtonNotifyText/text == "10"
screenshot $dir/menu-main-$1.png
frames 2
press TalentPageToggle
frames 30
expect /ui/TalentPageToggle/on == true
screenshot $dir/menu-talent-$1.png
SCRIPT
  ./scripts/with-display.sh "$exe" --data-dir "$data" --hidden --no-vsync --fixed-step \
    --seed 3 --width "$2" --height "$3" --script "$work/$1.txt"
  echo "menu-screens: wrote $dir/menu-main-$1.png and $dir/menu-talent-$1.png"
}
shoot portrait 720 1280
shoot landscape 1280 720

# visit NAME ORIENTATION WIDTH HEIGHT: scripts/screens/NAME.txt in a folder of its own,
# drawing only the frame it pictures, as the window test plays it.
visit() {
  local work_dir="$work/$1-$2"
  mkdir -p "$work_dir/data"
  cp "$root/scripts/screens/$1.prefs.json" "$work_dir/data/prefs.json"
  (cd "$work_dir" && "$root/scripts/with-display.sh" "$exe" --data-dir "$work_dir/data" \
    --hidden --no-vsync --fixed-step --draw-only-screenshots --seed 1 --width "$3" \
    --height "$4" --script "$root/scripts/screens/$1.txt" >/dev/null)
  mv "$work_dir/shot.png" "$dir/$1-$2.png"
  echo "menu-screens: wrote $dir/$1-$2.png"
}
for name in menu-visit-talents menu-visit-damage menu-visit-cards menu-visit-info; do
  visit "$name" portrait 720 1280
  visit "$name" landscape 1280 720
done
if [ -n "$tests" ]; then
  QUADRANT_MENU_DECORATION_PNG="$dir/menu-decoration.png" ./scripts/with-display.sh \
    "$tests" --gtest_filter='MenuDecorationPicture.*'
  echo "menu-screens: wrote $dir/menu-decoration.png"
fi
