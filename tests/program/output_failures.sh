#!/usr/bin/env bash
# On a computer without a PDF viewer or a web browser the operator is told so, and where the PDF is; a print on a
# full disk says which folder is full and leaves nothing there; a print that was killed leaves nothing for ever,
# and the user's own files, whatever their names, stay; a report's workbook is whole though the folder for scratch
# files is full, and one that a full program folder has no room for is told and leaves nothing.
source "$(dirname "$0")/harness.sh"

# The desktop's own opener, on a computer that has no program to show a PDF or a web page with.
# It notes when it has ended, so that the program's answer to its status can be waited for.
install /dev/stdin "$SCRATCH/bin/xdg-open" <<EOF2
#!/bin/sh
XDG_DATA_DIRS="$SCRATCH/no programs" /usr/bin/xdg-open "\$@"
status=\$?
touch "$SCRATCH/opener ended"
exit \$status
EOF2
opener_ended() { test -e "$SCRATCH/opener ended" && rm "$SCRATCH/opener ended"; }
install /dev/stdin "$SCRATCH/bin/run-mailcap" <<<$'#!/bin/sh\nexit 1'
install /dev/stdin "$SCRATCH/bin/mimeopen" <<<$'#!/bin/sh\nexit 1'
export BROWSER=false
sed -i 's|^training_video =.*|training_video = https://example.org/training|' "$FOLDER/tolvane.ini"

start_program
create_company "asha traders" 2026
BOOKS=M00126.mdb
wait_for_file "$FOLDER/$BOOKS"
open_company
query "INSERT INTO ACCOUNT (ACC_CD, ACC_NAME, GROUP_CD, CITY, STATECD) VALUES ('A00001', 'SHAH STORES', 85, 'VAPI', 24);
       INSERT INTO DEPTMENT (DEPT_CD, DEPT_NAME) VALUES ('E001', 'GENERAL');
       INSERT INTO ITEM (ITEM_CD, ITEM_NAME, DEPT_CD, HSNCODE, RATEOFTAX) VALUES ('I0000001', 'COPPER CABLE', 'E001', '8544', 18);
       INSERT INTO ITEMDTL (ITEM_CD, SIZE_CD, SALE_RATE1) VALUES ('I0000001', 'MTR', 150)"
open_company_details
enter "asha hardware" "12 market road" 24abcde1234f1z5 surat gujarat 24 9800000001 "" "" 395003 "" "" "" "" ""
press Return
wait_for_window 'ASHA HARDWARE  :  *'

# A quotation, saved and sent to "Pdf": the file is written, and nothing can show it.
press ctrl+q alt+a
enter "" "" shah "" "" "" "wiring" ""
enter "" copper "" "" "" 2 "" "" ""
press Next
enter "" "" "" "" "" "" "" ""
press Return
expect_rows "SELECT COUNT(*) FROM QUOT" 1
press Return
pdf="$FOLDER/BILLS/TAMRIN_QUOT_1.pdf"
press alt+d
wait_for_file "$pdf"
wait_until opener_ended
expect_message "$pdf is saved, but no program on this computer can show it."
screenshot no-viewer
pdftotext "$pdf" - | grep -q "SHAH STORES" || fail "$pdf is not the quotation"
[[ -z ${SHOTS:-} ]] || cp "$pdf" "$SHOTS/"
press Return Escape Escape

# A web page, likewise.
menu u 5
wait_until opener_ended
expect_message "https://example.org/training cannot be shown: this computer has no web browser."
screenshot no-browser
press Return

# A print that is killed: the next start clears what it left, and none of the user's own files, whatever they
# are called.
rm "$pdf"
press ctrl+q alt+p
enter 1
press alt+d
eventually test -e "$FOLDER/BILLS/QUOTITM.xls.lock" -o -e "$pdf"
kill_program
for folder in "$FOLDER" "$FOLDER/BILLS" "$FOLDER/FORMATS"; do
    echo "the user's" >"$folder/notes.part"
    echo "the user's" >"$folder/lu1.tmp"
done
: >"$FOLDER/BILLS/.TAMRIN_QUOT_1.pdf.tolvane-unfinished"
theirs=$(users_files | grep -E '/(notes.part|lu1.tmp)$')
leftovers() { find "$FOLDER/BILLS" \( -name '*.xls.lock' -o -name '*.tolvane-unfinished' \); }
cleared() { [[ -z $(leftovers) ]]; }
cleared && fail "nothing to clear"
start_program
open_company
# The main window shows before it clears them.
wait_until cleared
press ctrl+q alt+p
enter 1
press alt+d
wait_for_file "$pdf"
wait_until opener_ended
press Return Escape Escape
[[ $(users_files | grep -E '/(notes.part|lu1.tmp)$') == "$theirs" ]] || fail "the user's own files have changed"
exit_program

# A disk with room for no working copy, in a mount of the program's own where the system allows one; then one
# with no room for what the spreadsheet engine writes in its own folder under the cache.
if unshare -m true 2>/dev/null; then
    unshare -m sh -c 'mount -t tmpfs -o size=16k tmpfs "$1/BILLS" && exec "$1/tolvane"' sh "$FOLDER" &
    program=$!
    open_company
    press ctrl+q alt+p
    enter 1
    press alt+d
    expect_message "The disk is full: $FOLDER/BILLS has no room for the print's working copy QUOTITM.xls."
    screenshot full-disk
    [[ -z $(ls -A "/proc/$program/root$FOLDER/BILLS") ]] || fail "the full disk holds $(ls -A "/proc/$program/root$FOLDER/BILLS")"
    press Return Escape Escape
    exit_program

    engines=$HOME/.cache/tolvane/calc-1/temp
    unshare -m sh -c 'mount -t tmpfs -o size=1m tmpfs "$1" && exec "$2/tolvane"' sh "$engines" "$FOLDER" &
    program=$!
    open_company
    # Once the engine has started, its disk fills up; it has started when its trial export is written. One that
    # had not would fail to start, and the next would begin on an empty folder.
    rehearsed() { [[ $(head -c 4 "/proc/$program/root$engines/rehearsal" 2>/dev/null) == %PDF ]]; }
    wait_until rehearsed
    head -c 2M /dev/zero >"/proc/$program/root$engines/filler" 2>/dev/null || true
    press ctrl+q alt+p
    enter 1
    press alt+d
    expect_message "$pdf could not be written."$'\n'"The disk is full in $engines."
    screenshot full-cache
    press Return Escape Escape
    exit_program

    # A register of 4,000 invoices of four lines each, whose workbook is some megabytes, packed: with the folder for
    # scratch files full it is whole, every invoice in it; in a program folder that fills up while it is written,
    # the operator is told and nothing is left.
    invoices=4000
    query "INSERT INTO SALE (VOUCH_NO, BOOK_CD, VOUCH_DT, BILL_NO, PARTY_CD, NO_OF_ITEM, ITEM_AMT, NET_AMT)
               WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $invoices)
               SELECT i, 'SA', date('2026-04-01', '+' || (i % 360) || ' days'), printf('MT/2026-27/%05d', i),
                      'A00001', 4, 600, 708 FROM n;
           INSERT INTO SALEITM (VOUCH_NO, BOOK_CD, SR_NO, ITEM_CD, DESC1, QUANTITY, RATE, SALE_DISC, NET_AMOUNT,
                                CGSTAMT, SGSTAMT, IGSTAMT)
               WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 4 * $invoices - 1)
               SELECT i / 4 + 1, 'SA', i % 4 + 1, 'I0000001', 'DRUM ' || (i % 4 + 1), 1, 150, 0, 177, 13.5, 13.5, 0
               FROM n"
    workbook="$FOLDER/report.xls"
    to_workbook() {
        menu r 4
        press F1 Return F3 alt+s
        wait_until idle
        press alt+e
    }

    scratch="$SCRATCH/scratch"
    mkdir "$scratch"
    unshare -m sh -c 'mount -t tmpfs -o size=2m tmpfs "$1" && { head -c 3M /dev/zero >"$1/filler" 2>/dev/null; TMPDIR=$1 exec "$2/tolvane"; }' \
        sh "$scratch" "$FOLDER" &
    program=$!
    open_company
    to_workbook
    wait_until opener_ended
    expect_message "$workbook is saved, but no program on this computer can show it."
    screenshot workbook-full-scratch
    echo "$(basename "$workbook"): $(stat -c %s "$workbook") bytes"
    unzip -tq "$workbook" >/dev/null || fail "$workbook is broken: $(unzip -tq "$workbook" 2>&1)"
    sheet=$(unzip -p "$workbook" xl/worksheets/sheet1.xml)
    [[ $(grep -o 'MT/2026-27/[0-9]*' <<<"$sheet" | sort -u | wc -l) == "$invoices" ]] ||
        fail "$workbook holds $(grep -o 'MT/2026-27/[0-9]*' <<<"$sheet" | sort -u | wc -l) of the $invoices invoices"
    [[ $(grep -o '>DRUM [0-9]<' <<<"$sheet" | wc -l) == $((4 * invoices)) ]] || fail "$workbook lacks lines"
    [[ $sheet == *'<t>Total :</t>'*'</worksheet>' ]] || fail "$workbook ends without the register's total"
    press Return alt+c
    exit_program

    # The program folder on a disk of its own, with room left for a tenth of the workbook once the books are open,
    # and no earlier workbook to make room. Its copy in that disk goes with the program.
    rm "$workbook"
    # As large as the installation, which a build with the sanitizers makes many times larger, and 64 MiB more.
    room=$(($(du -sm "$FOLDER" | cut -f1) + 64))
    unshare -m sh -c 'cp -a "$1" "$2" && mount -t tmpfs -o "size=$3m" tmpfs "$1" && cp -a "$2/." "$1" && exec "$1/tolvane"' \
        sh "$FOLDER" "$SCRATCH/folder copy" "$room" &
    program=$!
    open_company
    disk="/proc/$program/root$FOLDER"
    # Its own disk's room, which df would take from the mounts of this namespace.
    head -c $(($(stat -f -c "%a * %S" "$disk") - 64 * 1024)) /dev/zero >"$disk/filler"
    to_workbook
    expect_message "$workbook could not be written: No space left on device"
    screenshot workbook-full-folder
    [[ -z $(ls -A "$disk" | grep -i 'report\.xls') ]] || fail "the full folder holds $(ls -A "$disk" | grep -i 'report\.xls')"
    press Return alt+c
    exit_program
else
    echo "The full disks are not tried: this system makes no mount namespace for a user of its own." >&2
fi
