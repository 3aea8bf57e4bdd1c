#!/usr/bin/env bash
# Runs each fuzzer for a bounded time, all at once, starting from its seed corpus under
# tests/fuzz/corpus. What the fuzzers add to the corpus and any finding (crash, hang, broken
# invariant) go under BUILD_DIR/fuzz-runs/NAME/; the committed seeds are never changed.
#
#   tests/fuzz/run-fuzzers.sh [SECONDS] [BUILD_DIR]      (defaults: 60, build/fuzz)
#
# FUZZ_FORKS sets how many processes fuzz the whole program (default: the processors less one).
# Exits 1 when any fuzzer has a finding; its log names the input (replay it with
# BUILD_DIR/tests/fuzz/fuzz_NAME FILE, ZK_FUZZ_PRINT_SCRIPT=1 prints the program's as a script).
#
# Per-input leak checks are off: every run of the program keeps a little memory that a run in a
# process of its own would give back at exit (see tests/fuzz/README.md); LeakSanitizer still
# checks each fuzzer at its end.
set -euo pipefail

seconds=${1:-60}
build=${2:-build/fuzz}
root=$(cd "$(dirname "$0")/../.." && pwd)
forks=${FUZZ_FORKS:-$(($(nproc) > 1 ? $(nproc) - 1 : 1))}
work=$build/fuzz-runs

run_fuzzer() {
    local name=$1
    shift
    local dir=$work/$name
    rm -rf "$dir/findings"
    mkdir -p "$dir/corpus" "$dir/findings"
    "$build/tests/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
        -detect_leaks=0 -print_final_stats=1 -dict="$root/tests/fuzz/$name.dict" \
        -artifact_prefix="$dir/findings/" "$@" "$dir/corpus" "$root/tests/fuzz/corpus/$name" \
        >"$dir/log" 2>&1
}

mkdir -p "$work"
run_fuzzer program -fork="$forks" &
program=$!
run_fuzzer number_text &
number_text=$!

failed=0
for name in program number_text; do
    pid=${!name}
    status=0
    wait "$pid" || status=$?
    dir=$work/$name
    findings=$(find "$dir/findings" -type f | wc -l)
    echo "== fuzz_$name: ${seconds}s, exit $status, $findings finding(s)"
    grep -E "^(stat::number_of_executed_units|stat::peak_rss_mb|Done|#[0-9]+ *DONE)" "$dir/log" |
        tail -3 || true
    if [ "$status" -ne 0 ] || [ "$findings" -ne 0 ]; then
        failed=1
        echo "-- the end of $dir/log:"
        tail -40 "$dir/log"
        find "$dir/findings" -type f
    fi
done
exit $failed
