#!/usr/bin/env bash
# Writes cmake/start-order.txt, the order in which the release build's linker lays out the
# functions a cold start runs (bench/cold-start.script, measured under callgrind): together at the
# front of the code, the start faults in a few pages of the executable instead of pages all over
# it. Run it again after a change to what the start calls; a function missing from the list still
# works, only placed elsewhere.
#
#   tools/start-order.sh            (BUILD_DIR overrides the release build folder)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build/bench-release}
profile=$(mktemp)
trap 'rm -f "$profile"' EXIT

cmake --preset release -S "$root" -B "$build" >/dev/null
cmake --build "$build" --target zelkor >/dev/null
valgrind --tool=callgrind --demangle=no --dump-instr=no --callgrind-out-file="$profile" \
    "$build/zelkor" --script "$root/bench/cold-start.script" >/dev/null 2>&1
# The executable's own functions that have a name (a recursive call's "'2" suffix dropped), each
# in the section -ffunction-sections gives it: static initialisers go to .text.startup, and a
# complete constructor or destructor (C1, D1) shares the section of its base one (C2, D2).
callgrind_annotate --threshold=100 "$profile" |
    sed -n "s|^ *[0-9,]* ([^)]*)  ???:\([^ ']*\)\('[0-9]*\)\? \[$build/zelkor\]\$|\1|p" |
    grep -v '^0x' | sed 'p; s/\([CD]\)1\(E\|I\)/\12\2/' | sort -u |
    awk '{print ".text." $0; print ".text.startup." $0}' >"$root/cmake/start-order.txt"
