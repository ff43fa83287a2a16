#!/usr/bin/env bash
# Measures the program's own code on a large and a small year, and fails when a target is missed.
#   ./bench.sh                  every benchmark
#   ./bench.sh accounts         those of bench/accounts_bench.cpp
#   ./bench.sh accounts repost  of those, the ones with "repost" in their name
# The two years are made once and kept in build/bench-data, or in $TOLVANE_BENCH_DATA.
set -euo pipefail
cd "$(dirname "$0")"

sources=(bench/${1:-*}_bench.cpp)
[ -f "${sources[0]}" ] || { echo "There is no ${sources[0]}" >&2; exit 2; }
mapfile -t programs < <(basename -s .cpp "${sources[@]}")

scripts/install-packages.sh
[ -f build/build.ninja ] || cmake --preset release
cmake --build --preset release --target "${programs[@]}"

status=0
for program in "${programs[@]}"; do
    "build/bin/$program" "${2:-}" || status=1
done
exit $status
