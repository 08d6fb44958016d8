#!/usr/bin/env bash
# Plays one scenario headless in a fresh data folder, as a new player would meet the
# game: run.sh QUADRANT SCENARIO. The exit code is the game's: 0 when every expect held.
set -euo pipefail
data="$(mktemp -d "${TMPDIR:-/tmp}/quadrant-e2e.XXXXXX")"
trap 'rm -rf "$data"' EXIT
"$1" --headless --seed 1 --data-dir "$data/data" --script "$2"
