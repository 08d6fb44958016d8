#!/usr/bin/env bash
# Plays one scenario headless in a fresh data folder, as a new player would meet the
# game: run.sh QUADRANT SCENARIO. A scenario NAME.txt may come with NAME.prefs.json,
# the stored preferences the player already has (a finished guided run, say), and with
# NAME.save.json, the save file the player already has (coins, levels). A scenario plays
# with ads off, since an interstitial every minute of real time would cover the controls
# it presses, unless NAME.args gives other options for the game (--ads house, say). The
# exit code is the game's: 0 when every expect held.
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
options=(--ads off)
args="${2%.txt}.args"
if [[ -f "$args" ]]; then
  read -r -a options <"$args"
fi
"$1" --headless --seed 1 --data-dir "$data/data" "${options[@]}" --script "$2"
