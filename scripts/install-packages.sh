#!/usr/bin/env bash
# Installs those Debian packages of packages.txt that are missing.
# With --to-run, leaves out the ones that only the tests and benchmarks need.
set -euo pipefail

last='$'
[[ ${1:-} == --to-run ]] && last='/^# To test/'

missing=()
while read -r package; do
    [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
done < <(sed -n "1,${last}p" "$(dirname "$0")/packages.txt" | grep -vE '^(#|$)')
((${#missing[@]})) || exit 0

echo "Installing ${missing[*]}"
as_root=()
((EUID == 0)) || as_root=(sudo)
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
