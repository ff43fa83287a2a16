#!/usr/bin/env bash
# Five invoices are typed and printed in each of the six invoice designs: within the state, to another state, over
# the counter to the cash account, to a party in state 26 whose every text is as long as the account master
# takes it, and within the state again with a short detail to the line, which prints at the line's size on a line
# of its own, spaced as the design's other texts are. Each design shows every tax's rate beside its amount, the company's PIN once, the place of supply
# under which the invoice was taxed though the master changes later, every word of the party, the line's unit
# and HSN code at their longest, and no word below 6 points; and an ordinary invoice sets its line's words at one
# size and its party's lines apart as its design has them. With SHOTS, the PDFs and the design window's previews are kept there, and each design's smallest
# word is written to SHOTS/smallest.
source "$(dirname "$0")/harness.sh"

start_with_asha_hardware

# numbered STEM: "STEM1 STEM2 ..." as long as 100 characters allow, so that each word tells whether it is shown.
numbered() {
    local text='' i=1
    while ((${#text} + ${#1} + 3 <= 100)); do text+="$1$((i++)) "; done
    echo "${text% }"
}
long_name=$(numbered NAME)
long_street=$(numbered STREET)
long_lane=$(numbered LANE)
# The invoice copies the city into its destination, which takes 40 characters, cut at a word.
long_town=$(numbered TOWN)
long_state=$(numbered REGION)
long_pin=$(numbered PIN)
long_phone=$(numbered PHONE)
long_item='ARMOURED COPPER CABLE 4 CORE 16 SQ MM, FLAME RETARDANT LOW SMOKE, ISI MARKED, 100 M DRUM'
long_detail='BATCH 2026-11-A, DRUM NOS 4411 TO 4412, TESTED AT 1.1 KV, WITH MAKERS TEST CERTIFICATE'
# A unit as long as the item's window takes it, and an HSN code of eight digits.
long_unit='DRUM OF 100 M LENGTH'
long_hsn=85444999
# The counter's cash account has no state, which 0 says without the message that a missing code brings.
query "INSERT INTO ACCOUNT (ACC_CD, ACC_NAME, GROUP_CD, ADD1, AREA, STATECD, GSTINNO)
           VALUES ('A00001', 'SHAH STORES', 85, '4 RING ROAD', 'VAPI', 24, '24AAAPS1234C1Z9'),
                  ('A00002', 'PUNE AGENCIES', 85, '9 CAMP', 'PUNE', 27, '27AAACB1234C1Z5'),
                  ('A00003', '$long_name', 85, '$long_street', '$long_town', 26, '26AAACM1234C1Z2');
       UPDATE ACCOUNT SET ADD2 = '$long_lane', CITY = '$long_state', PINCODE = '$long_pin', PHONE1 = '$long_phone'
           WHERE ACC_CD = 'A00003';
       UPDATE ACCOUNT SET STATECD = 0 WHERE ACC_CD = 'X90005';
       INSERT INTO DEPTMENT (DEPT_CD, DEPT_NAME) VALUES ('E001', 'GENERAL');
       INSERT INTO ITEM (ITEM_CD, ITEM_NAME, DEPT_CD, RATEOFTAX, HSNCODE)
           VALUES ('I0000001', 'GI BOLT', 'E001', 18, '7318'), ('I0000002', '$long_item', 'E001', 18, '$long_hsn');
       INSERT INTO ITEMDTL (ITEM_CD, SIZE_CD, SALE_RATE1) VALUES ('I0000001', 'NOS', 100), ('I0000002', '$long_unit', 100)"

# The PDF that the program opened, as pdftotext lays it out with each run of blanks made one, has the texts, and
# no word on it is set smaller than 6 points (its box is 1.3 ems high).
expect_invoice() {
    wait_for_file "$SCRATCH/opened"
    local pdf content text smallest
    pdf=$(<"$SCRATCH/opened")
    pdf_shown=$(mktemp "$SCRATCH/shownXXXX.pdf")
    cp "$pdf" "$pdf_shown"
    rm "$SCRATCH/opened"
    [[ -z ${SHOTS:-} ]] || install -D "$pdf" "$SHOTS/design$design-$(basename "$pdf")"
    content=$(pdftotext -layout "$pdf" - | tr -s ' ')
    for text; do
        [[ $content == *"$text"* ]] || fail "'$text' is not in design $design's $pdf:"$'\n'"$content"
    done
    smallest=$(pdftotext -bbox "$pdf" - | sed -n 's/.*yMin="\([0-9.]*\)".*yMax="\([0-9.]*\)">\([^<]*\)<.*/\1 \2 \3/p' |
        awk '{ size = ($2 - $1) / 1.3; if (!n++ || size < least) { least = size; word = $3 } }
             END { printf "%.2f %s", least, word }')
    [[ -z ${SHOTS:-} ]] || echo "design $design, $(basename "$pdf"): $smallest" >>"$SHOTS/smallest"
    awk -v least="${smallest%% *}" 'BEGIN { exit !(least >= 6) }' ||
        fail "design $design sets '${smallest#* }' at ${smallest%% *} points"
}

# expect_words WORD...: each is on the first page of the PDF last opened, set at 6 points or more.
expect_words() {
    local word sizes least
    # "size word" for each word on the first page.
    sizes=$(pdftotext -bbox -f 1 -l 1 "$pdf_shown" - |
        sed -n 's/.*yMin="\([0-9.]*\)".*yMax="\([0-9.]*\)">\([^<]*\)<.*/\1 \2 \3/p' |
        awk '{ sub(/,$/, "", $3); printf "%.2f %s\n", ($2 - $1) / 1.3, $3 }')
    for word; do
        least=$(awk -v word="$word" '$2 == word { print $1 }' <<<"$sizes" | sort -n | head -1)
        [[ -n $least ]] || fail "'$word' is not in design $design's $pdf_shown"
        awk -v least="$least" 'BEGIN { exit !(least >= 6) }' ||
            fail "design $design sets '$word' at $least points"
    done
    [[ -z ${SHOTS:-} ]] || echo "design $design, the party's smallest word: $(
        for word; do awk -v word="$word" '$2 == word' <<<"$sizes"; done | sort -n | head -1)" >>"$SHOTS/smallest"
}

# The invoice to SHAH STORES for one GI BOLT, last opened, is set as an everyday invoice is.
expect_ordinary_invoice() {
    cp "$pdf_shown" "$SCRATCH/design-$design.pdf"
    expect_ordinary_sizes "$SCRATCH/design-$design.pdf" "RING VAPI 24AAAPS1234C1Z9" "BOLT NOS 7318 1"
}

# A line's short detail, which the invoice sets on a line of its own under the item's name.
short_detail='ROUND, COOL WHITE'

# The line of GI BOLT in the PDF last opened sets its name and its detail at the size of its unit, the detail on
# a line of its own at least 1.15 times that size under the name, as the design spaces its texts of several
# lines. With SHOTS, the figures go to SHOTS/detail.
expect_detail_line() {
    local figures
    figures=$(pdftotext -bbox -f 1 -l 1 "$pdf_shown" - |
        sed -n 's/.*yMin="\([0-9.]*\)" xMax="[0-9.]*" yMax="\([0-9.]*\)">\([^<]*\)<.*/\1 \2 \3/p' |
        awk '{ sub(/,$/, "", $3); top[NR] = $1; size[NR] = ($2 - $1) / 1.3; text[NR] = $3 }
            function wrong(why) { print "FAULT: " why; failed = 1 }
            END {
                for (i = 1; i <= NR; i++) if (text[i] == "WHITE" && !white) white = i
                for (i = 1; i <= NR; i++) if (text[i] == "BOLT" && top[i] < top[white] && top[white] - top[i] < 30) bolt = i
                if (!white || !bolt) { wrong("no line of GI BOLT with its detail"); exit 1 }
                # The unit stands in the middle of the row, as the two lines of the description do.
                middle = (top[bolt] + top[white]) / 2
                for (i = 1; i <= NR; i++) if (text[i] == "NOS" && top[i] > middle - 6 && top[i] < middle + 6) unit = i
                if (!unit) { wrong("the line of GI BOLT has no unit beside it"); exit 1 }
                printf "unit at %.2f points; BOLT %.2f, WHITE %.2f, %.2f points under BOLT\n", size[unit], size[bolt],
                    size[white], top[white] - top[bolt]
                for (i = 1; i <= NR; i++)
                    if (top[i] >= top[bolt] - 1 && top[i] <= top[white] + 1 && size[i] < size[unit] - 0.15 &&
                        (text[i] == "GI" || text[i] == "BOLT" || text[i] == "ROUND" || text[i] == "COOL" || text[i] == "WHITE"))
                        wrong(sprintf("\"%s\" is set at %.2f points", text[i], size[i]))
                if (top[white] - top[bolt] < 1.15 * size[bolt]) wrong("the detail is set solid under the name")
                exit failed
            }') || fail "design $design sets the line's detail wrongly:"$'\n'"$figures"
    [[ -z ${SHOTS:-} ]] || echo "design $design: $figures" >>"$SHOTS/detail"
}

# 1 x 100 at 18% within the state, the counter's included: CGST 9 and SGST 9, 118; across states IGST 18.
within=("Place of supply Gujarat (24)" "SHAH STORES" "12 MARKET ROAD, SURAT 395003" "CGST 9.00" "SGST 9.00"
    "Total ₹ 118.00")
across=("Place of supply Maharashtra (27)" "PUNE AGENCIES" "IGST 18.00" "Total ₹ 118.00")
counter=("Place of supply Gujarat (24)" "CASH A/C" "CGST 9.00" "SGST 9.00" "Total ₹ 118.00")
long=("ARMOURED COPPER CABLE" "BATCH 2026-11-A" "26AAACM1234C1Z2" "IGST 18.00" "Total ₹ 118.00")
# Every word of the party's name and particulars, and of its state's name and code.
read -ra long_words <<<"$long_name $long_street $long_lane $long_town $long_state $long_pin $long_phone"
long_words+=(Dadra Nagar Haveli Daman Diu "(26)" LENGTH "$long_hsn")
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
expect_ordinary_invoice
press Escape
invoice a00002 i0000001 ""
expect_invoice "${across[@]}"
press Escape
invoice x90005 i0000001 ""
expect_invoice "${counter[@]}"
press Escape
invoice a00003 i0000002 "$long_detail"
expect_invoice "${long[@]}"
expect_words "${long_words[@]}"
press Escape
invoice a00001 i0000001 "$short_detail"
expect_invoice "${within[@]}"
expect_detail_line
press Escape
expect_rows "SELECT VOUCH_NO, PARTY_CD, ITEM_AMT, TCGSTRT, TSGSTRT, TIGSTRT, NET_AMT FROM SALE ORDER BY 1" \
    "1.0|A00001|100.0|9.0|9.0|0.0|118.0
2.0|A00002|100.0|0.0|0.0|18.0|118.0
3.0|X90005|100.0|9.0|9.0|0.0|118.0
4.0|A00003|100.0|0.0|0.0|18.0|118.0
5.0|A00001|100.0|9.0|9.0|0.0|118.0"
expect_rows "SELECT SIZE_CD, ITEM_DESC FROM SALEITM WHERE VOUCH_NO = 4" "$long_unit|$long_detail"
press Escape

# Pune's invoice was taxed in Maharashtra; its reprints say so after its master is moved to Gujarat.
query "UPDATE SALE SET SUPPLY_ST = 27 WHERE VOUCH_NO = 2; UPDATE ACCOUNT SET STATECD = 24 WHERE ACC_CD = 'A00002'"

# ---- The other designs, chosen in Voucher Format Set and printed from the print dialog

for design in 2 3 4 5 6; do
    choose_invoice_design "$design" "design-window-$design"

    press ctrl+g alt+p
    for number in 1 2 3 4 5; do
        write "$number"
        press Return alt+d
        case $number in
        1)
            expect_invoice "${within[@]}"
            expect_ordinary_invoice
            ;;
        2) expect_invoice "${across[@]}" ;;
        3) expect_invoice "${counter[@]}" ;;
        4)
            expect_invoice "${long[@]}"
            expect_words "${long_words[@]}"
            ;;
        5)
            expect_invoice "${within[@]}"
            expect_detail_line
            ;;
        esac
        press BackSpace
    done
    press Escape Escape
done
exit_program
