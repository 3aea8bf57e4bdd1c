#!/usr/bin/env bash
# Measures the program's speed and memory in a release build (build/bench-release):
#   1. the in-process benchmarks: one keystroke in a calculator, opening and closing one, a start
#      up to the catalogue (bench/program_bench), and the number rules (bench/frame_bench);
#   2. a cold start of `zelkor --script bench/cold-start.script`, which opens a calculator and
#      computes one value: its wall time (hyperfine when installed, else a loop timed here) and
#      its peak memory (maximum resident set size, from GNU time);
#   3. the desktop window's processor time while it sits idle, on a virtual X server (Xvfb).
#
#   tools/run-benchmarks.sh [RUNS]      (default 200 cold starts)
#
# BUILD_DIR overrides the build folder. Figures depend on the machine and on what else runs on
# it: the script prints the processor and the load average with them.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build/bench-release}
runs=${1:-200}
script=$root/bench/cold-start.script
zelkor=$build/zelkor

cmake --preset release -S "$root" -B "$build" >/dev/null
cmake --build "$build" -j "$(nproc)" --target zelkor program_bench frame_bench >/dev/null

echo "== machine: $(nproc) x $(lscpu | sed -n 's/^Model name: *//p' | head -1);" \
    "load average $(cut -d' ' -f1-3 /proc/loadavg)"

echo "== in-process benchmarks"
"$build/bench/program_bench"
"$build/bench/frame_bench"

echo "== cold start: zelkor --script bench/cold-start.script ($runs runs)"
"$zelkor" --script "$script" # the script's own check must hold
if command -v hyperfine >/dev/null; then
    hyperfine --shell=none --warmup 20 --runs "$runs" "$zelkor --script $script"
else
    times=()
    for _ in $(seq "$runs"); do
        start=$(date +%s%N)
        "$zelkor" --script "$script"
        times+=($((($(date +%s%N) - start) / 1000)))
    done
    printf '%s\n' "${times[@]}" | sort -n | awk '{t[NR] = $1; s += $1}
        END {printf "  mean %.2f ms, median %.2f ms, min %.2f ms, max %.2f ms\n",
             s / NR / 1000, t[int((NR + 1) / 2)] / 1000, t[1] / 1000, t[NR] / 1000}'
fi

echo "== peak memory of the cold start (maximum resident set size, 20 runs)"
for _ in $(seq 20); do
    /usr/bin/time -f '%M' "$zelkor" --script "$script" 2>&1 >/dev/null | tail -1
done | sort -n | awk '{m[NR] = $1} END {printf "  median %d KiB, max %d KiB\n", m[int((NR + 1) / 2)], m[NR]}'

echo "== the desktop window at rest: processor time over ${IDLE_SECONDS:=20} s, after 5 s to settle"
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
display=99
while [ -e "/tmp/.X11-unix/X$display" ]; do display=$((display + 1)); done
if ! command -v Xvfb >/dev/null; then
    echo "  not measured: Xvfb is not installed"
else
    Xvfb ":$display" -screen 0 800x600x24 >/dev/null 2>&1 &
    xvfb=$!
    sleep 1
    DISPLAY=":$display" "$zelkor" --gui >/dev/null 2>&1 &
    window=$!
    sleep 5
    if kill -0 "$window" 2>/dev/null; then
        before=$(ticks "$window")
        sleep "$IDLE_SECONDS"
        after=$(ticks "$window")
        peak=$(sed -n 's/^VmHWM: *//p' "/proc/$window/status")
        echo "  $((after - before)) ticks of 1/$(getconf CLK_TCK) s in ${IDLE_SECONDS} s;" \
            "peak memory $peak"
        kill "$window"
    else
        echo "  not measured: the window did not stay open (another instance running?)"
    fi
    kill "$xvfb"
fi
