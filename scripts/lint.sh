#!/usr/bin/env bash
# Runs clang-tidy on the program that has been built in build/, or on those sources that match a pattern.
set -euo pipefail
cd "$(dirname "$0")/.."

run-clang-tidy -quiet -p build -j "$(nproc)" "${1:-/(src|tools)/}"
