#!/usr/bin/env bash
# Runs clang-tidy on the program, its tools and its benchmarks, or on those sources that match a pattern:
# scripts/lint.sh /reports/. All it needs of build/ is the list of compile commands, which configuring writes.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-packages.sh
cmake --preset release >/dev/null
# Only what the checks find is shown, not each file's command line nor the count of what they leave alone in
# the headers of Qt and the standard library.
run-clang-tidy -quiet -p build -j "$(nproc)" "${1:-/(src|tools|bench)/}" 2>&1 |
    { grep -vE $'^(\e\\[[0-9;]*m)*(clang-tidy-[0-9]+ .*|[0-9]+ warnings? generated\\.)$' || true; }
