#!/usr/bin/env bash
# Every invoice is taxed one way, whatever becomes of its party, and its bill number is its own in the year.
source "$(dirname "$0")/harness.sh"

start_with_asha_hardware
query "INSERT INTO ACCOUNT (ACC_CD, ACC_NAME, GROUP_CD, ADD1, AREA, STATECD, GSTINNO, CREDIT_DAY)
           VALUES ('A00001', 'SHAH STORES', 85, '4 RING ROAD', 'VAPI', 24, '24AAAPS1234C1Z9', 30),
                  ('A00002', 'KIRAN PATEL', 85, '2 TOWER ROAD', 'SURAT', 24, '', 0);
       INSERT INTO DEPTMENT (DEPT_CD, DEPT_NAME) VALUES ('E001', 'GENERAL');
       INSERT INTO ITEM (ITEM_CD, ITEM_NAME, DEPT_CD, RATEOFTAX)
           VALUES ('I0000001', 'COPPER CABLE 2.5 SQ MM', 'E001', 18), ('I0000002', 'JUTE TWINE', 'E001', 5);
       INSERT INTO ITEMDTL (ITEM_CD, SIZE_CD, SALE_RATE1) VALUES ('I0000001', 'ROLL', 100), ('I0000002', 'KG', 41)"

totals="SELECT VOUCH_NO, BL_TYPE, BILL_NO, PARTY_CD, ITEM_AMT, TCGSTRT, TSGSTRT, TIGSTRT, ROUND_OFF, NET_AMT
        FROM SALE ORDER BY 1"
taxes="SELECT VOUCH_NO, PARTY_CD, VOUCH_AMT FROM ALEDGER WHERE PARTY_CD IN ('X90061', 'X90062', 'X90063')
       ORDER BY 1, 2"

# invoice PARTY [BILL TYPE]: Add, and Enter from the date to the first item.
invoice() {
    press alt+a
    enter "" "$1" "" "${2:-}" "" "" ""
}
# line ITEM QUANTITY: at the rate that the unit proposes.
line() { enter "$1" "" "" "$2" "" "" ""; }
save_without_printing() { press alt+s Tab Return; }

# 1 x 100 at 18% within the state: CGST 9 and SGST 9, a bill of 118.
press ctrl+g
invoice a00001
line i0000001 1
screenshot within-state
save_without_printing
expect_rows "$totals" "1.0|TAX|1|A00001|100.0|9.0|9.0|0.0|0.0|118.0"
press Escape

# The party moves to Maharashtra. Its state code is refused beside its GSTIN of Gujarat, and taken with the
# GSTIN that it has there.
press ctrl+m alt+m
enter a00001 "" "" "" "" "" "" "" "" "" "" ""
press BackSpace BackSpace
enter 27 "" "" "" ""
screenshot gstin-of-another-state
press Return
expect_rows "SELECT STATECD FROM ACCOUNT WHERE ACC_CD = 'A00001'" "24.0"
enter 27AAAPS1234C1Z9 "" "" "" "" ""
expect_rows "SELECT STATECD, GSTINNO FROM ACCOUNT WHERE ACC_CD = 'A00001'" "27.0|27AAAPS1234C1Z9"
press Escape

# The invoice saved for Gujarat keeps CGST and SGST, and its place of supply, on a line added to it:
# 2 kg of twine at 41 and 5% are 82 and twice 2.05, so 182 and twice 11.05 come to 204.10, a bill of 204.
press ctrl+g alt+m
enter 1 "" "" "" "" "" "" ""
press Down
line i0000002 2
screenshot modified
save_without_printing
expect_rows "$totals" "1.0|TAX|1|A00001|182.0|11.05|11.05|0.0|-0.1|204.0"
expect_rows "SELECT SR_NO, CGSTAMT, SGSTAMT, IGSTAMT FROM SALEITM ORDER BY 1" "1.0|9.0|9.0|0.0
2.0|2.05|2.05|0.0"
expect_rows "$taxes" "1.0|X90061|11.05
1.0|X90062|11.05
1.0|X90063|0.0"
expect_rows "SELECT SUPPLY_ST FROM SALE WHERE VOUCH_NO = 1" "24.0"

# The counter sale of the shipped cash account, whose state code is 0, is made where the shop is.
expect_rows "SELECT STATECD FROM ACCOUNT WHERE ACC_CD = 'X90005'" "0.0"
invoice x90005
line i0000001 1
screenshot cash-sale
save_without_printing
expect_rows "SELECT TCGSTRT, TSGSTRT, TIGSTRT, NET_AMT, SUPPLY_ST FROM SALE WHERE VOUCH_NO = 2" \
    "9.0|9.0|0.0|118.0|24.0"

# A second bill type goes on from the numbers already taken, and refuses one of them.
press alt+a
enter "" a00002 "" cash
screenshot cash-series
enter 1
screenshot duplicate-bill-no
press Return
enter c1 "" ""
line i0000002 1
save_without_printing
invoice a00002 cash
line i0000002 1
save_without_printing
expect_rows "SELECT VOUCH_NO, BL_TYPE, BILL_NO FROM SALE ORDER BY 1" "1.0|TAX|1
2.0|TAX|2
3.0|CASH|C1
4.0|CASH|C2"

# An invoice stored before numbers were unique in the year keeps the number that it shares.
query "UPDATE SALE SET BILL_NO = '1' WHERE VOUCH_NO = 4"
press alt+m
enter 4 "" "" "" "" "" "" ""
line i0000002 3  # in place of its one line: 123 and twice 3.08 are 129.16
save_without_printing
expect_rows "SELECT VOUCH_NO, BL_TYPE, BILL_NO, NET_AMT FROM SALE WHERE VOUCH_NO = 4" "4.0|CASH|1|129.0"

# A line whose IGST rate is overtyped beside its CGST and SGST is not saved.
invoice a00002
enter i0000001 "" "" 1 ""
press Tab Tab Tab Tab Tab
write 18
press Tab Tab Return alt+s
screenshot two-splits-refused
press Return alt+c Escape
expect_rows "SELECT COUNT(*) FROM SALE" "4"

# Sold across states while the party is in Maharashtra, an invoice keeps IGST and the place of supply 27 when
# the party comes back to Gujarat and a line is added: 100 and 2 kg of twine, 182 with IGST of 22.10, 204.
press ctrl+g
invoice a00001
line i0000001 1
save_without_printing
expect_rows "SELECT TIGSTRT, SUPPLY_ST FROM SALE WHERE VOUCH_NO = 5" "18.0|27.0"
press Escape ctrl+m alt+m
enter a00001 "" "" "" "" "" "" "" "" "" ""
enter 24AAAPS1234C1Z9 "" "" "" "" ""
expect_rows "SELECT STATECD FROM ACCOUNT WHERE ACC_CD = 'A00001'" "24.0"
press Escape ctrl+g alt+m
enter 5 "" "" "" "" "" "" ""
press Down
line i0000002 2
save_without_printing
expect_rows "SELECT TCGSTRT, TIGSTRT, NET_AMT, SUPPLY_ST FROM SALE WHERE VOUCH_NO = 5" "0.0|22.1|204.0|27.0"

# A party made with Insert from the party box comes back in it, and its city of 100 characters comes into the
# destination, which holds 40, cut at a word.
press alt+a
enter ""
press Insert
press Return
enter "MEHTA TRADERS" "" "" "" ""
write "NEW INDUSTRIAL ESTATE PHASE TWO NEAR THE RIVER BRIDGE OF VILLAGE KARANJ TALUKA OLPAD SURAT DISTRICTS"
press alt+s Escape
screenshot party-made-with-insert
enter "" "" "" "" "" ""
line i0000001 1
save_without_printing
expect_rows "SELECT PARTY_CD, TCGSTRT, SUPPLY_ST, DESTI FROM SALE WHERE VOUCH_NO = 6" \
    "A00003|9.0|24.0|NEW INDUSTRIAL ESTATE PHASE TWO NEAR THE"
press Escape
exit_program
