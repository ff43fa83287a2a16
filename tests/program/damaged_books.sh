#!/usr/bin/env bash
# A damaged company-year takes no write: not when the damage is there as it is opened, wherever it lies, nor when
# it comes while the program runs, nor from the database check; and the operator is told that the file is damaged.
# Restoring the backup copy brings the books back.
source "$(dirname "$0")/harness.sh"

# spoil FILE OFFSET: turns one byte of the file over, as a failing disk would.
spoil() {
    local byte
    byte=$(od -An -tu1 -j "$2" -N1 "$1")
    printf '%b' "\\$(printf %03o $((255 - byte)))" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none
}

damaged_message="M00126.mdb is damaged. Nothing in it was changed, and nothing more will be saved to it. Leave the \
program and restore your backup copy of the program's folder."

# opening_is_told_of_damage WHAT: the year opened in a new run says that its file is damaged, and is left
# exactly as it is.
opening_is_told_of_damage() {
    local damaged
    damaged=$(md5sum <"$FOLDER/$BOOKS")
    start_program
    wait_for_window "$COMPANY_WINDOW"
    wait_until idle
    press Return
    expect_message "$damaged_message"
    screenshot "damaged-$1"
    press Return
    wait_for_window "$COMPANY_WINDOW"
    press Escape Return
    expect_exit 0
    [[ $(md5sum <"$FOLDER/$BOOKS") == "$damaged" ]] || fail "the opening wrote to the file with $1 damaged"
}

invoice() {
    press alt+a
    enter "$1" "$2" "" "" "" "" ""
    enter "$3" "" "" "$4" "" "" ""
}

start_with_asha_hardware
add_shah_stores_and_jute_twine
press ctrl+g
invoice 10042026 a00001 i0000001 10
press alt+s Tab Return Escape Return
ledger="SELECT VOUCH_NO, PARTY_CD, VOUCH_AMT FROM ALEDGER ORDER BY 1, 2"
posted="1.0|A00001|420.0
1.0|X90002|400.0
1.0|X90061|10.0
1.0|X90062|10.0
1.0|X90063|0.0"
balances="SELECT ACC_CD, CL_BAL FROM ACCOUNT WHERE CL_BAL <> 0 ORDER BY 1"
expect_rows "$balances" "A00001|420.0
X90002|-400.0
X90061|-10.0
X90062|-10.0"
exit_program
cp "$FOLDER/$BOOKS" "$SCRATCH/backup.mdb"

# ---- Damage that is there when the year is opened: the page of the sales

sales_page=$(query "SELECT rootpage FROM sqlite_master WHERE name = 'SALE'")
spoil "$FOLDER/$BOOKS" $(((sales_page - 1) * 4096 + 2048))
# Emptied, so that a posting that went through would show.
query "DELETE FROM ALEDGER; UPDATE ACCOUNT SET CL_BAL = 0"
start_program
wait_for_window "$COMPANY_WINDOW"
press Return
wait_until idle
screenshot damaged-at-opening
expect_message "$damaged_message"
expect_rows "SELECT COUNT(*) FROM ALEDGER" 0
expect_rows "$balances" ""
press Return
# The company window is still there, and takes its keys.
wait_for_window "$COMPANY_WINDOW"
press Escape Return
expect_exit 0

# ---- Damage in any of the pages of the sales, each of which holds one invoice of a long narration

cp "$SCRATCH/backup.mdb" "$FOLDER/$BOOKS"
query "VACUUM"
first_new=$(($(query "PRAGMA page_count") + 1))
for number in 2 3 4 5; do
    query "INSERT INTO SALE (VOUCH_NO, VOUCH_DT, BOOK_CD, BILL_NO, PARTY_CD, SALE_CD, GSTPOST, ITEM_AMT, TCGSTRT,
               TSGSTRT, TIGSTRT, ROUND_OFF, NET_AMT, NARRATION)
           SELECT $number, VOUCH_DT, BOOK_CD, '$number', PARTY_CD, SALE_CD, 1, ITEM_AMT, TCGSTRT, TSGSTRT, 0, 0,
               NET_AMT, hex(zeroblob(1500)) FROM SALE WHERE VOUCH_NO = 1"
done
last_new=$(query "PRAGMA page_count")
((last_new - first_new >= 3)) || fail "the invoices did not take pages of their own"
cp "$FOLDER/$BOOKS" "$SCRATCH/long.mdb"
for ((page = first_new; page <= last_new; ++page)); do
    cp "$SCRATCH/long.mdb" "$FOLDER/$BOOKS"
    spoil "$FOLDER/$BOOKS" $(((page - 1) * 4096 + 2048))
    opening_is_told_of_damage "sales-page-$page"
done

# ---- Damage in what the opening writes, or in the ledger's indexes, which no plain read goes through: a sound
# year would open without a write, and this one is left exactly as it is

for table in ALEDGER MSysSpeed.ALEDGER.VOUCH_NO.BOOK_CD ACCOUNT; do
    cp "$SCRATCH/backup.mdb" "$FOLDER/$BOOKS"
    page=$(query "SELECT rootpage FROM sqlite_master WHERE name = '$table'")
    spoil "$FOLDER/$BOOKS" $(((page - 1) * 4096 + 2048))
    opening_is_told_of_damage "$table"
done

# ---- The backup copy put back, and damage that comes while the year is open

cp "$SCRATCH/backup.mdb" "$FOLDER/$BOOKS"
start_program
open_company
press ctrl+g
# Another program's write makes this one read the file afresh, and finds the first page of the ledger spoilt.
query "UPDATE SPSFILE SET VOUCH_FLAG = 0 WHERE VOUCH_NO = 221"
ledger_page=$(query "SELECT rootpage FROM sqlite_master WHERE name = 'ALEDGER'")
spoil "$FOLDER/$BOOKS" $(((ledger_page - 1) * 4096 + 2048))
damaged=$(md5sum <"$FOLDER/$BOOKS")
invoice 11042026 a00001 i0000001 5
screenshot invoice-typed
press alt+s
screenshot damaged-while-open
press Return alt+s
screenshot damaged-save-again
press Return Escape Return
# Nor does the database check, which reads every page first.
open_database_check
press alt+u
screenshot damaged-check
press Return Escape
exit_program
[[ $(md5sum <"$FOLDER/$BOOKS") == "$damaged" ]] || fail "the damaged file was written to"
cp "$SCRATCH/backup.mdb" "$FOLDER/$BOOKS"
expect_rows "$ledger" "$posted"
