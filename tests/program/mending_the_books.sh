#!/usr/bin/env bash
# Books that another program left as no posting can take open all the same, with the ledger and the balances as
# they were and a word of what to mend; mended from the keyboard, they are posted at the next opening. An
# invoice below zero is refused. A year that another program has open keeps that program's lock file and its in-use
# flags, whichever year was opened before it. One Enter on the delete question keeps the year, and a deleted year comes back by the steps in
# the README.
source "$(dirname "$0")/harness.sh"

invoice() {
    press alt+a
    enter "$1" "$2" "" "" "" "" ""
    enter "$3" "" "" "$4" "" "" ""
}

# Opens the selected year in a new run of the program.
reopen() {
    start_program
    open_company
}

# No message stands in front: Ctrl+C copies nothing.
no_message() {
    wait_until idle
    press ctrl+c
    [[ -z $("$BUILD/bin/clipboard_text" 2>/dev/null) ]] || fail "a message came: $("$BUILD/bin/clipboard_text")"
}

start_with_asha_hardware
add_shah_stores_and_jute_twine
# 10 kg at 40 and 5%: 400, twice 10, a bill of 420.
press ctrl+g
invoice 10042026 a00001 i0000001 10
press alt+s Tab Return Escape Return
ledger="SELECT BOOK_CD, VOUCH_NO, PARTY_CD, VOUCH_TYPE, VOUCH_AMT FROM ALEDGER ORDER BY 1, 2, 3"
posted="SA|1.0|A00001|D|420.0
SA|1.0|X90002|C|400.0
SA|1.0|X90061|C|10.0
SA|1.0|X90062|C|10.0
SA|1.0|X90063|C|0.0"
balances="SELECT ACC_CD, CL_BAL FROM ACCOUNT WHERE CL_BAL <> 0 ORDER BY 1"
closing="A00001|420.0
X90002|-400.0
X90061|-10.0
X90062|-10.0"
expect_rows "$ledger" "$posted"
expect_rows "$balances" "$closing"
exit_program
# As the full re-post writes them, which leaves out a tax of nothing.
posted_anew=$(grep -v X90063 <<<"$posted")
mend="The ledger and the balances stand as they were until this is mended: correct the voucher or the account and \
save it, or delete the voucher, and the next opening or posting takes it."

# ---- An invoice whose bill amount another program wrote as a text

query "UPDATE SALE SET NET_AMT = 'abc'"
reopen
expect_message "Voucher 1 of book SA (bill No. 1) cannot be posted: its NET_AMT holds \"abc\", which is not an \
amount."$'\n'"$mend"
screenshot unpostable-invoice
press Return
expect_rows "$ledger" "$posted"
expect_rows "$balances" "$closing"
# Recalled and saved as its lines have it.
press ctrl+g alt+m
enter 1 "" "" "" "" "" "" ""
screenshot invoice-recalled
press alt+s Tab Return Escape Return
expect_rows "SELECT NET_AMT FROM SALE" "420.0"
exit_program
reopen
no_message
expect_rows "$ledger" "$posted_anew"
expect_rows "$balances" "$closing"
exit_program

# ---- An opening balance that another program wrote as a text

query "UPDATE ACCOUNT SET OP_BAL = 'abc' WHERE ACC_CD = 'A00001'"
reopen
expect_message "The balance of account A00001 (SHAH STORES) cannot be worked out: its OP_BAL holds \"abc\", which \
is not an amount."$'\n'"$mend"
screenshot unpostable-account
press Return
expect_rows "$balances" "$closing"
# Typed in the account master: from the code, fifteen boxes on to the opening balance.
press ctrl+m alt+m
enter a00001 "" "" "" "" "" "" "" "" "" "" "" "" "" ""
press End BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
write 100
screenshot opening-balance-typed
# On to Save, which Enter presses.
press Return Return
expect_rows "SELECT OP_BAL FROM ACCOUNT WHERE ACC_CD = 'A00001'" "100.0"
press Escape
exit_program
reopen
no_message
expect_rows "$ledger" "$posted_anew"
expect_rows "$balances" "A00001|520.0
X90002|-400.0
X90061|-10.0
X90062|-10.0"

# ---- An invoice below zero: 5 kg taken back are 200 and twice 5, a bill of -210

press ctrl+g
invoice 11042026 a00001 i0000001 -5
press alt+s
expect_message "The invoice comes to -210.00, below zero, and cannot be saved."
screenshot below-zero
press Return
expect_rows "SELECT COUNT(*) FROM SALE" 1
expect_rows "$ledger" "$posted_anew"
screenshot below-zero-kept
press alt+c Escape
exit_program

# ---- Another program that has one year open keeps its lock file and its in-use flags, after the program opened
# another year, and every time the program opens and leaves the year itself

# hold_as_another_program FILE: another program, in the background, that holds FILE as an older program holds its
# lock file: open, with its own bytes in it and a byte-range lock on a byte far past its end. Closing its input
# lets it go: it says whether FILE was still its file under that name, and removes it, as such a program does.
hold_as_another_program() {
    coproc HOLDER {
        exec python3 -c '
import fcntl, os, sys
held = os.open(sys.argv[1], os.O_RDWR | os.O_CREAT, 0o666)
os.write(held, b"ANOTHER PROGRAM ADMIN")
fcntl.lockf(held, fcntl.LOCK_EX | fcntl.LOCK_NB, 1, 0x10000000)
print("holding", flush=True)
sys.stdin.read()
linked = os.fstat(held).st_nlink > 0 and os.path.exists(sys.argv[1]) and \
    os.stat(sys.argv[1]).st_ino == os.fstat(held).st_ino
print("linked" if linked else "unlinked", flush=True)
if linked:
    os.unlink(sys.argv[1])
' "$1"
    }
    servers+=("$HOLDER_PID")
    local said
    read -r said <&"${HOLDER[0]}"
    [[ $said == holding ]] || fail "the other program holds nothing"
}

# let_go: the other program ends; it fails the scenario where its file lost its name meanwhile.
let_go() {
    local said
    exec {HOLDER[1]}>&-
    read -r said <&"${HOLDER[0]}"
    [[ $said == linked ]] || fail "the other program's lock file was removed under it"
}

start_program
wait_for_window "$COMPANY_WINDOW"
press alt+y Return
wait_for_file "$FOLDER/M00127.mdb"
wait_until idle
in_use="SELECT VOUCH_FLAG FROM SPSFILE WHERE VOUCH_NO BETWEEN 221 AND 226"
set_flags="UPDATE SPSFILE SET VOUCH_FLAG = 1 WHERE VOUCH_NO BETWEEN 221 AND 226"
query "$set_flags"
query "$set_flags" M00127.mdb
hold_as_another_program "$FOLDER/M00126.ldb"
held=$(md5sum <"$FOLDER/M00126.ldb")
# The new year comes first in the list, and nobody else has it open.
press Return
wait_for_window "$MAIN_WINDOW"
expect_rows "$in_use" "$(printf '0\n%.0s' {1..6} | head -c -1)" M00127.mdb
exit_program
reopen_earlier() {
    start_program
    wait_for_window "$COMPANY_WINDOW"
    press Down
    open_company
}
for opening in 1 2; do
    reopen_earlier
    has_title '* 01/Apr/2026 TO 31/Mar/2027' || fail "another year opened: $(title)"
    expect_rows "$in_use" "$(printf '1\n%.0s' {1..6} | head -c -1)"
    exit_program
    [[ $(md5sum <"$FOLDER/M00126.ldb") == "$held" ]] || fail "the other program's lock file changed at opening $opening"
done
let_go
# Once the other program has left, the program clears the flags, and leaves no file of its own behind.
reopen_earlier
expect_rows "$in_use" "$(printf '0\n%.0s' {1..6} | head -c -1)"
exit_program
[[ ! -e $FOLDER/M00126.ldb && ! -e $FOLDER/M00126.inuse ]] || fail "the program left its lock files behind"

# ---- Enter on the delete question keeps the year; Y deletes it, and the README's steps bring it back

listed="SELECT comp_id, comp_name, fromyr FROM compny ORDER BY fromyr"
both="M001|ASHA HARDWARE|2026
M001|ASHA HARDWARE|2027"
start_program
wait_for_window "$COMPANY_WINDOW"
press Down alt+d
expect_message "Delete the year 2026-2027 of ASHA HARDWARE?"
screenshot delete-question
press Return
expect_rows "$listed" "$both" comp.mdb
[[ -e $FOLDER/M00126.mdb ]] || fail "Enter deleted the year"
press Down alt+d y
wait_for_file "$FOLDER/DELETED/M00126 $(date +%Y-%m-%d).mdb"
press Return
expect_rows "$listed" "M001|ASHA HARDWARE|2027" comp.mdb
press Escape Return
expect_exit 0

# As README.md has them: leave the program, move the file back under its own name, start the program.
mv "$FOLDER/DELETED/M00126 "*.mdb "$FOLDER/M00126.mdb"
reopen_earlier
has_title '* 01/Apr/2026 TO 31/Mar/2027' || fail "the year did not come back: $(title)"
expect_rows "$listed" "$both" comp.mdb
expect_rows "SELECT BILL_NO, NET_AMT FROM SALE" "1|420.0"
expect_rows "$balances" "A00001|520.0
X90002|-400.0
X90061|-10.0
X90062|-10.0"
exit_program
