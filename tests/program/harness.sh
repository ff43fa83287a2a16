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

# Whether the window that the window manager marks as active has the keyboard. It marks a new window a moment
# before the keyboard reaches it, and a key typed in between goes nowhere.
has_keyboard() {
    local active
    active=$(xdotool getactivewindow 2>/dev/null) && [[ $(xdotool getwindowfocus 2>/dev/null) == "$active" ]]
}
wait_for_keyboard() { eventually has_keyboard || fail "no window takes the keys; the active one is '$(title)'"; }

# shellcheck disable=SC2053
has_title() { has_keyboard && [[ $(title) == $1 ]]; }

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

# press KEY...: by xdotool's names, as in `press alt+n Return ctrl+g`. It and write wait until a window has the
# keyboard, so that no key is lost while a window comes; a key that changes the window, such as the Enter that
# opens the main window, is followed by wait_for_window before the keys for the new one.
press() {
    wait_for_keyboard
    xdotool key --delay 0 "$@"
}
write() {
    wait_for_keyboard
    xdotool type --delay 0 -- "$1"
}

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

# expect_ordinary_sizes PDF PARTY GOODS...: on the first page of PDF, as a trader's everyday document prints:
# no word is set below 6 points; each line of GOODS ("CEMENT BAG 2523 50": a word of its description, then its
# unit, HSN code and quantity) has those words, and every word on it is set at one size, within 0.15 points; the
# lines of the party, each named by a word of it in PARTY ("RING SURAT 24AAGFP1234C1Z5", from the top), stand at
# least 1.15 times their size apart; and the first text under its last line, in the 150 points from its left
# edge, begins within 30 points of it. A word's box is 1.3 ems high. With SHOTS, the figures go to SHOTS/ordinary.
expect_ordinary_sizes() {
    local pdf=$1 party=$2 figures status=0
    shift 2
    figures=$(pdftotext -bbox -f 1 -l 1 "$pdf" - |
        sed -n 's/.*xMin="\([0-9.]*\)" yMin="\([0-9.]*\)" xMax="\([0-9.]*\)" yMax="\([0-9.]*\)">\([^<]*\)<.*/\1 \2 \3 \4 \5/p' |
        awk -v party="$party" -v goods="$(printf '%s\n' "$@")" '
            { sub(/,$/, "", $5); left[NR] = $1; top[NR] = $2; right[NR] = $3; bottom[NR] = $4; text[NR] = $5
              size[NR] = ($4 - $2) / 1.3 }
            function wrong(why) { print "FAULT: " why; failed = 1 }
            # The first word that is WORD and stands lower than ABOVE.
            function find(word, above,   i) {
                for (i = 1; i <= NR; i++) if (text[i] == word && top[i] > above) return i
                return 0
            }
            function beside(i, at) { return top[i] >= top[at] - 2 && top[i] <= top[at] + 2 }
            END {
                for (i = 1; i <= NR; i++)
                    if (size[i] < 6) wrong(sprintf("\"%s\" is set at %.2f points", text[i], size[i]))
                count = split(goods, line, "\n")
                for (l = 1; l <= count; l++) {
                    if (!split(line[l], want, " ")) continue
                    if (!(at = find(want[1], -1))) { wrong("no line of " want[1]); continue }
                    least = most = size[at]
                    for (i = 1; i <= NR; i++) if (beside(i, at)) {
                        if (size[i] < least) least = size[i]
                        if (size[i] > most) most = size[i]
                    }
                    shown = ""
                    for (w = 1; w in want; w++) {
                        for (i = 1; i <= NR && !(text[i] == want[w] && beside(i, at)); i++) {}
                        if (i > NR) wrong("the line of " want[1] " has no " want[w])
                        else shown = shown sprintf(" %s %.2f", want[w], size[i])
                    }
                    printf "goods:%s; its words from %.2f to %.2f points\n", shown, least, most
                    if (most - least > 0.15) wrong("the line of " want[1] " is set at different sizes")
                    delete want
                }
                count = split(party, named, " ")
                for (w = 1; w <= count; w++) {
                    if (!(at = find(named[w], w > 1 ? top[last] : -1))) { wrong("no line of the party has " named[w]); exit 1 }
                    if (w == 1) first = at
                    else {
                        printf "party: %s stands %.2f points under %s, of %.2f points\n", named[w], top[at] - top[last],
                            named[w - 1], size[last]
                        if (top[at] - top[last] < 1.15 * size[last]) wrong(named[w] " stands too close under " named[w - 1])
                    }
                    last = at
                }
                gap = -1
                for (i = 1; i <= NR; i++)
                    if (top[i] > bottom[last] && right[i] > left[first] && left[i] < left[first] + 150 &&
                        (gap < 0 || top[i] - bottom[last] < gap)) { gap = top[i] - bottom[last]; under = text[i] }
                printf "under the party: %s, %.2f points below %s\n", under, gap, named[count]
                if (gap < 0 || gap > 30) wrong("the party is followed by an empty band")
                exit failed
            }') || status=$?
    [[ -z ${SHOTS:-} ]] || printf '%s\n%s\n' "$(basename "$pdf"):" "$figures" >>"$SHOTS/ordinary"
    ((status == 0)) || fail "$pdf is not set as an ordinary document prints:"$'\n'"$figures"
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

# add_party_and_building_goods NAME ADDRESS: a party of Surat with a GSTIN and a phone, under code A00001, and
# cement at 380 a bag and 28%, TMT bars at 62 a kg and 18%, and PVC pipe at 450 each and 18%, written into $BOOKS.
add_party_and_building_goods() {
    query "INSERT INTO ACCOUNT (ACC_CD, ACC_NAME, GROUP_CD, ADD1, AREA, CITY, PINCODE, PHONE1, STATECD, GSTINNO)
               VALUES ('A00001', '$1', 85, '$2', 'SURAT', 'GUJARAT', '395002', '0261 2345678', 24,
                       '24AABCP1234C1Z5');
           INSERT INTO DEPTMENT (DEPT_CD, DEPT_NAME) VALUES ('E001', 'GENERAL');
           INSERT INTO ITEM (ITEM_CD, ITEM_NAME, DEPT_CD, HSNCODE, RATEOFTAX)
               VALUES ('I0000001', 'CEMENT OPC 53 GRADE', 'E001', '2523', 28),
                      ('I0000002', 'TMT BAR 12MM', 'E001', '7214', 18), ('I0000003', 'PVC PIPE 4 INCH', 'E001', '3917', 18);
           INSERT INTO ITEMDTL (ITEM_CD, SIZE_CD, SALE_RATE1)
               VALUES ('I0000001', 'BAG', 380), ('I0000002', 'KG', 62), ('I0000003', 'NOS', 450)"
}

# enter_building_challan: from the main window, a new challan to A00001 for order "po 4", a sale, of 50 bags of
# cement, 250 kg of TMT bars and 12 PVC pipes, typed up to its lines' end.
enter_building_challan() {
    press ctrl+j alt+a
    enter "" a00001 "po 4" sale ""
    enter i0000001 "" "" 50 "" ""
    enter i0000002 "" "" 250 "" ""
    enter i0000003 "" "" 12 "" ""
}

open_database_check() { menu u 8; }

# choose_invoice_design NUMBER [SCREENSHOT]: in Voucher Format Set, from the main window. The focus starts on the
# first design's button, which shows its preview; the invoice's number box comes after the nine and the button
# that sets the numbers. With SCREENSHOT, the window is taken before it closes.
choose_invoice_design() {
    local n
    press shift+F6
    for ((n = 1; n < $1; n++)); do press Tab; done
    press space
    for ((n = $1; n <= 10; n++)); do press Tab; done
    press End BackSpace
    write "$1"
    press shift+Tab space
    expect_rows "SELECT VOUCH_QTY FROM SPSFILE WHERE VOUCH_NO = 371" "$1.0"
    [[ -z ${2:-} ]] || screenshot "$2"
    press Escape alt+y
}

# choose_challan_design NUMBER: in Voucher Format Set, from the main window. The challan's number box comes after
# the nine buttons, the one that sets the numbers, and the invoice's and quotation's boxes.
choose_challan_design() {
    local n
    press shift+F6
    for ((n = 1; n <= 12; n++)); do press Tab; done
    press End BackSpace
    write "$1"
    press shift+Tab shift+Tab shift+Tab space
    expect_rows "SELECT VOUCH_QTY FROM SPSFILE WHERE VOUCH_NO = 373" "$1.0"
    press Escape alt+y
}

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
