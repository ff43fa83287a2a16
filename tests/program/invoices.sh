#!/usr/bin/env bash
# Invoices within the state and across states are typed, recalled, changed and deleted, with the keyboard alone.
source "$(dirname "$0")/harness.sh"

start_with_asha_hardware
query "INSERT INTO ACCOUNT (ACC_CD, ACC_NAME, GROUP_CD, ADD1, AREA, STATECD, GSTINNO, PHONE1, CREDIT_DAY)
           VALUES ('A00001', 'SHAH STORES', 85, '4 RING ROAD', 'VAPI', 24, '24AAAPS1234C1Z9', '9825000001', 30),
                  ('A00002', 'PUNE AGENCIES', 85, '9 CAMP', 'PUNE', 27, '27AAACB1234C1Z5', '9822000002', 0);
       INSERT INTO DEPTMENT (DEPT_CD, DEPT_NAME) VALUES ('E001', 'GENERAL');
       INSERT INTO ITEM (ITEM_CD, ITEM_NAME, DEPT_CD, RATEOFTAX)
           VALUES ('I0000001', 'COPPER CABLE 2.5 SQ MM', 'E001', 18), ('I0000002', 'JUTE TWINE', 'E001', 5);
       INSERT INTO ITEMDTL (ITEM_CD, SIZE_CD, SALE_RATE1) VALUES ('I0000001', 'ROLL', 333.33), ('I0000002', 'KG', 41)"

totals="SELECT VOUCH_NO, BILL_NO, ITEM_AMT, TCGSTRT, TSGSTRT, TIGSTRT, ROUND_OFF, NET_AMT FROM SALE ORDER BY 1"
balances="SELECT ACC_CD, CL_BAL FROM ACCOUNT WHERE CL_BAL <> 0 ORDER BY 1"

# Within the state: 999.99 less 10% at 18%, and 102.50 at 5%, come to 1169.61.
press ctrl+g
screenshot invoice-window
press alt+a F1
enter "" "" shah "" "" "" "" "" "po 4"
enter "" copper "" red "" 3 "" 10 ""
enter i0000002 "" "" 2.5 "" "" ""
press Next
enter "Handle with care" "Road Carriers" "" "" lr9 "" 2
screenshot invoice
press Return Tab Return
expect_rows "$totals" "1.0|1|1002.49|83.56|83.56|0.0|0.39|1170.0"

# Across states: 150 rolls at 333.35 are 50002.50, and 59002.95 with 18%; with 43.05 more for twine, 59046.
press Return F1
enter "" a00002 "" "" "" "" ""
enter i0000001 "" "" 150 333.35 "" ""
enter i0000002 "" "" 1 "" "" ""
press alt+s
screenshot invoice-saved
press Tab Return
expect_rows "$totals" "1.0|1|1002.49|83.56|83.56|0.0|0.39|1170.0
2.0|2|50043.5|0.0|0.0|9002.5|0.0|59046.0"

# The second loses its twine and goes to the local party at 333.34: 50001 and twice 4500.09 are 59001.18.
press alt+m Return
screenshot invoice-list
enter pune "" "" a00001 "" "" "" "" ""
enter "" "" "" ""
screenshot invoice-rates
enter 333.34 "" ""
press F10 alt+s Tab Return
expect_rows "$totals" "1.0|1|1002.49|83.56|83.56|0.0|0.39|1170.0
2.0|2|50001.0|4500.09|4500.09|0.0|-0.18|59001.0"

press alt+d
enter 1
screenshot invoice-delete
press Return
expect_rows "$balances" "A00001|59001.0
X90002|-50001.0
X90015|0.18
X90061|-4500.09
X90062|-4500.09"
press Escape
exit_program
