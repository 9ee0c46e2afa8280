#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The 살림셈표 authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the libFuzzer targets with the CMake preset `fuzz` (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for a bounded time over a copy of its seed corpus in
# fuzz/corpus/, so the corpus in the repository never grows. Prints the executions per target;
# a target that finds a fault prints its report, keeps its reproducer under the build folder's
# fuzz-artifacts/ and makes the script fail.
# Usage: scripts/run_fuzzers.sh [seconds-per-target]   (FUZZ_BUILD_DIR overrides build/fuzz;
# FUZZ_JOBS=N runs N targets at a time, each still for the whole time, one core each)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
build_dir="${FUZZ_BUILD_DIR:-build/fuzz}"
jobs="${FUZZ_JOBS:-1}"

cmake --preset fuzz -B "$build_dir" >/dev/null
cmake --build "$build_dir" --target salim_fuzzers

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Runs one target over its corpus; its result line goes to $work/NAME/result.
run_one() {
    local fuzzer="$1" name log result executions
    name="$(basename "$fuzzer")"
    log="$work/$name/log"
    result="ok"
    if ! "$fuzzer" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$work/$name/artifacts/" "$work/$name/corpus" >"$log" 2>&1; then
        result="FAILED"
    fi
    executions="$(sed -n 's/^stat::number_of_executed_units: *\([0-9]*\).*/\1/p' "$log" | tail -n 1)"
    printf '%-22s %-6s %12s executions in %s s\n' "$name" "$result" "${executions:-?}" "$seconds" \
        >"$work/$name/result"
}

fuzzers=("$build_dir"/bin/fuzz_*)
for fuzzer in "${fuzzers[@]}"; do
    name="$(basename "$fuzzer")"
    mkdir -p "$work/$name/corpus" "$work/$name/artifacts"
    if [[ -d "fuzz/corpus/$name" ]]; then
        cp -r "fuzz/corpus/$name/." "$work/$name/corpus/"
    fi
done
running=0
for fuzzer in "${fuzzers[@]}"; do
    if ((running >= jobs)); then
        wait -n || true
        running=$((running - 1))
    fi
    run_one "$fuzzer" &
    running=$((running + 1))
done
wait

status=0
for fuzzer in "${fuzzers[@]}"; do
    name="$(basename "$fuzzer")"
    cat "$work/$name/result"
    if ! grep -q ' ok ' "$work/$name/result"; then
        status=1
        tail -n 60 "$work/$name/log" >&2
        mkdir -p "$build_dir/fuzz-artifacts/$name"
        cp -r "$work/$name/artifacts/." "$build_dir/fuzz-artifacts/$name/"
        echo "reproducers kept in $build_dir/fuzz-artifacts/$name" >&2
    fi
done
exit "$status"
