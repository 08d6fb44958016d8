#!/usr/bin/env bash
# Plays one scenario headless in a fresh data folder, as a new player would meet the
# game: run.sh QUADRANT SCENARIO. A scenario NAME.txt may come with NAME.prefs.json,
# the stored preferences the player already has (a finished guided run, say). The exit
# code is the game's: 0 when every expect held. A NAME.save.json is the save file the
# player already has (equipped skill cards, say).
set -euo pipefail
data="$(mktemp -d "${TMPDIR:-/tmp}/quadrant-e2e.XXXXXX")"
trap 'rm -rf "$data"' EXIT
prefs="${2%.txt}.prefs.json"
if [[ -f "$prefs" ]]; then
  mkdir -p "$data/data"
  cp "$prefs" "$data/data/prefs.json"
fi
save="${2%.txt}.save.json"
if [[ -f "$save" ]]; then
  mkdir -p "$data/data/Saves"
  cp "$save" "$data/data/Saves/SystemSave.txt"
fi
"$1" --headless --seed 1 --data-dir "$data/data" --script "$2"
