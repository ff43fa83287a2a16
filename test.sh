#!/usr/bin/env bash
# Installs what is missing, builds into build/ and runs the tests. Arguments go to ctest: ./test.sh -L sales
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-packages.sh
cmake --preset release
cmake --build --preset release
ctest --preset release --parallel "$(nproc)" "$@"
