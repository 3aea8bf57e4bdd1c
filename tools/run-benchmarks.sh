#!/usr/bin/env bash
# Measures the program's speed and memory in a release build (build/bench-release):
#   1. the in-process benchmarks: one keystroke in a calculator, opening and closing one, a start
#      up to the catalogue (bench/program_bench), and the number rules (bench/frame_bench);
#   2. cold starts, taken in turns by bench/cold_start (the machine's speed drifts, so the start
#      is judged against starting a process at all, /bin/true, and against GNU units computing
#      one expression, run by turns with it): `zelkor --script bench/cold-start.script`, which
#      opens a calculator and computes one value, and `zelkor --help`; then the script run's peak
#      memory (maximum resident set size, from GNU time);
#   3. on a virtual X server (Xvfb): the desktop window's time from the start to its first frame
#      (bench/window_start), and its processor time while it sits idle.
#
#   tools/run-benchmarks.sh [RUNS]      (default 300 cold starts of each)
#
# BUILD_DIR overrides the build folder; WINDOW_RUNS the number of window starts (default 30).
# Figures depend on the machine and on what else runs on it: the script prints the processor and
# the load average with them.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build/bench-release}
runs=${1:-300}
script=$root/bench/cold-start.script
zelkor=$build/zelkor

cmake --preset release -S "$root" -B "$build" >/dev/null
cmake --build "$build" -j "$(nproc)" --target zelkor program_bench frame_bench window_start \
    cold_start >/dev/null

echo "== machine: $(nproc) x $(lscpu | sed -n 's/^Model name: *//p' | head -1);" \
    "load average $(cut -d' ' -f1-3 /proc/loadavg)"

echo "== in-process benchmarks"
"$build/bench/program_bench"
"$build/bench/frame_bench"

echo "== cold starts, taken in turns ($runs rounds; the goals compare the medians)"
"$zelkor" --script "$script" # the script's own check must hold
units=$(command -v units)
"$units" -t '1 mile' km >/dev/null # the comparison must run
"$build/bench/cold_start" "$runs" /bin/true -- "$units" -t '1 mile' km -- \
    "$zelkor" --script "$script" -- "$zelkor" --help
echo "  goals for the script run (third): at most 2 x /bin/true, at most 0.4 x units"

echo "== peak memory of the cold start (maximum resident set size, 20 runs)"
for _ in $(seq 20); do
    /usr/bin/time -f '%M' "$zelkor" --script "$script" 2>&1 >/dev/null | tail -1
done | sort -n | awk '{m[NR] = $1} END {printf "  median %d KiB, max %d KiB\n", m[int((NR + 1) / 2)], m[NR]}'

echo "== the desktop window on a virtual X server: its start, then ${IDLE_SECONDS:=20} s at rest"
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
display=99
while [ -e "/tmp/.X11-unix/X$display" ]; do display=$((display + 1)); done
if ! command -v Xvfb >/dev/null; then
    echo "  not measured: Xvfb is not installed"
else
    # Large enough for the default scale (480 x 640 and the window's frame).
    Xvfb ":$display" -screen 0 1280x1024x24 >/dev/null 2>&1 &
    xvfb=$!
    sleep 1
    # A registry of running instances of its own: a window left running elsewhere takes no start.
    registry=$(mktemp -d)
    echo "  time from the start to the first frame (goal: under 100 ms median):"
    DISPLAY=":$display" XDG_RUNTIME_DIR=$registry "$build/bench/window_start" \
        "${WINDOW_RUNS:-30}" "$zelkor" --gui </dev/null
    echo "  processor time at rest, after 5 s to settle:"
    DISPLAY=":$display" XDG_RUNTIME_DIR=$registry "$zelkor" --gui >/dev/null 2>&1 &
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
    rm -rf "$registry"
fi
