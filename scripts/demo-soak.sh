#!/usr/bin/env bash
# The demo soak: the game, built with AddressSanitizer and UndefinedBehaviorSanitizer, sits on
# the main menu until demo play starts by itself and then plays it headless for 30 minutes of
# game time (fixed steps of 0.02 s). It fails on a sanitizer report, an error record in the
# log, or memory that keeps growing (resident size sampled every few seconds; the second half
# of the run may not exceed the first half's peak by more than SOAK_GROWTH_KB, default 8192).
# Not part of the test suite: it takes a long while. Usage: bash scripts/demo-soak.sh [MINUTES]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
minutes=${1:-30}
growth_limit=${SOAK_GROWTH_KB:-8192}

if [ ! -x build-asan/zephyra ]; then
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DZEPHYRA_SANITIZE=ON
fi
cmake --build build-asan -j2 --target zephyra

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r build-asan/game "$work/game"
cp -r build-asan/fsdata "$work/fsdata" 2>/dev/null || true
cp build-asan/website.url "$work/website.url" 2>/dev/null || true
printf '<GameInfo version="1"><Profiles><Player name="Soak" stage="7" level="1" maxStage="7" maxLevel="1"/></Profiles><ActivePlayer name="Soak"/></GameInfo>' \
  > "$work/game/GameInfo.xml"

# 30 s of idle menu, the cross fade, then the demo for the minutes asked.
frames=$(( (30 + 2 + minutes * 60) * 50 ))
echo "demo soak: $minutes minutes of demo play, $frames frames"
# exec: the sampled process id must be the game's, not the subshell's.
(cd "$work/game" && XDG_DATA_HOME="$work/home" ALSOFT_DRIVERS=null ASAN_OPTIONS=detect_leaks=0 \
   exec "$root/build-asan/zephyra" --headless --no-splash-delay --fixed-dt 0.02 --frames "$frames" \
   --screenshot "$work/last.png" >"$work/out.txt" 2>&1) &
pid=$!
samples=()
while kill -0 "$pid" 2>/dev/null; do
  rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
  [ -n "$rss" ] && samples+=("$rss")
  sleep 5
done
status=0
wait "$pid" || status=$?

log="$work/home/Korvane/Zephyra/log.htm"
failed=0
if [ "$status" -ne 0 ]; then
  echo "the game ended with status $status"; failed=1
fi
if grep -q "ERROR: AddressSanitizer\|runtime error:" "$work/out.txt"; then
  echo "sanitizer report:"; grep -m5 "ERROR: AddressSanitizer\|runtime error:" "$work/out.txt"; failed=1
fi
if [ -f "$log" ] && grep -q "Color = Red" "$log"; then
  echo "error records in the log:"; grep -o "Color = Red[^<]*>[^<]*" "$log" | head -5; failed=1
fi
n=${#samples[@]}
if [ "$n" -ge 4 ]; then
  half=$((n / 2))
  first=0; second=0
  for ((i = 0; i < half; i++)); do (( samples[i] > first )) && first=${samples[i]}; done
  for ((i = half; i < n; i++)); do (( samples[i] > second )) && second=${samples[i]}; done
  echo "resident memory: first half peak ${first} KiB, second half peak ${second} KiB ($n samples)"
  if (( second - first > growth_limit )); then
    echo "memory grew by $((second - first)) KiB"; failed=1
  fi
fi
if [ "$failed" -ne 0 ]; then
  echo "demo soak FAILED"; exit 1
fi
echo "demo soak passed"
