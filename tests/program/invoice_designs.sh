#!/usr/bin/env bash
# Four invoices are typed and printed in each of the six invoice designs: within the state, to another state, over
# the counter to the cash account, and to a party whose name, address and item are as long as their columns.
# Each design shows every tax's rate beside its amount, the company's PIN and the place of supply, and sets no
# text too small to read. With SHOTS, the PDFs and the design window's previews are kept there.
source "$(dirname "$0")/harness.sh"

start_with_asha_hardware

long_name='SHREE MAHALAXMI ELECTRICAL AND HARDWARE TRADING COMPANY PRIVATE LIMITED, WHOLESALE DIVISION NO 2'
long_street='SHOP 14 TO 18, GROUND FLOOR, SHANTINATH SHOPPING CENTRE, OPPOSITE CENTRAL BUS STATION, STATION ROAD'
long_item='ARMOURED COPPER CABLE 4 CORE 16 SQ MM, FLAME RETARDANT LOW SMOKE, ISI MARKED, 100 M DRUM'
long_detail='BATCH 2026-11-A, DRUM NOS 4411 TO 4412, TESTED AT 1.1 KV, WITH MAKERS TEST CERTIFICATE'
# The counter's cash account has no state, which 0 says without the message that a missing code brings.
query "INSERT INTO ACCOUNT (ACC_CD, ACC_NAME, GROUP_CD, ADD1, AREA, STATECD, GSTINNO)
           VALUES ('A00001', 'SHAH STORES', 85, '4 RING ROAD', 'VAPI', 24, '24AAAPS1234C1Z9'),
                  ('A00002', 'PUNE AGENCIES', 85, '9 CAMP', 'PUNE', 27, '27AAACB1234C1Z5'),
                  ('A00003', '$long_name', 85, '$long_street', 'AHMEDABAD', 24, '24AAACM1234C1Z2');
       UPDATE ACCOUNT SET STATECD = 0 WHERE ACC_CD = 'X90005';
       INSERT INTO DEPTMENT (DEPT_CD, DEPT_NAME) VALUES ('E001', 'GENERAL');
       INSERT INTO ITEM (ITEM_CD, ITEM_NAME, DEPT_CD, RATEOFTAX, HSNCODE)
           VALUES ('I0000001', 'GI BOLT', 'E001', 18, '7318'), ('I0000002', '$long_item', 'E001', 18, '8544');
       INSERT INTO ITEMDTL (ITEM_CD, SIZE_CD, SALE_RATE1) VALUES ('I0000001', 'NOS', 100), ('I0000002', 'DRUM', 100)"

# The PDF that the program opened, as pdftotext lays it out with each run of blanks made one, has the texts, and
# no word on it is set smaller than 5.5 points (its box is 1.3 ems high).
expect_invoice() {
    wait_for_file "$SCRATCH/opened"
    local pdf content text smallest
    pdf=$(<"$SCRATCH/opened")
    rm "$SCRATCH/opened"
    [[ -z ${SHOTS:-} ]] || install -D "$pdf" "$SHOTS/design$design-$(basename "$pdf")"
    content=$(pdftotext -layout "$pdf" - | tr -s ' ')
    for text; do
        [[ $content == *"$text"* ]] || fail "'$text' is not in design $design's $pdf:"$'\n'"$content"
    done
    smallest=$(pdftotext -bbox "$pdf" - | sed -n 's/.*yMin="\([0-9.]*\)".*yMax="\([0-9.]*\)">\([^<]*\)<.*/\1 \2 \3/p' |
        awk '{ size = ($2 - $1) / 1.3; if (!n++ || size < least) { least = size; word = $3 } }
             END { printf "%.1f %s", least, word }')
    awk -v least="${smallest%% *}" 'BEGIN { exit !(least >= 5.5) }' ||
        fail "design $design sets '${smallest#* }' at ${smallest%% *} points"
}

# 1 x 100 at 18% within the state, the counter's included: CGST 9 and SGST 9, 118; across states IGST 18.
within=("Place of supply Gujarat (24)" "SHAH STORES" "12 MARKET ROAD, SURAT 395003" "CGST 9.00" "SGST 9.00"
    "Total ₹ 118.00")
across=("Place of supply Maharashtra (27)" "PUNE AGENCIES" "IGST 18.00" "Total ₹ 118.00")
counter=("Place of supply Gujarat (24)" "CASH A/C" "CGST 9.00" "SGST 9.00" "Total ₹ 118.00")
long=("SHREE MAHALAXMI ELECTRICAL" "SHOP 14 TO 18" "ARMOURED COPPER CABLE" "BATCH 2026-11-A")
# The rate summary's row, or the HSN summary's.
within+=("9% 9.00 9% 9.00 –")
across+=("– – 18% 18.00")

# ---- Typed once, in design 1, each printed as it is saved

design=1
press ctrl+g
# invoice PARTY ITEM DETAIL: one of the item, then saved and printed to PDF from the saved-voucher dialog.
invoice() {
    press alt+a
    enter "" "$1" "" "" "" "" ""
    enter "$2" "$3" "" 1 "" "" ""
    [[ $1 != a00003 ]] || screenshot invoice-long-names
    press alt+s Return alt+d
}
invoice a00001 i0000001 ""
expect_invoice "${within[@]}"
press Escape
invoice a00002 i0000001 ""
expect_invoice "${across[@]}"
press Escape
invoice x90005 i0000001 ""
expect_invoice "${counter[@]}"
press Escape
invoice a00003 i0000002 "$long_detail"
expect_invoice "${long[@]}"
press Escape
expect_rows "SELECT VOUCH_NO, PARTY_CD, ITEM_AMT, TCGSTRT, TSGSTRT, TIGSTRT, NET_AMT FROM SALE ORDER BY 1" \
    "1.0|A00001|100.0|9.0|9.0|0.0|118.0
2.0|A00002|100.0|0.0|0.0|18.0|118.0
3.0|X90005|100.0|9.0|9.0|0.0|118.0
4.0|A00003|100.0|9.0|9.0|0.0|118.0"
expect_rows "SELECT ITEM_DESC FROM SALEITM WHERE VOUCH_NO = 4" "$long_detail"
press Escape

# ---- The other designs, chosen in Voucher Format Set and printed from the print dialog

for design in 2 3 4 5 6; do
    # The focus starts on the first design's button, which shows its preview; the invoice's number box comes
    # after the nine and the button that sets the numbers.
    press shift+F6
    for ((n = 1; n < design; n++)); do press Tab; done
    press space
    for ((n = design; n <= 10; n++)); do press Tab; done
    press End BackSpace
    write "$design"
    press shift+Tab space
    expect_rows "SELECT VOUCH_QTY FROM SPSFILE WHERE VOUCH_NO = 371" "$design.0"
    screenshot "design-window-$design"
    press Escape alt+y

    press ctrl+g alt+p
    for number in 1 2 3 4; do
        write "$number"
        press Return alt+d
        case $number in
        1) expect_invoice "${within[@]}" ;;
        2) expect_invoice "${across[@]}" ;;
        3) expect_invoice "${counter[@]}" ;;
        4) expect_invoice "${long[@]}" ;;
        esac
        press BackSpace
    done
    press Escape Escape
done
exit_program
