#!/usr/bin/env bash
# Formats the C++ sources; with --check, only says which of them would change.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=(-i)
[[ ${1:-} == --check ]] && mode=(--dry-run --Werror)
find src tests tools bench \( -name '*.cpp' -o -name '*.h' \) -print0 |
    xargs -0 -n 16 -P "$(nproc)" clang-format "${mode[@]}"
