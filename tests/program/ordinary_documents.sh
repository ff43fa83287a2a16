#!/usr/bin/env bash
# An everyday quotation and delivery challan, to a party of three lines for three lines of goods, are typed and
# printed in the quotation's design and in both challan designs. Each prints its goods at one size, the
# description, unit and HSN code at the height of the quantity, the party's lines apart as its design has them
# and what follows close under them. With SHOTS, the PDFs are kept there and the figures written to
# SHOTS/ordinary.
source "$(dirname "$0")/harness.sh"

start_with_asha_hardware

add_party_and_building_goods "PATEL TRADERS" "14 RING ROAD"

party="RING SURAT 24AABCP1234C1Z5"
goods=("CEMENT BAG 2523 50" "TMT KG 7214 250" "PVC NOS 3917 12")

# expect_ordinary NAME TEXT...: the PDF that the program comes to open has the texts, and is set as an everyday
# document is. With SHOTS, it is kept there as NAME.pdf.
expect_ordinary() {
    wait_for_file "$SCRATCH/opened"
    local pdf=$SCRATCH/$1.pdf
    cp "$(<"$SCRATCH/opened")" "$pdf"
    [[ -z ${SHOTS:-} ]] || install -D "$pdf" "$SHOTS/$1.pdf"
    expect_pdf "${@:2}"
    expect_ordinary_sizes "$pdf" "$party" "${goods[@]}"
}

# The quotation, for the attention of the party's man and with its subject, as a trader sends one, saved and
# printed to PDF from the dialog that follows: 19000, 15500 and 5400 with their taxes.
press ctrl+q alt+a
enter "" "" patel "" "" "mr patel" "building material" ""
enter "" cement "" "" "" 50 "" "" ""
enter "" tmt "" "" "" 250 "" "" ""
enter "" pvc "" "" "" 12 "" "" ""
screenshot ordinary-quotation
press Up Up Next
enter "" "" "" "" "" "" "" ""
press Return
expect_rows "SELECT ITEM_NAME, CAST(AMOUNT AS REAL) FROM QUOTITM ORDER BY SRNO" \
    $'CEMENT OPC 53 GRADE|24320.0\nTMT BAR 12MM|18290.0\nPVC PIPE 4 INCH|6372.0'
press Return alt+d
expect_ordinary quotation "PATEL TRADERS" "CEMENT OPC 53 GRADE" "TMT BAR 12MM" "PVC PIPE 4 INCH"
press Escape alt+c

# The challan in the plain design, saved and printed in the same way.
enter_building_challan
screenshot ordinary-challan
press Next
enter "" "" "" "" "" "" "" ""
expect_rows "SELECT ITEM_CD, QUANTITY, NET_AMOUNT FROM CHLNITM ORDER BY SR_NO" \
    $'I0000001|50.0|19000.0\nI0000002|250.0|15500.0\nI0000003|12.0|5400.0'
press Return alt+d
expect_ordinary challan-8 "PATEL TRADERS" "CEMENT OPC 53 GRADE" "TMT BAR 12MM" "PVC PIPE 4 INCH"
press Escape alt+c

# The same challan in the boxed design, chosen in Voucher Format Set.
choose_challan_design 9
press ctrl+j alt+p
write 1
press Return alt+d
expect_ordinary challan-9 "PATEL TRADERS" "CEMENT OPC 53 GRADE" "TMT BAR 12MM" "PVC PIPE 4 INCH"
press Escape alt+c
exit_program
