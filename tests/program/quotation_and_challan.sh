#!/usr/bin/env bash
# A quotation and a delivery challan are each typed, changed, printed and deleted, with the keyboard alone.
source "$(dirname "$0")/harness.sh"

start_with_asha_hardware

# numbered STEM: "STEM1 STEM2 ..." as long as 100 characters allow, so that each word tells whether it is shown.
numbered() {
    local text='' i=1
    while ((${#text} + ${#1} + 3 <= 100)); do text+="$1$((i++)) "; done
    echo "${text% }"
}
# The party's name, address, state, PIN and phone are as long as its master takes them.
long_name="SHAH STORES $(numbered NAME | cut -c1-88 | sed 's/ [^ ]*$//')"
long_street=$(numbered STREET)
long_lane=$(numbered LANE)
long_state=$(numbered REGION)
long_pin=$(numbered PIN)
long_phone=$(numbered PHONE)
read -ra long_words <<<"$long_name $long_street $long_lane $long_state $long_pin $long_phone"
# The cable's unit is as long as the item's window takes it, and its HSN code has eight digits.
long_unit='COIL OF 100 M LENGTH'
long_words+=(LENGTH 85444999)

# expect_legible_pdf TEXT...: as expect_pdf, and every word of the party is in the PDF, and no word on
# any page is set below 6 points (a word's box is 1.3 ems high). With SHOTS, the smallest word goes to
# SHOTS/smallest.
expect_legible_pdf() {
    wait_for_file "$SCRATCH/opened"
    local shown="$SCRATCH/legible.pdf" sizes smallest word
    cp "$(<"$SCRATCH/opened")" "$shown"
    expect_pdf "$@"
    # "size box word" for each word.
    sizes=$(pdftotext -bbox "$shown" - | sed -n 's/.*yMin="\([0-9.]*\)".*yMax="\([0-9.]*\)">\([^<]*\)<.*/\1 \2 \3/p' |
        awk '{ sub(/,$/, "", $3); printf "%.2f %.2f %s\n", ($2 - $1) / 1.3, $2 - $1, $3 }' | sort -n)
    smallest=$(head -1 <<<"$sizes")
    [[ -z ${SHOTS:-} ]] || echo "$1: $smallest" >>"$SHOTS/smallest"
    awk -v least="${smallest%% *}" 'BEGIN { exit !(least >= 6) }' || fail "'$smallest' is set below 6 points"
    for word in "${long_words[@]}"; do
        awk -v word="$word" '$3 == word { found = 1 } END { exit !found }' <<<"$sizes" ||
            fail "'$word' is not in $shown"
    done
}

query "INSERT INTO ACCOUNT (ACC_CD, ACC_NAME, GROUP_CD, PERSON_NM, ADD1, ADD2, AREA, CITY, PINCODE, PHONE1,
                            STATECD, GSTINNO)
           VALUES ('A00001', '$long_name', 85, 'MR SHAH', '$long_street', '$long_lane', 'VAPI', '$long_state',
                   '$long_pin', '$long_phone', 24, '24AAAPS1234C1Z9');
       INSERT INTO DEPTMENT (DEPT_CD, DEPT_NAME) VALUES ('E001', 'GENERAL');
       INSERT INTO ITEM (ITEM_CD, ITEM_NAME, DEPT_CD, HSNCODE, RATEOFTAX)
           VALUES ('I0000001', 'COPPER CABLE', 'E001', '85444999', 18), ('MISC', 'SUNDRIES', 'E001', '', 0);
       INSERT INTO ITEMDTL (ITEM_CD, SIZE_CD, SALE_RATE1) VALUES ('I0000001', '$long_unit', 150), ('MISC', 'NOS', 0)"

# The quotation: 318.60 and a lump sum of 100, then 3 metres for 477.90.
press ctrl+q alt+a
enter "" "" shah "" "" "" "wiring of the shop" "po 4"
enter "" copper "" "2.5 sq mm, red" "" 2 "" 10 ""
enter misc fitting "" job 1 100 "" ""
press Up Up Next
enter "30 days" "ex works" advance included "a week" free nil surat
screenshot quotation
press Return
screenshot quotation-saved
press Tab Return
expect_rows "SELECT REF_NO, TO_NAME, ITEM_AMT, TCGST, NET_AMT FROM QUOT" "0001|MR SHAH|418.6|24.3|419.0"

press alt+m
enter 1 "" "" "" "" "" "" "" "" "" 3 "" "" ""
press Next
enter "" "" "" "" "" "" "" "" ""
press Return
expect_rows "SELECT SRNO, ITEM_NAME, AMOUNT FROM QUOTITM" $'1.0|COPPER CABLE|477.9\n2.0|FITTING|100'
press alt+d
expect_legible_pdf "SHAH STORES" "COPPER CABLE" FITTING 477.90 578.00
press Escape


# Before any button is pressed, a number shows its quotation.
press alt+c ctrl+q Tab Tab Tab Tab Tab Tab
enter 1
screenshot quotation-viewed
press alt+d
enter 1 ""
expect_rows "SELECT COUNT(*) FROM QUOT" 0
press Escape

# The challan: 450 and 80, less 2.5% (13), with charges of 40; then 4 metres, which makes the discount 17.
balance="SELECT CL_BAL FROM ACCOUNT WHERE ACC_CD = 'A00001'"
press ctrl+j alt+a
enter "" a00001 "po 4" sale ""
enter i0000001 "2.5 sq mm, red" "" 3 "" ""
enter misc
press shift+Tab
enter "empty drum" "" "" "" 80 ""
press Next
enter "handle with care" 2.5 "" 40 "Road Carriers" lr9 vapi ""
press Tab Return
expect_rows "$balance" 557.0

press alt+m
enter 1 "" "" "" "" "" "" "" "" 4
screenshot challan
enter "" ""
press Next
enter "" "" "" "" "" "" "" ""
press Return
expect_rows "$balance" 703.0
press alt+d
expect_legible_pdf "SHAH STORES" 24AAAPS1234C1Z9 "EMPTY DRUM" "Road Carriers" 703.00
press Escape alt+c

# The same challan in the boxed design, chosen in Voucher Format Set.
choose_challan_design 9
press ctrl+j alt+m
enter 1 "" "" "" "" "" "" "" "" ""
enter "" ""
press Next
enter "" "" "" "" "" "" "" ""
press Return
expect_rows "$balance" 703.0
press alt+d
expect_legible_pdf "SHAH STORES" 24AAAPS1234C1Z9 "EMPTY DRUM" "Road Carriers" 703.00
press Escape

press alt+d
enter 1
screenshot challan-delete
press Return
expect_rows "$balance" 0.0
press Escape Return
exit_program
