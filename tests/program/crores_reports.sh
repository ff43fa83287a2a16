#!/usr/bin/env bash
# Books in crores, with invoice numbers as long as a tax invoice may carry: the registers read whole in their PDFs.
source "$(dirname "$0")/harness.sh"

start_program
create_company "asha traders" 2026
BOOKS=M00126.mdb
open_company
open_company_details
enter "" "12 market road" 24abcde1234f1z5 surat gujarat 24 9800000001 "" "" 395003 "" "" "" "" "" ""
query "INSERT INTO ACCOUNT (ACC_CD, ACC_NAME, GROUP_CD, AREA, CITY, STATECD, GSTINNO)
           VALUES ('A00001', 'SHAH STORES', 85, 'VAPI', 'VAPI', 24, '24AAAPS1234C1Z9'),
                  ('A00002', 'PUNE AGENCIES', 85, 'PUNE', 'PUNE', 27, '27AAACB1234C1Z5'),
                  ('A00003', 'KIRAN PATEL', 85, 'SURAT', 'SURAT', 24, '');
       INSERT INTO DEPTMENT (DEPT_CD, DEPT_NAME) VALUES ('E001', 'GENERAL');
       INSERT INTO ITEM (ITEM_CD, ITEM_NAME, DEPT_CD, RATEOFTAX)
           VALUES ('I0000001', 'COPPER CABLE', 'E001', 18), ('I0000002', 'JUTE TWINE', 'E001', 5);
       INSERT INTO ITEMDTL (ITEM_CD, SIZE_CD, SALE_RATE1) VALUES ('I0000001', 'ROLL', 333.33), ('I0000002', 'KG', 41)"

invoice() {
    press alt+a
    enter "$1" "$2" "" "" "" "" ""
}
line() { enter "$1" "" "" "$2" "" "" ""; }

# 300000 rolls at 333.33 are 99999000.00, and 117998820 with 18%; 150000 are 49999500.00, and 58999410; 2439000 kg
# of twine at 41 are 99999000.00, and 104998950 with 5%.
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
press Escape
expect_rows "SELECT BILL_NO, ITEM_AMT, NET_AMT FROM SALE ORDER BY VOUCH_NO" "1|99999000.0|117998820.0
2|49999500.0|58999410.0
3|99999000.0|104998950.0"
# Bill numbers of 16 characters, and one of 20 that is drawn smaller still.
query "UPDATE SALE SET BILL_NO = CASE VOUCH_NO WHEN 3 THEN 'MT/2026-27/000123456'
                                            ELSE printf('MT/2026-27/%05d', VOUCH_NO) END"

# report POSITION TEXT...: runs an item of the reports menu for the whole year, and makes its PDF, which has the
# texts. The reports of one minute share a name, so each is kept apart in $SHOTS.
report() {
    menu r "$1"
    press F1 Return F3 alt+s
    screenshot "crores-report-$1"
    press alt+d alt+c
    expect_pdf "${@:2}"
    [[ -z ${SHOTS:-} ]] || mv "$SHOTS"/RPT*.pdf "$SHOTS/crores-report-$1.pdf"
}
report 1 MT/2026-27/00001 MT/2026-27/00002 24-VAPI 27-PUNE 99999000.00 8999910.00 117998820.00 149998500.00 176998230.00
report 2 MT/2026-27/000123456 24-SURAT 99999000.00 2499975.00 104998950.00
report 4 117998820.00 58999410.00 104998950.00 249997500.00 281997180.00 2889000.00
exit_program
