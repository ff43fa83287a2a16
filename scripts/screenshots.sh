#!/usr/bin/env bash
# Makes the README's pictures by living through the trader's day with the program in build/.
set -euo pipefail
cd "$(dirname "$0")/.."

shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
SCREEN=1366x768 SHOTS=$shots tests/program/traders_day.sh build
convert "$shots/invoice-window.png" -strip docs/invoice-window.png
pdftoppm -png -r 80 -singlefile "$shots"/*_INV_1.pdf "$shots/invoice"
convert "$shots/invoice.png" -bordercolor gray70 -border 1 -strip docs/invoice.png
