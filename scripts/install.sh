#!/usr/bin/env bash
# install.sh FOLDER [BUILD]: lays down the program that was built in BUILD (by default build/) in FOLDER.
# Installing again replaces the program and the templates that the user has not restyled, and never a database,
# a setting or a restyled template.
set -euo pipefail

fail() {
    echo "$1" >&2
    exit 1
}

(($# == 1 || $# == 2)) || fail "usage: $0 FOLDER [BUILD]"
source=$(realpath "$(dirname "$0")/..")
folder=$(realpath -m -- "$1")
build=$(realpath -m -- "${2:-$source/build}")

[[ $folder/ != "$build"/* && $folder/ != "$source"/build/* ]] ||
    fail "The books must not be kept in a build folder, which may be deleted at any time."
[[ -x $build/bin/tolvane ]] || fail "There is no program in $build. Build it with ./run.sh."

# Prints the path of the entry NAME of FOLDER as it is spelled there, for the program ignores letter case.
entry() {
    local found
    found=$(find -H "$1" -mindepth 1 -maxdepth 1 -iname "$2" -print -quit)
    echo "${found:-$1/$2}"
}

# Puts FILE at PATH with MODE, whole or not at all; a running program keeps the file it was started from.
place() {
    install -m "$3" "$1" "$2.new"
    mv -f "$2.new" "$2"
}

place_if_missing() {
    local path
    path=$(entry "$2" "$(basename "$1")")
    [[ -e $path ]] || place "$1" "$path" "$3"
}

mkdir -p "$folder"
place_if_missing "$source/scripts/tolvane.ini" "$folder" 600
"$build/bin/make_databases" "$folder"
place "$build/bin/tolvane" "$folder/tolvane" 755

# Puts FILE in SHELF unless the user has restyled the one there: a file just as some version of the program laid
# it down is this version's to replace. shipped.md5 knows every version shipped.
place_unless_restyled() {
    local path
    path=$(entry "$2" "$(basename "$1")")
    if [[ -e $path ]]; then
        cmp -s "$1" "$path" && return
        grep -qx "$(md5sum <"$path" | cut -d' ' -f1)  $(basename "$1")" "$source/scripts/shipped.md5" || return 0
    fi
    place "$1" "$path" 644
}

for kind in FORMATS pics; do
    shelf=$(entry "$folder" "$kind")
    mkdir -p "$shelf"
    for file in "$source/resources/$kind"/*; do
        place_unless_restyled "$file" "$shelf"
    done
done
