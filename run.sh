#!/usr/bin/env bash
# run.sh [FOLDER]: builds Tolvane, installs it in FOLDER, which also holds the books, and starts it.
set -euo pipefail

folder=$(realpath -m -- "${1:-$HOME/.local/share/tolvane}")
cd "$(dirname "$0")"

scripts/install-packages.sh --to-run
cmake --preset release
cmake --build --preset release --target installable
scripts/install.sh "$folder"
exec "$folder/tolvane"
