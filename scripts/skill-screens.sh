#!/usr/bin/env bash
# Makes the skills' pictures: docs/screens/skill-page.png (the skill page with a card
# equipped and its popup open, drawn by a window test that builds the page into a bare
# canvas) and docs/screens/skills-run.png (a run whose player has both cards equipped,
# a second after the shock bomb burst, with the satellite on its orbit). Both at a
# fixed step, so the same pictures come out each time.
# Usage: scripts/skill-screens.sh [OUTPUT DIR]
set -euo pipefail
cd "$(dirname "$0")/.."

dir="${1:-docs/screens}"
mkdir -p "$dir"
dir="$(cd "$dir" && pwd)"

./scripts/bootstrap.sh
cmake --preset release >/dev/null
cmake --build --preset release --target quadrant test_app

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

QUADRANT_SKILL_PAGE_PNG="$dir/skill-page.png" ./scripts/with-display.sh \
  ./build/release/tests/test_app --gtest_filter='SkillPagePicture.*'
echo "skill-screens: wrote $dir/skill-page.png"

# The player's save and preferences, as a scenario brings them: both cards equipped,
# the guided run done.
mkdir -p "$work/data/Saves"
echo '{"data":{"Coin":0,"ActiveSkillCount":2,"ActiveSkills":["ShockBomb","Satellite"]}}' \
  >"$work/data/Saves/SystemSave.txt"
echo '{"IsTutorialComplited": 1, "policy": 1}' >"$work/data/prefs.json"
cat >"$work/run.txt" <<SCRIPT
press PlayButton
wait-until /scene == "GameScene" timeout 5
wait 20
press SatelliteSkillButton
wait 2.6
press ShockBombSkillButton
wait 2.3
screenshot $dir/skills-run.png
SCRIPT
./scripts/with-display.sh ./build/release/quadrant --data-dir "$work/data" --hidden --no-vsync \
  --fixed-step --seed 3 --width 720 --height 1280 --script "$work/run.txt"
echo "skill-screens: wrote $dir/skills-run.png"
