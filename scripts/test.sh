#!/usr/bin/env bash
# Builds Zephyra and runs every test: the normal build, then the test suite again
# under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

# Each source folder includes only its own layer and the layers below it.
python3 scripts/check-layers.py

jobs=$(nproc 2>/dev/null || echo 2)
export ALSOFT_DRIVERS=null

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"

if [ "${ZEPHYRA_SKIP_SANITIZERS:-0}" != 1 ]; then
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DZEPHYRA_SANITIZE=ON -DZEPHYRA_BENCH=OFF >/dev/null
  cmake --build build-asan -j"$jobs"
  echo "== tests under sanitizers =="
  ASAN_OPTIONS=detect_leaks=0 ctest --test-dir build-asan -j"$jobs" --output-on-failure -LE 'e2e|bench'
fi

echo "== tests =="
ctest --test-dir build -j"$jobs" --output-on-failure
