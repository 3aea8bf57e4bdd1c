#!/usr/bin/env bash
# Runs each fuzzer for a bounded time, all at once, starting from its seed corpus under
# tests/fuzz/corpus. What the fuzzers add to the corpus, their logs and any finding (crash, hang,
# broken invariant) go under BUILD_DIR/fuzz-runs/NAME/; the committed seeds are never changed.
#
#   tests/fuzz/run-fuzzers.sh [SECONDS] [BUILD_DIR]      (defaults: 60, build/fuzz)
#
# FUZZ_JOBS sets how many processes fuzz the whole program side by side (default: the processors
# less one). Exits 1 when any fuzzer has a finding: the log and the input are named below (replay
# it with BUILD_DIR/tests/fuzz/fuzz_NAME FILE; with ZK_FUZZ_PRINT_SCRIPT=1 the program fuzzer
# prints the input as a script).
#
# Per-input leak checks are off for speed: the program keeps its font and glyph caches for the
# life of the process, so libFuzzer would scan the whole heap after nearly every input (about a
# quarter as many inputs a minute; see tests/fuzz/README.md). LeakSanitizer still checks each
# fuzzing process at its end, and every seed in `ctest --preset fuzz`. Both leave out what
# lsan.supp names.
set -euo pipefail

seconds=${1:-60}
build=$(cd "${2:-build/fuzz}" && pwd)
root=$(cd "$(dirname "$0")/../.." && pwd)
jobs=${FUZZ_JOBS:-$(($(nproc) > 1 ? $(nproc) - 1 : 1))}
work=$build/fuzz-runs
export LSAN_OPTIONS=suppressions=$root/tests/fuzz/lsan.supp

# run_fuzzer NAME JOBS [OPTIONS...]: JOBS processes share one corpus; each writes fuzz-N.log.
run_fuzzer() {
    local name=$1 count=$2
    shift 2
    local dir=$work/$name
    rm -rf "$dir/findings" "$dir"/fuzz-*.log
    mkdir -p "$dir/corpus" "$dir/findings"
    (cd "$dir" && "$build/tests/fuzz/fuzz_$name" -jobs="$count" -workers="$count" \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -detect_leaks=0 \
        -print_final_stats=1 -dict="$root/tests/fuzz/$name.dict" \
        -artifact_prefix="$dir/findings/" "$@" "$dir/corpus" "$root/tests/fuzz/corpus/$name" \
        >"$dir/jobs.log" 2>&1)
}

mkdir -p "$work"
run_fuzzer program "$jobs" -max_len=512 &
program=$!
run_fuzzer number_text 1 &
number_text=$!

failed=0
for name in program number_text; do
    status=0
    wait "${!name}" || status=$?
    dir=$work/$name
    findings=$(find "$dir/findings" -type f | wc -l)
    runs=$(cat "$dir"/fuzz-*.log | sed -n 's/^stat::number_of_executed_units: *//p' |
        awk '{s += $1} END {print s + 0}')
    echo "== fuzz_$name: ${seconds}s, $runs inputs run, $findings finding(s)"
    if [ "$status" -ne 0 ] || [ "$findings" -ne 0 ] ||
        grep -qE "^==[0-9]+==ERROR|invariant broken|property broken" "$dir"/fuzz-*.log; then
        failed=1
        for log in "$dir"/fuzz-*.log; do
            grep -qE "ERROR|broken|Test unit written" "$log" || continue
            echo "-- the end of $log:"
            tail -60 "$log"
        done
        find "$dir/findings" -type f
    fi
done
exit $failed
