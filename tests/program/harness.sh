# shellcheck shell=bash
# Drives the installed program as its user does: on a display of its own, with real keystrokes at full speed.
#
# A scenario is run as `scenario.sh BUILD` and begins with `source harness.sh`. It then has an installation in
# $FOLDER and a display, both of which go when it ends. It never sleeps: it waits for a window, a file or an
# answer from the books.
#
#   SCREEN=1920x1080   the display's size; 1024x768 by default
#   SHOTS=folder       where `screenshot` writes; without it, `screenshot` does nothing
#   PATIENCE=seconds   how long a wait lasts before the scenario fails; 60 by default
#
# A failure leaves a picture of the screen in BUILD/failures.

set -euo pipefail

SOURCE=$(realpath "$(dirname "${BASH_SOURCE[0]}")/../..")
BUILD=$(realpath "${1:?usage: $0 BUILD}")
SCRATCH=$(mktemp -d)
FOLDER="$SCRATCH/my books"
# The file that `query` and `expect_rows` read, unless they are given another.
BOOKS=

program=
servers=()

# A private home keeps the user's settings, fonts and LibreOffice profile out of it.
export HOME=$SCRATCH/home XDG_RUNTIME_DIR=$SCRATCH/run QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME DBUS_SESSION_BUS_ADDRESS

finish() {
    local status=$?
    set +e
    if ((status != 0)) && [[ -n ${DISPLAY:-} ]]; then
        mkdir -p "$BUILD/failures"
        local picture
        picture=$BUILD/failures/$(basename "$0" .sh).png
        import -silent -window root "$picture" && echo "The screen is in $picture" >&2
    fi
    [[ -z $program ]] || kill_program
    ((${#servers[@]} == 0)) || kill "${servers[@]}" 2>/dev/null
    wait
    rm -rf "$SCRATCH"
    exit "$status"
}
trap finish EXIT
trap 'exit 1' INT TERM

fail() {
    echo "FAILED at line ${BASH_LINENO[-2]} of $(basename "$0"): $*" >&2
    exit 1
}

# ---- Waiting

running() { [[ -n $program ]] && kill -0 "$program" 2>/dev/null; }

# eventually COMMAND...: whether the command comes to succeed before patience runs out or the program ends.
eventually() {
    local deadline=$((SECONDS + ${PATIENCE:-60}))
    until "$@"; do
        if ((SECONDS >= deadline)) || { [[ -n $program ]] && ! running; }; then
            "$@"
            return
        fi
        sleep 0.05
    done
}

# wait_until COMMAND...
wait_until() { eventually "$@" || fail "waited in vain for: $*"; }

title() { xdotool getactivewindow getwindowname 2>/dev/null; }
# shellcheck disable=SC2053
has_title() { [[ $(title) == $1 ]]; }

# wait_for_window PATTERN: until the window with the keyboard has such a title. Only the company window, the
# start-up window and the main window have one: all else is drawn inside them.
wait_for_window() { eventually has_title "$1" || fail "expected the window '$1', and have '$(title)'"; }

wait_for_file() { wait_until test -s "$1"; }

# ---- The program

install_program() { "$SOURCE/scripts/install.sh" "$FOLDER" "$BUILD"; }

# The checksums of everything in the program folder but the program.
users_files() { find "$FOLDER" -type f ! -name tolvane -exec md5sum {} + | sort; }

start_program() {
    "$FOLDER/tolvane" &
    program=$!
}

ended() { ! running; }

# expect_exit [STATUS]: the program ends by itself, by default with success.
expect_exit() {
    wait_until ended
    local status=0
    wait "$program" || status=$?
    program=
    ((status == ${1:-0})) || fail "the program ended with status $status"
}

# As a power cut would.
kill_program() {
    { kill -KILL "$program" && wait "$program"; } 2>/dev/null || true
    program=
}

# ---- The keyboard

# press KEY...: by xdotool's names, as in `press alt+n Return ctrl+g`.
press() { xdotool key --delay 0 "$@"; }
write() { xdotool type --delay 0 -- "$1"; }

# enter TEXT...: each text and then Enter. An empty one accepts what the box holds.
enter() {
    local text
    for text; do
        write "$text"
        press Return
    done
}

# menu LETTER POSITION: chooses an item of a top menu, counting from 1.
menu() {
    local keys=("alt+$1") n
    for ((n = 1; n < $2; n++)); do keys+=(Down); done
    press "${keys[@]}" Return
}

# ---- The books

# query SQL [FILE]: the rows, their columns parted by "|", read by the stock sqlcipher shell.
query() {
    local file=$FOLDER/${2:-$BOOKS} password
    [[ -s $file ]] || return 1
    password=$(sed -n 's/^password *= *//p' "$FOLDER/tolvane.ini")
    sqlcipher -batch -bail "$file" <<SQL
.output /dev/null
PRAGMA key = '${password//\'/\'\'}';
PRAGMA cipher_page_size = 4096;
PRAGMA kdf_iter = 64000;
PRAGMA cipher_hmac_algorithm = HMAC_SHA1;
PRAGMA cipher_kdf_algorithm = PBKDF2_HMAC_SHA1;
.timeout 5000
.output stdout
$1;
SQL
}

answers() { [[ $(query "$1" "${3:-}" 2>&1) == "$2" ]]; }

# expect_rows SQL ROWS [FILE]: the query comes to give these rows, one to a line.
expect_rows() {
    eventually answers "$@" || fail "$1"$'\n'"  expected: $2"$'\n'"  found:    $(query "$1" "${3:-}" 2>&1)"
}

# ---- Documents

# expect_pdf TEXT...: the program comes to open a PDF file that has each of these texts. With $SHOTS, a copy of the
# file is kept there.
expect_pdf() {
    wait_for_file "$SCRATCH/opened"
    local pdf content text
    pdf=$(<"$SCRATCH/opened")
    rm "$SCRATCH/opened"
    [[ -z ${SHOTS:-} ]] || install -D -t "$SHOTS" "$pdf"
    content=$(pdftotext -layout "$pdf" -)
    for text; do
        [[ $content == *"$text"* ]] || fail "'$text' is not in $pdf:"$'\n'"$content"
    done
}

# ---- Messages

# says TEXT: whether the message in front says just this, as Ctrl+C copies it.
says() {
    press ctrl+c
    [[ $("$BUILD/bin/clipboard_text" 2>/dev/null) == "$1" ]]
}
expect_message() { eventually says "$1" || fail "the message says '$("$BUILD/bin/clipboard_text")', not '$1'"; }

# ---- The screen

# Whether the program used no processor time over a moment: it has taken all its keys and drawn the result.
idle() {
    local before
    before=$(cut -d' ' -f3,14,15 "/proc/$program/stat")
    sleep 0.3
    [[ $before == S* && $before == "$(cut -d' ' -f3,14,15 "/proc/$program/stat")" ]]
}

# says TEXT: whether the message in front says just this, as Ctrl+C copies it.
says() {
    press ctrl+c
    [[ $("$BUILD/bin/clipboard_text" 2>/dev/null) == "$1" ]]
}
expect_message() { eventually says "$1" || fail "the message says '$("$BUILD/bin/clipboard_text")', not '$1'"; }

# screenshot NAME: writes $SHOTS/NAME.png.
screenshot() {
    [[ -n ${SHOTS:-} ]] || return 0
    wait_until idle
    mkdir -p "$SHOTS"
    import -silent -window root "$SHOTS/$1.png"
}

# ---- Steps that most scenarios take

COMPANY_WINDOW='*Select Company*'
MAIN_WINDOW='* Accounting Period : *'

# create_company NAME [FIRST_YEAR]: in the company window, which then has the new company selected.
create_company() {
    wait_for_window "$COMPANY_WINDOW"
    press alt+n
    enter "$1" "${2:-}"
}

# Opens the company-year that is selected in the company window.
open_company() {
    wait_for_window "$COMPANY_WINDOW"
    press Return
    wait_for_window "$MAIN_WINDOW"
}

open_company_details() { menu u 2; }

# Starts the program on a new company, ASHA HARDWARE of Surat in Gujarat (state 24), and opens its books of
# 2026-27 in $BOOKS.
start_with_asha_hardware() {
    start_program
    create_company "asha traders" 2026
    BOOKS=M00126.mdb
    wait_for_file "$FOLDER/$BOOKS"
    open_company
    open_company_details
    enter "asha hardware" "12 market road" 24abcde1234f1z5 surat gujarat 24 9800000001 "" "" 395003 "" "" "" "" ""
    press Return
    wait_for_window 'ASHA HARDWARE  :  *'
}

# A party of Vapi, in the company's state, and jute twine at 40 a kg and 5%, written into $BOOKS.
add_shah_stores_and_jute_twine() {
    query "INSERT INTO ACCOUNT (ACC_CD, ACC_NAME, GROUP_CD, ADD1, AREA, STATECD, GSTINNO)
               VALUES ('A00001', 'SHAH STORES', 85, '4 RING ROAD', 'VAPI', 24, '24AAAPS1234C1Z9');
           INSERT INTO DEPTMENT (DEPT_CD, DEPT_NAME) VALUES ('E001', 'GENERAL');
           INSERT INTO ITEM (ITEM_CD, ITEM_NAME, DEPT_CD, RATEOFTAX) VALUES ('I0000001', 'JUTE TWINE', 'E001', 5);
           INSERT INTO ITEMDTL (ITEM_CD, SIZE_CD, SALE_RATE1) VALUES ('I0000001', 'KG', 40)"
}

open_database_check() { menu u 8; }

# From the main window, with no other window open in it.
exit_program() {
    press alt+e alt+y
    expect_exit
}

# ---- Setting up

mkdir -m 700 "$HOME" "$XDG_RUNTIME_DIR"
# In place of the desktop's viewers: notes what it was asked to open.
install -D /dev/stdin "$SCRATCH/bin/xdg-open" <<<$'#!/bin/sh\necho "$1" >"$(dirname "$0")/../opened"'
PATH=$SCRATCH/bin:$PATH
Xvfb -displayfd 3 -screen 0 "${SCREEN:-1024x768}x24" -nolisten tcp -noreset 3>"$SCRATCH/display" 2>/dev/null &
servers+=($!)
wait_for_file "$SCRATCH/display"
DISPLAY=:$(<"$SCRATCH/display")
export DISPLAY
openbox --sm-disable --startup "touch '$SCRATCH/managed'" &>/dev/null &
servers+=($!)
wait_until test -e "$SCRATCH/managed"
install_program
