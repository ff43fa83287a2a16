#!/usr/bin/env bash
# install.sh FOLDER [BUILD]: lays down the program that was built in BUILD (by default build/) in FOLDER.
# Installing again replaces the program and the templates that the user has not restyled, and never a database,
# a setting, or a restyled template or its preview; it names each file that it keeps.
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

# Whether the file at PATH is just as some version of the program laid down the file NAME. shipped.md5 knows
# every version shipped.
shipped() { grep -qxF "$(md5sum <"$1" | cut -d' ' -f1)  $2" "$source/scripts/shipped.md5"; }

# Puts FILE in SHELF unless the user has restyled the one there, which it names and keeps: a file just as some
# version laid it down is this version's to replace.
place_unless_restyled() {
    local path
    path=$(entry "$2" "$(basename "$1")")
    if [[ -e $path ]]; then
        cmp -s "$1" "$path" && return
        if ! shipped "$path" "$(basename "$1")"; then
            echo "Kept ${path#"$folder"/}, which was restyled."
            return 1
        fi
    fi
    place "$1" "$path" 644
}

formats=$(entry "$folder" FORMATS)
pics=$(entry "$folder" pics)
mkdir -p "$formats" "$pics"
# A restyled template keeps its preview too, or the design window would show what no longer prints.
declare -A kept
for file in "$source/resources/FORMATS"/*.xls; do
    name=$(basename "$file")
    place_unless_restyled "$file" "$formats" || kept[${name%.*}]=yes
done
# What a shipped template's boxes are goes beside it. The program keeps a restyled one's itself, and never
# takes another version's.
for file in "$source/resources/FORMATS"/*.boxes; do
    [[ -e $file ]] || continue
    name=$(basename "$file")
    [[ -n ${kept[${name%.*}]:-} ]] || place "$file" "$(entry "$formats" "$name")" 644
done
for file in "$source/resources/pics"/*; do
    name=$(basename "$file")
    preview=$(entry "$pics" "$name")
    if [[ -n ${kept[${name%.*}]:-} && -e $preview ]]; then
        cmp -s "$file" "$preview" || echo "Kept ${preview#"$folder"/} with its template."
        continue
    fi
    place_unless_restyled "$file" "$pics" || true
done
