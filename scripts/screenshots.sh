#!/usr/bin/env bash
# Makes the README's pictures with the built game's headless screenshot option:
# docs/screenshots/menu.png (the main menu), docs/screenshots/level.png (the first level
# in play) and docs/screenshots/map.png (the travel map of a player in the second country). Run after a build (bash scripts/run.sh or cmake --build build).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cp -r build/game "$work/game"
mkdir -p docs/screenshots
printf '<GameInfo version="1"><Profiles><Player name="Ann" firstMultIsShow="1" hintsEnabled="0"/></Profiles><ActivePlayer name="Ann"/></GameInfo>' \
  > "$work/game/GameInfo.xml"

shot() { # name frames events
  printf '%b' "$3" > "$work/game/events.txt"
  rm -rf "$work/home"
  (cd "$work/game" && XDG_DATA_HOME="$work/home" ALSOFT_DRIVERS=null "$root/build/zephyra" --headless \
     --no-splash-delay --fixed-dt 0.02 --seed 5 --frames "$2" --input events.txt \
     --screenshot "$root/docs/screenshots/$1.png")
  echo "docs/screenshots/$1.png"
}

shot menu 120 '60 move 400 231\n'
# Play, Set sail on the map, then a press on a chip: the clock runs and the chip turns.
shot level 480 '5 ldown 400 231\n6 lup\n60 ldown 720 510\n61 lup\n420 ldown 517 300\n421 lup\n460 move 620 520\n'
# Play, then the pointer rests on a level of Babylon: its tooltip lists the bonuses left.
printf '<GameInfo version="1"><Profiles><Player name="Ann" stage="2" level="5" maxStage="2" maxLevel="7"/></Profiles><ActivePlayer name="Ann"/></GameInfo>' \
  > "$work/game/GameInfo.xml"
shot map 110 '5 ldown 400 231\n6 lup\n80 move 233 137\n'
