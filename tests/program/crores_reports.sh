#!/usr/bin/env bash
# Books in crores, with invoice numbers as long as a tax invoice may carry, a bank's reference in a remark, a party
# of the state with the longest name and a counter sale: every register and statement reads whole in its PDF, with
# no word set below 6 points; GSTR-1 keeps the place of supply under which an invoice was taxed; and a report made
# in a minute that already has one takes the next free name and replaces nothing.
source "$(dirname "$0")/harness.sh"

start_program
create_company "asha traders" 2026
BOOKS=M00126.mdb
open_company
open_company_details
enter "" "12 market road" 24abcde1234f1z5 surat gujarat 24 9800000001 "" "" 395003 "" "" "" "" "" ""
# The counter's cash account has no state, which 0 says without the message that a missing code brings.
query "INSERT INTO ACCOUNT (ACC_CD, ACC_NAME, GROUP_CD, AREA, CITY, STATECD, GSTINNO)
           VALUES ('A00001', 'SHAH STORES', 85, 'VAPI', 'VAPI', 24, '24AAAPS1234C1Z9'),
                  ('A00002', 'PUNE AGENCIES', 85, 'PUNE', 'PUNE', 27, '27AAACB1234C1Z5'),
                  ('A00003', 'KIRAN PATEL', 85, 'SURAT', 'SURAT', 24, ''),
                  ('A00004', 'SILVASSA TIMBER MART', 85, 'SILVASSA', 'DADRA AND NAGAR HAVELI AND DAMAN AND DIU', 26,
                   '26AAACS1234C1Z2');
       UPDATE ACCOUNT SET STATECD = 0 WHERE ACC_CD = 'X90005';
       INSERT INTO DEPTMENT (DEPT_CD, DEPT_NAME) VALUES ('E001', 'GENERAL');
       INSERT INTO ITEM (ITEM_CD, ITEM_NAME, DEPT_CD, RATEOFTAX, HSNCODE)
           VALUES ('I0000001', 'COPPER CABLE', 'E001', 18, '85444999'), ('I0000002', 'JUTE TWINE', 'E001', 5, '53071090');
       INSERT INTO ITEMDTL (ITEM_CD, SIZE_CD, SALE_RATE1) VALUES ('I0000001', 'ROLL', 333.33), ('I0000002', 'KG', 41)"

invoice() {
    press alt+a
    enter "$1" "$2" "" "" "" "" ""
}
line() { enter "$1" "" "" "$2" "" "" ""; }

# 300000 rolls at 333.33 are 99999000.00, and 117998820 with 18%; 150000 are 49999500.00, and 58999410; 2439000 kg
# of twine at 41 are 99999000.00, and 104998950 with 5%; 3 rolls over the counter are 999.99, and 1180 with 18%.
press ctrl+g
invoice 10042026 a00001
line i0000001 300000
press alt+s Tab Return
invoice 11042026 a00002
line i0000001 150000
press alt+s Tab Return
invoice 12042026 a00003
line i0000002 2439000
press alt+s Tab Return
invoice 13042026 a00004
line i0000001 300000
press alt+s Tab Return
invoice 14042026 x90005
line i0000001 3
press alt+s Tab Return
press Escape
expect_rows "SELECT BILL_NO, ITEM_AMT, TIGSTRT, NET_AMT FROM SALE ORDER BY VOUCH_NO" "1|99999000.0|0.0|117998820.0
2|49999500.0|8999910.0|58999410.0
3|99999000.0|0.0|104998950.0
4|99999000.0|17999820.0|117998820.0
5|999.99|0.0|1180.0"
# Bill numbers of 16 characters, and one of 20, which the ledger learns at the posting.
query "UPDATE SALE SET BILL_NO = CASE VOUCH_NO WHEN 3 THEN 'MT/2026-27/000123456'
                                            ELSE printf('MT/2026-27/%05d', VOUCH_NO) END"
menu u 1
enter "" ""
expect_rows "SELECT DISTINCT PARTY_BL FROM ALEDGER WHERE BOOK_CD = 'SA' AND PARTY_BL <> '' ORDER BY 1" "MT/2026-27/00001
MT/2026-27/00002
MT/2026-27/00004
MT/2026-27/00005
MT/2026-27/000123456"
# Pune Agencies was invoiced with IGST as a party of Maharashtra, as the save keeps it, and has moved to Gujarat.
query "UPDATE SALE SET SUPPLY_ST = 27 WHERE VOUCH_NO = 2 AND SUPPLY_ST = 0;
       UPDATE ACCOUNT SET STATECD = 24 WHERE ACC_CD = 'A00002'"

# Five crores received from Shah Stores, with the bank's reference in the remark.
menu n 4
enter "" 20042026 a00001 50000000 "NEFT REF HDFC00012345 FROM SURAT BRANCH" "" ""
press alt+c
# A quotation and a challan in crores, as their windows store them.
query "INSERT INTO QUOT (VOUCH_NO, VOUCH_DT, PARTY_CD, TOTQTY, ITEM_AMT, CHRG_AMT, DISC_AMT, TCGST, TSGST, TIGST,
                        NET_AMT)
           VALUES (1, '2026-04-15', 'A00001', 300000, 99999000, 0, 0, 8999910, 8999910, 0, 117998820);
       INSERT INTO QUOTITM (VOUCH_NO, VOUCH_DT, ITEM_NAME, SIZE_CD, QUANTITY, AMOUNT, CGSTAMT, SGSTAMT, IGSTAMT, TNO)
           VALUES (1, '2026-04-15', 'COPPER CABLE', 'ROLL', '300000', '99999000.00', 8999910, 8999910, 0, '1');
       INSERT INTO CHLN (VOUCH_NO, VOUCH_DT, PARTY_CD, NO_OF_ITEM, ITEM_AMT, CHRGS, DISC_AMT, NET_AMT, BOOK_CD)
           VALUES (1, '2026-04-16', 'A00004', 300000, 99999000, 999999.99, 999999.99, 99999000, 'CH');
       INSERT INTO CHLNITM (VOUCH_NO, VOUCH_DT, ITEM_CD, SIZE_CD, QUANTITY, RATE, SALE_DISC, AMOUNT, NET_AMOUNT, SR_NO,
                            BOOK_CD)
           VALUES (1, '2026-04-16', 'I0000001', 'ROLL', 300000, 333.33, 0, 99999000, 99999000, 1, 'CH')"

# expect_report TEXT...: as expect_pdf, and no word of the PDF is set below 6 points: the reports' font has a box
# 0.9 times as tall as its size.
expect_report() {
    local pdf=$(<"$SCRATCH/opened")
    expect_pdf "$@"
    local smallest
    smallest=$(pdftotext -bbox "$pdf" - | sed -n 's/.*yMin="\([0-9.]*\)".*yMax="\([0-9.]*\)">\([^<]*\)<.*/\1 \2 \3/p' |
        awk '{ size = ($2 - $1) / 0.9; if (!n++ || size < least) { least = size; word = $3 } }
             END { printf "%.2f %s", least, word }')
    echo "$(basename "$pdf"): smallest word ${smallest#* } at ${smallest%% *} points"
    awk -v least="${smallest%% *}" 'BEGIN { exit !(least >= 5.99) }' ||
        fail "$pdf sets '${smallest#* }' at ${smallest%% *} points"
}

# report POSITION [KEY...]: runs an item of the reports menu for the whole year, answers its question with the
# keys, and makes its PDF.
report() {
    menu r "$1"
    press F1 Return F3 alt+s "${@:2}"
    screenshot "crores-report-$1"
    wait_until idle
    press alt+d
    wait_for_file "$SCRATCH/opened"
    press alt+c
}

# The minute's name and the next are taken, as by reports made a moment ago: the first register takes the next
# free name of its minute, and leaves the files that were there as they were.
mkdir -p "$FOLDER/BILLS"
for minute in "now" "now + 1 minute"; do
    echo "earlier" >"$FOLDER/BILLS/RPT$(date -d "$minute" +%y%m%d_%H%M).pdf"
done
report 1
wait_for_file "$SCRATCH/opened"
[[ $(<"$SCRATCH/opened") == */BILLS/RPT??????_????_2.pdf ]] || fail "the register was written as $(<"$SCRATCH/opened")"
expect_report "GSTR-1 RD Sales Register" MT/2026-27/00001 MT/2026-27/00002 MT/2026-27/00004 24-VAPI 27-PUNE \
    26-DADRA 99999000.00 8999910.00 17999820.00 117998820.00 249997500.00 294997050.00
[[ $(grep -lx earlier "$FOLDER"/BILLS/RPT*.pdf | wc -l) == 2 ]] || fail "a file that was there has been replaced"
report 2
expect_report "GSTR-1 URD Sales Register" MT/2026-27/000123456 24-SURAT 99999000.00 2499975.00 104998950.00 \
    MT/2026-27/00005 999.99 1179.99
report 3
expect_report MT/2026-27/00001 MT/2026-27/00002 MT/2026-27/000123456 MT/2026-27/00004 MT/2026-27/00005 \
    24AAAPS1234C1Z9 26AAACS1234C1Z2 117998820.00 104998950.00 399997180.00
report 4
expect_report MT/2026-27/00001 MT/2026-27/000123456 85444999 117998820.00 58999410.00 104998950.00 399997180.00
# The same register to the workbook, which LibreOffice reads by its content whatever its name says, with the
# amounts in their format.
expect_workbook() {
    wait_for_file "$SCRATCH/opened"
    [[ $(<"$SCRATCH/opened") == "$FOLDER/report.xls" ]] || fail "the program opened $(<"$SCRATCH/opened")"
    rm "$SCRATCH/opened"
    [[ $(head -c 2 "$FOLDER/report.xls") == PK ]] || fail "report.xls is not in the newer format"
    [[ -z ${SHOTS:-} ]] || install -D -t "$SHOTS" "$FOLDER/report.xls"
    rm -f "$SCRATCH/report.csv"
    # Each cell as it is shown.
    libreoffice "-env:UserInstallation=file://$SCRATCH/calc" --headless \
        --convert-to "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true" --outdir "$SCRATCH" \
        "$FOLDER/report.xls" >"$SCRATCH/calc.log" 2>&1 || fail "LibreOffice did not read report.xls: $(<"$SCRATCH/calc.log")"
    local content
    content=$(<"$SCRATCH/report.csv")
    for text; do
        [[ $content == *"$text"* ]] || fail "'$text' is not in report.xls:"$'\n'"$content"
    done
}
menu r 4
press F1 Return F3 alt+s
wait_until idle
press alt+e
expect_workbook "ASHA TRADERS" "SALE Bill Detailed Register" "From : 01/Apr/2026 To : 31/Mar/2027" \
    MT/2026-27/000123456 85444999 10/04/26 "117998820.00" "399997180.00"
press alt+c
report 5
expect_report "SHAH STORES" 117998820.00
report 6
expect_report "COPPER CABLE" 99999000.00 117998820.00
report 7
expect_report SILVASSA 99999000.00 999999.99
report 8
expect_report SILVASSA 99999000.00
report 9
expect_report HDFC00012345 50000000.00
report 12 y
expect_report MT/2026-27/00001 MT/2026-27/00002 MT/2026-27/00004 MT/2026-27/000123456 67998820.00 \
    399996000.00 349996000.00
# Every report made its own file: the two that were there, and ten.
[[ $(ls "$FOLDER"/BILLS/RPT*.pdf | wc -l) == 12 ]] || fail "$(ls "$FOLDER/BILLS")"

# The statements, with their narrations.
statement() {
    menu r "$1"
    enter a00001 "" ""
    press Return n
    screenshot "crores-statement-$1"
    wait_until idle
    press alt+d "${@:2}"
    wait_for_file "$SCRATCH/opened"
    press alt+c
}
statement 10 n
expect_report MT/2026-27/00001 HDFC00012345 117998820.00 67998820.00
menu r 10
enter a00001 "" ""
press Return n
wait_until idle
press alt+e
expect_workbook "SHAH STORES" MT/2026-27/00001 HDFC00012345 "117998820.00" "67998820.00"
press alt+c
statement 11
expect_report MT/2026-27/00001 HDFC00012345 117998820.00 67998820.00
exit_program
