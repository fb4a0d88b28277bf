#!/usr/bin/env bash
# Runs every libFuzzer target (or the named ones) for a bounded time each, one after another on
# one core, and prints the executions and findings of each.
#
#   bash scripts/fuzz.sh [SECONDS] [TARGET ...]      (default: 300 seconds, every target)
#
# The targets are built with clang, AddressSanitizer and UndefinedBehaviorSanitizer in
# build-fuzz/ (scripts/setup.sh installs clang-14 and its runtime). Each target starts from its
# seed corpus in tests/fuzz/corpus/<target>/ and keeps what it finds in
# build-fuzz/corpus/<target>/; inputs that crash, leak, hang or run out of memory are written
# to build-fuzz/findings/<target>/ and listed at the end. The exit status is 1 when any target
# had a finding.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-300}"
shift || true
build="$root/build-fuzz"

if [[ ! -f "$build/CMakeCache.txt" ]]; then
    CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEPHYRA_FUZZ=ON \
        -DZEPHYRA_BENCH=OFF -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
fi

targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
    for source in "$root"/tests/fuzz/*.cpp; do
        targets+=("$(basename "$source" .cpp)")
    done
fi
# FUZZ_SKIP_BUILD=1 runs the targets as last built (while the tree is being edited).
if [[ "${FUZZ_SKIP_BUILD:-0}" != 1 ]]; then
    cmake --build "$build" -j2 --target "${targets[@]/#/fuzz_}" >/dev/null
fi

summary=()
found=0
for target in "${targets[@]}"; do
    corpus="$build/corpus/$target"
    findings="$build/findings/$target"
    mkdir -p "$corpus" "$findings"
    log="$build/findings/$target.log"
    # Each target runs in a folder of its own: names in fuzzed files resolve there, not in the
    # tree, and two runs of this script at once do not share files.
    work="$build/run/$target"
    mkdir -p "$work"
    (cd "$work" && LSAN_OPTIONS="suppressions=$root/tests/fuzz/lsan.supp" "$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "$root/tests/fuzz/corpus/$target" \
        >"$log" 2>&1) || true
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
    count=$(find "$findings" -type f | wc -l)
    found=$((found + count))
    summary+=("$(printf '%-22s %12s executions  %3d findings' "$target" "$runs" "$count")")
done

printf '%s\n' "${summary[@]}"
if [[ $found -gt 0 ]]; then
    echo "findings (replay one with: build-fuzz/tests/fuzz/fuzz_<target> <file>):"
    find "$build/findings" -mindepth 2 -type f
    exit 1
fi
