#!/usr/bin/env bash
# A trader's day, from an empty program folder to the figures for the tax return, with the keyboard alone.
# Every figure was worked out by hand. scripts/screenshots.sh makes the README's pictures with it.
source "$(dirname "$0")/harness.sh"

# ---- The company and its masters

start_program
create_company "asha electricals" 2026
BOOKS=M00126.mdb
open_company
open_company_details
enter "" "12 market road, ring road" 24abcde1234f1z5 surat gujarat 24 9800000001 "" "" 395003 \
    asha@example.com "city bank" "ring road" 1234567890 citb0000001 ""

press ctrl+d
enter "" wiring 8544 "" 18 "" ""
press Escape ctrl+i
enter "" "copper wire 2.5 sq mm" "" e001 "" "" "" roll 900 "" 700 40 mtr 10.5 "" "" "" "" ""
enter "" "led bulb 9 w" "" e001 9405 12 "" nos 85.5 "" 60 200 "" ""
press Escape ctrl+m
enter "" "shah stores" "" "mr shah" "4 station road" "" vapi gujarat 396191 9825000001 "" 24aaaps1234c1z9 "" "" 30 "" ""
enter "" "bharat mills" "" "" "9 camp road" "" pune maharashtra 411001 "" "" 27aaacb1234c1z5 "" "" "" "" ""
enter "" "kiran patel" "" "" "" "" surat gujarat "" "" "" "" "" "" "" "" ""
press Escape
expect_rows "SELECT ACC_CD, STATECD FROM ACCOUNT WHERE GROUP_CD = 85 ORDER BY 1" $'A00001|24.0\nA00002|27.0\nA00003|24.0'

# ---- A quotation for 9000 and 18%, and a challan for two bulbs

press ctrl+q alt+a
enter 02042026 a00001 "" "" "wiring of the shop" ""
enter i0000001 "" "" 10 "" "" ""
press Next
enter "30 days" "" "" "" "" "" "" surat "" ""
press alt+d
expect_pdf "SHAH STORES" "COPPER WIRE" 9,000.00 810.00 10,620.00
press Escape Escape

press ctrl+j alt+a
enter 03042026 a00003 "" sale "" i0000002 "" "" 2 "" ""
press Next
enter "" "" "" "" "" "" "" "" ""
press alt+d
expect_pdf "KIRAN PATEL" "LED BULB" 171.00
press Escape Escape Return

# ---- Invoices

# invoice DATE PARTY, then line ITEM QUANTITY [DISCOUNT] for each line.
invoice() {
    press alt+a
    enter "$1" "$2" "" "" "" "" ""
}
line() { enter "$1" "" "" "$2" "" "${3:-}" ""; }
save_without_printing() { press alt+s Tab Return; }

press ctrl+g
invoice 10042026 a00001
line i0000001 3 5
line i0000002 10
save_without_printing
invoice 11042026 a00002
line i0000001 5
save_without_printing
invoice 12042026 a00003
line i0000002 7
save_without_printing
invoice 13042026 a00001
line i0000002 100
save_without_printing

press alt+d
enter 4 ""

# The first gets a fourth roll: 3420 at 18% and 855 at 12% come to 4993.20.
press alt+m
enter 1 "" "" "" "" "" "" ""
line "" 4
press Next
enter "Deliver before noon" "Road Carriers" "" "" lr-88 "" 2
screenshot invoice-window
enter "" ""
press alt+d
expect_pdf 24ABCDE1234F1Z5 24AAAPS1234C1Z9 3,420.00 855.00 4,275.00 359.10 4,993.00
press Escape Escape
expect_rows "SELECT BILL_NO, ITEM_AMT, TCGSTRT, TSGSTRT, TIGSTRT, ROUND_OFF, NET_AMT FROM SALE ORDER BY 1" \
    "1|4275.0|359.1|359.1|0.0|-0.2|4993.0
2|4500.0|0.0|0.0|810.0|0.0|5310.0
3|598.5|35.91|35.91|0.0|-0.32|670.0"

# ---- A receipt, and what the parties owe

menu n 4
enter "" 20042026 a00001 2000 "by hand" "" ""
press alt+c

menu r 10
enter a00001 "" "" "" ""
screenshot statement
press alt+d n
expect_pdf "SHAH STORES" 4993.00 2000.00 2993.00
press alt+c

# report POSITION [KEY...]: runs an item of the reports menu for the whole year, and makes its PDF.
report() {
    menu r "$1"
    press F1 Return F3 alt+s "${@:2}"
    screenshot "report-$1"
    press alt+d alt+c
}
report 1
expect_pdf 24AAAPS1234C1Z9 3420.00 855.00 27AAACB1234C1Z5 4500.00 8775.00
report 2
expect_pdf 598.50
report 12 y
expect_pdf 2993.00 5310.00 841.00 9144.00

# ---- Posting and the database check change no balance, and neither does starting again

expect_balances() {
    expect_rows "SELECT ACC_CD, CL_BAL FROM ACCOUNT WHERE CL_BAL <> 0 ORDER BY 1" "A00001|2993.0
A00002|5310.0
A00003|841.0
X90002|-9544.5
X90005|2000.0
X90015|0.52
X90061|-395.01
X90062|-395.01
X90063|-810.0"
}
expect_balances
menu u 1
enter "" ""
expect_rows "SELECT COUNT(*) FROM ALEDGER WHERE VOUCH_AMT = 0" 0
open_database_check
press alt+u Return
expect_rows "SELECT COMP_NAME FROM COMPNY" "ASHA ELECTRICALS"
exit_program
expect_balances

start_program
open_company
screenshot main-window
report 3
expect_pdf "SHAH STORES" "BHARAT MILLS" "KIRAN PATEL" 10973.00

# The closing balances. A date that no calendar has is refused with the reason, and Esc closes the list as it
# closes every report.
menu l 5
press F1 Return
write 31022027
press Return
expect_message "31/02/2027 is not a date: February 2027 has 28 days"
press Return F3 alt+s
screenshot closing-balances
press alt+d
expect_pdf "SHAH STORES" 2993.00 "BHARAT MILLS" 5310.00 "KIRAN PATEL" 841.00
press Escape Return
exit_program
expect_balances
