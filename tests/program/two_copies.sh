#!/usr/bin/env bash
# A year is open in one copy of the program at a time. A second copy started on it says so over its own
# company window, and above no other program's windows; it opens nothing and writes nothing, and opens the
# company's other years. The first copy goes on saving meanwhile. A copy that is killed leaves nothing that keeps the
# next one from the year.
source "$(dirname "$0")/harness.sh"

invoice() {
    press alt+a
    enter "$1" "$2" "" "" "" "" ""
    enter "$3" "" "" "$4" "" "" ""
}

# Idle, and waiting for input: not in the engine's wait for another program's lock, which is idle too.
waiting_for_input() { idle && grep -q poll "/proc/$program/wchan"; }

# The window with the keyboard belongs to this process.
keyboard_is_with() { [[ $(xdotool getactivewindow getwindowpid 2>/dev/null) == "$1" ]]; }

# Whether the window lies over every other.
in_front() { [[ $(xprop -root _NET_CLIENT_LIST_STACKING | grep -o '0x[0-9a-f]*' | tail -1) == $(printf '0x%x' "$1") ]]; }

start_with_asha_hardware
add_shah_stores_and_jute_twine
first=$program
first_window=$(xdotool getactivewindow)
servers+=("$first")

# ---- A second copy, on the year that the first has open

program=
start_program
second=$program
wait_for_window "$COMPANY_WINDOW"
wait_until keyboard_is_with "$second"
wait_until idle
untouched=$(md5sum <"$FOLDER/$BOOKS")
press Return
wait_until idle
screenshot second-copy-told
# The message lies over the second copy's company window, which has the keyboard.
keyboard_is_with "$second" || fail "the second copy's message is not in front"
has_title "$COMPANY_WINDOW" || fail "the second copy left its company window"
told=$(xdotool getactivewindow)

# ---- While the second copy's message waits, the first copy goes on saving, and its own messages are in front

program=$first
xdotool windowactivate --sync "$first_window"
wait_until keyboard_is_with "$first"
in_front "$(xdotool getactivewindow)" || fail "the second copy's message stays above the first copy's window"
press ctrl+g
invoice 10042026 a00001 i0000001 10
press alt+s
screenshot first-copy-saved
in_front "$(xdotool getactivewindow)" || fail "the first copy's message is not in front"
keyboard_is_with "$first" || fail "the first copy's message does not have the keyboard"
press Tab Return Escape Return
expect_rows "SELECT VOUCH_NO, PARTY_CD, NET_AMT FROM SALE" "1.0|A00001|420.0"

program=$second
untouched=$(md5sum <"$FOLDER/$BOOKS")
xdotool windowactivate --sync "$told"
wait_until keyboard_is_with "$second"
press Return
[[ $(md5sum <"$FOLDER/$BOOKS") == "$untouched" ]] || fail "the second copy wrote to the open year"

# Its company window goes on working, for the company's other years; and when another program keeps one from
# being written, the second copy says that too in front of the first copy's window.
press alt+y Return
wait_for_file "$FOLDER/M00127.mdb"
wait_until idle
password=$(sed -n 's/^password *= *//p' "$FOLDER/tolvane.ini")
{
    printf "PRAGMA key = '%s';\n" "${password//\'/\'\'}"
    printf 'PRAGMA cipher_page_size = 4096; PRAGMA kdf_iter = 64000; PRAGMA cipher_hmac_algorithm = HMAC_SHA1;\n'
    printf 'PRAGMA cipher_kdf_algorithm = PBKDF2_HMAC_SHA1;\n'
    printf "BEGIN IMMEDIATE; SELECT 'writing';\n"
    until [[ -e $SCRATCH/done-writing ]]; do sleep 0.05; done
    printf 'COMMIT;\n'
} | sqlcipher -batch "$FOLDER/M00127.mdb" >"$SCRATCH/writing" &
writer=$!
wait_for_file "$SCRATCH/writing"
press Return
wait_until waiting_for_input
screenshot second-copy-locked-out
keyboard_is_with "$second" || fail "the message of a locked year is not in front"
has_title "$COMPANY_WINDOW" || fail "the second copy left its company window"
press Return
touch "$SCRATCH/done-writing"
wait "$writer"
press Return
wait_for_window "$MAIN_WINDOW"
keyboard_is_with "$second" || fail "the second copy did not open the other year"
screenshot second-copy-other-year
exit_program

# ---- Killed with the year open, it keeps no copy from it

program=$first
kill_program
[[ -e $FOLDER/M00126.inuse ]] || fail "the killed copy's hold is not where the next copy looks for it"
start_program
wait_for_window "$COMPANY_WINDOW"
# The latest year comes first in the list.
press Down
open_company
has_title '* 01/Apr/2026 TO 31/Mar/2027' || fail "another year opened: $(title)"
screenshot after-a-kill
exit_program
[[ ! -e $FOLDER/M00126.inuse ]] || fail "the hold outlived the copy that ended"
# The lock file that the killed copy left cannot be told from another program's that was left behind, and stays.
[[ -e $FOLDER/M00126.ldb ]] || fail "the lock file that was there as the year opened was removed"
