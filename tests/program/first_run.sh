#!/usr/bin/env bash
# A new user creates a company, fills in its details, checks the database, and finds it all there the next time.
source "$(dirname "$0")/harness.sh"

start_program
wait_for_window "$COMPANY_WINDOW"
screenshot no-company
create_company "asha traders" 2026
BOOKS=M00126.mdb
wait_for_file "$FOLDER/$BOOKS"
open_company
wait_for_window 'ASHA TRADERS  :  M - 1.01 :  Accounting Period : 01/Apr/2026 TO 31/Mar/2027'

open_company_details
enter "asha hardware" "12 market road" 24abcde1234f1z5 surat gujarat 24 9800000001 "" "" 395003 \
    asha@example.com "city bank" "ring road" 1234567890 citb0000001
screenshot company-details
press Return
wait_for_window 'ASHA HARDWARE  :  *'

open_database_check
press alt+u
expect_rows "SELECT COMP_ID, COMP_NAME, FROMYR, TOYR FROM COMPNY" "M001|ASHA HARDWARE|2026|2027"
screenshot database-check
press Return
exit_program
[[ -z $(find "$FOLDER" -iname '*.ldb') ]] || fail "a lock file was left behind"

# A newer version comes, and touches nothing of the user's; it names what it keeps.
echo "; my own line" >>"$FOLDER/tolvane.ini"
echo restyled >"$FOLDER/FORMATS/INVGST1.xls"
mv "$FOLDER/FORMATS/INVGST2.xls" "$FOLDER/FORMATS/invgst2.XLS"
before=$(users_files)
said=$(install_program)
[[ $(users_files) == "$before" ]] || fail "installing again changed the user's files"
[[ $said == "Kept FORMATS/INVGST1.xls, which was restyled." ]] || fail "the install said: $said"

# Every file that this version ships is known as shipped, so that the next may replace it where nobody restyled
# it; and a template just as an earlier version shipped it is replaced by this version's.
for file in "$SOURCE"/resources/{FORMATS,pics}/*; do
    grep -qxF "$(md5sum <"$file" | cut -d' ' -f1)  $(basename "$file")" "$SOURCE/scripts/shipped.md5" ||
        fail "$(basename "$file") is not in scripts/shipped.md5"
done
# The first versions that history holds, where the source is a clone: of a design and its preview, and of the
# preview of the restyled one, which stays with its template.
first() { git -C "$SOURCE" show "$(git -C "$SOURCE" log --format=%H --diff-filter=A -- "$1" | tail -1):$1"; }
if git -C "$SOURCE" rev-parse --verify -q HEAD >/dev/null 2>&1; then
    for file in FORMATS/INVGST3.xls pics/INVGST3.JPG pics/INVGST1.JPG; do
        first "resources/$file" >"$FOLDER/$file"
        cmp -s "$FOLDER/$file" "$SOURCE/resources/$file" && fail "the earlier $file is today's"
    done
    earlier=$(md5sum <"$FOLDER/pics/INVGST1.JPG")
    said=$(install_program)
    for file in FORMATS/INVGST3.xls pics/INVGST3.JPG; do
        cmp -s "$FOLDER/$file" "$SOURCE/resources/$file" || fail "$file, which nobody restyled, was not brought up to date"
    done
    [[ $(<"$FOLDER/FORMATS/INVGST1.xls") == restyled ]] || fail "a restyled design was replaced"
    [[ $(md5sum <"$FOLDER/pics/INVGST1.JPG") == "$earlier" ]] || fail "the preview of a restyled design was replaced"
    [[ $said == "Kept FORMATS/INVGST1.xls, which was restyled."$'\n'"Kept pics/INVGST1.JPG with its template." ]] ||
        fail "the install said: $said"
fi
[[ $(stat -c %a "$FOLDER/tolvane.ini") == 600 ]] || fail "others can read the password"

start_program
wait_for_window "$COMPANY_WINDOW"
screenshot companies
open_company
wait_for_window 'ASHA HARDWARE  :  *'

# Saving the details with one box changed shows that all the others came back into theirs.
open_company_details
enter "" "14 market road"
press alt+s
expect_rows "SELECT ADDRS, GSTINNO, PLA_NO, CITY, STATECD, ph1, CPIN, C_EMAIL, C_IFSC FROM COMP_DET" \
    "14 MARKET ROAD|24ABCDE1234F1Z5|ABCDE1234F|SURAT|24|9800000001|395003|asha@example.com|CITB0000001"
exit_program
