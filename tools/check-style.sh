#!/usr/bin/env bash
# The style gates CI runs: every C++ source formatted as .clang-format says (clang-format
# --dry-run --Werror), and clang-tidy's chosen checks (.clang-tidy) over the program's and the
# platform's sources in the compile database of a build folder (default build/debug, which ./test
# configures). The tests, tools and benchmarks are held to the compiler's warnings only.
#
#   tools/check-style.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/debug}
cd "$root"

mapfile -t sources < <(git ls-files '*.cpp' '*.h')
echo "clang-format: ${#sources[@]} files"
clang-format --dry-run --Werror "${sources[@]}"

[ -f "$build/compile_commands.json" ] || { echo "no compile database in $build" >&2; exit 2; }
# The program's and the platform's sources that the build compiles.
mapfile -t compiled < <(python3 -c '
import json, os, sys
root = sys.argv[1]
for entry in json.load(open(sys.argv[2])):
    path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
    if path.startswith((root + "/platform/", root + "/program/")):
        print(path)' "$root" "$build/compile_commands.json" | sort -u)
echo "clang-tidy: ${#compiled[@]} files"
run-clang-tidy -p "$build" -j "$(nproc)" -quiet "${compiled[@]}" >"$build/clang-tidy.log" 2>&1 || {
    grep -E 'error:|warning:' "$build/clang-tidy.log" | sort -u >&2
    echo "clang-tidy found the problems above (full log: $build/clang-tidy.log)" >&2
    exit 1
}
echo "clang-tidy: no findings"
