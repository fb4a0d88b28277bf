#!/usr/bin/env bash
# Runs every libFuzzer target (or the named ones) for a bounded time each and prints the
# executions, the executions per second and the findings of each.
#
#   bash scripts/fuzz.sh [SECONDS] [TARGET ...]      (default: 300 seconds, every target)
#
#   FUZZ_JOBS=N     runs N targets at a time (default 1: one after another on one core)
#   FUZZ_RUNS=N     stops each target after N executions, when that comes before SECONDS
#   FUZZ_SKIP_BUILD=1  runs the targets as last built (while the tree is being edited)
#
# The targets are built with clang, AddressSanitizer and UndefinedBehaviorSanitizer in
# build-fuzz/ (scripts/setup.sh installs clang-14 and its runtime), through ccache when it is
# installed. Each target starts from its seed corpus in tests/fuzz/corpus/<target>/ and keeps
# what it finds in build-fuzz/corpus/<target>/; inputs that crash, leak, hang or run out of
# memory are written to build-fuzz/findings/<target>/ and listed at the end. The exit status
# is 1 when any target had a finding.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-300}"
shift || true
build="$root/build-fuzz"
jobs_max="${FUZZ_JOBS:-1}"
runs_max="${FUZZ_RUNS:--1}"
if ! [[ "$jobs_max" =~ ^[1-9][0-9]*$ ]]; then
    echo "fuzz.sh: FUZZ_JOBS must be a positive number, not '$jobs_max'" >&2
    exit 2
fi

if [[ ! -f "$build/CMakeCache.txt" ]]; then
    # The clang package gives "clang"; clang-14 alone, as setup.sh installs it, "clang-14".
    cc=clang cxx=clang++
    if ! command -v clang++ >/dev/null && command -v clang++-14 >/dev/null; then
        cc=clang-14 cxx=clang++-14
    fi
    launcher=()
    if command -v ccache >/dev/null; then
        launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    fi
    CC="$cc" CXX="$cxx" cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEPHYRA_FUZZ=ON \
        -DZEPHYRA_BENCH=OFF "${launcher[@]}" >/dev/null
fi

targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
    for source in "$root"/tests/fuzz/*.cpp; do
        targets+=("$(basename "$source" .cpp)")
    done
fi
if [[ "${FUZZ_SKIP_BUILD:-0}" != 1 ]]; then
    cmake --build "$build" -j2 --target "${targets[@]/#/fuzz_}" >/dev/null
fi

# One target's run; its summary line goes to findings/<target>.summary.
run_target() {
    local target="$1"
    local corpus="$build/corpus/$target"
    local findings="$build/findings/$target"
    mkdir -p "$corpus" "$findings"
    local log="$build/findings/$target.log"
    # Each target runs in a folder of its own: names in fuzzed files resolve there, not in the
    # tree, and targets running at once do not share files.
    local work="$build/run/$target"
    mkdir -p "$work"
    (cd "$work" && LSAN_OPTIONS="suppressions=$root/tests/fuzz/lsan.supp" "$build/tests/fuzz/fuzz_$target" \
        -max_total_time="$seconds" -runs="$runs_max" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$findings/" "$corpus" "$root/tests/fuzz/corpus/$target" >"$log" 2>&1) || true
    local runs rate count
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
    rate=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
    count=$(find "$findings" -type f | wc -l)
    printf '%-22s %12s executions %8s/s  %3d findings\n' "$target" "$runs" "$rate" "$count" \
        >"$build/findings/$target.summary"
}

for target in "${targets[@]}"; do
    while [[ $(jobs -rp | wc -l) -ge $jobs_max ]]; do
        wait -n || true
    done
    run_target "$target" &
done
wait

found=0
for target in "${targets[@]}"; do
    cat "$build/findings/$target.summary"
    found=$((found + $(find "$build/findings/$target" -type f | wc -l)))
done
if [[ $found -gt 0 ]]; then
    echo "findings (replay one with: build-fuzz/tests/fuzz/fuzz_<target> <file>):"
    find "$build/findings" -mindepth 2 -type f
    exit 1
fi
