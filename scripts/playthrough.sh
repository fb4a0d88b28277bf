#!/usr/bin/env bash
# Lets the player bot play the whole voyage of the shipped game, headless and as fast as the
# machine allows, from a new player to the first level of the second voyage, and prints its
# report. Builds the game first when needed.
#   scripts/playthrough.sh [SEED] [more game options, e.g. --autoplay-countries 1]
# The Markdown report goes to build/playthrough.md (or $ZEPHYRA_PLAYTHROUGH_REPORT). The exit
# status is the game's: 0 when the bot played it through, 4 when it met a fault.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ ! -x build/zephyra ]; then
  bash scripts/setup.sh
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build build -j"$(nproc 2>/dev/null || echo 2)" --target zephyra game_data >/dev/null

seed=${1:-1}
shift || true
report=${ZEPHYRA_PLAYTHROUGH_REPORT:-$PWD/build/playthrough.md}
# A data folder of its own: the bot starts as a new player and leaves the player's files alone.
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

cd build/game
status=0
XDG_DATA_HOME="$data" ALSOFT_DRIVERS=null ../zephyra --headless --no-splash-delay --fixed-dt 0.033333 \
  --autoplay "$seed" --autoplay-report "$report" "$@" || status=$?
echo "playthrough: report in $report"
exit "$status"
