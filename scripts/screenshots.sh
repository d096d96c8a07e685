#!/usr/bin/env bash
# Draws the README's screenshots with the software renderer at 1280x720:
# the cover, the level select and two scenes of level 1 (its main view with
# the guide, the well with two items taken).
#   scripts/screenshots.sh PLAYTEST [FOLDER]    (FOLDER defaults to docs/screenshots)
set -euo pipefail
playtest="$1"
out="${2:-$(dirname "$0")/../docs/screenshots}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"

"$playtest" --app --size 1280x720 - > /dev/null <<SCRIPT
wait 1500
shot $out/cover.png
press CoverScreen.playButton
wait 1000
shot $out/level-select.png
SCRIPT

"$playtest" --room 1 --size 1280x720 - > /dev/null <<SCRIPT
wait 1000
shot $out/level1-main.png
actor
press Room1Main.well
wait 1500
press Room1Well.rope
press Room1Well.bucket
wait 1500
shot $out/level1-well.png
SCRIPT
