#!/usr/bin/env bash
# A party whose name is in Hindi and as long as the account master takes it, with a Hindi address line, is
# billed in each of the six invoice designs, sent a quotation, and sent a challan in both challan designs: each
# document prints every word of the name and address whole, at 6 points or more. With SHOTS, the PDFs are kept
# there.
source "$(dirname "$0")/harness.sh"

start_with_asha_hardware

# Words of a Hindi trading name, as many as 100 characters take.
hindi_name=''
for word in श्री गणेश ट्रेडर्स एंड कंपनी प्राइवेट लिमिटेड विक्रेता खुदरा एवं थोक व्यापारी सूरत गुजरात भारत राष्ट्र उद्योग; do
    ((${#hindi_name} + ${#word} + 1 <= 100)) && hindi_name+="${hindi_name:+ }$word"
done
hindi_street='१४ रिंग रोड, गांधी नगर के पास'
read -ra hindi_words <<<"$hindi_name ${hindi_street//,/}"

add_party_and_building_goods "$hindi_name" "$hindi_street"

# expect_hindi NAME: the PDF that the program comes to open shows every word of the party's name and address
# on its first page, set at 6 points or more (a word's box is 1.3 ems high, in Lohit Devanagari as in
# Carlito). pdftotext parts some words at a vowel sign, so two words that follow each other count as one too.
expect_hindi() {
    wait_for_file "$SCRATCH/opened"
    local pdf=$SCRATCH/$1.pdf sizes word least
    cp "$(<"$SCRATCH/opened")" "$pdf"
    rm "$SCRATCH/opened"
    [[ -z ${SHOTS:-} ]] || install -D "$pdf" "$SHOTS/hindi-$1.pdf"
    # "size word" for each word, and for each word joined to the one before it.
    sizes=$(pdftotext -bbox -f 1 -l 1 "$pdf" - |
        sed -n 's/.*yMin="\([0-9.]*\)".*yMax="\([0-9.]*\)">\([^<]*\)<.*/\1 \2 \3/p' |
        awk '{ sub(/,$/, "", $3); size = ($2 - $1) / 1.3; printf "%.2f %s\n", size, $3
               if (NR > 1) printf "%.2f %s\n", (size < last ? size : last), before $3
               before = $3; last = size }')
    for word in "${hindi_words[@]}"; do
        least=$(awk -v word="$word" '$2 == word { print $1 }' <<<"$sizes" | sort -n | head -1)
        [[ -n $least ]] || fail "'$word' is not in $1's $pdf"
        awk -v least="$least" 'BEGIN { exit !(least >= 6) }' || fail "$1 sets '$word' at $least points"
    done
}

# ---- The invoice, typed and printed in design 1, then printed from the print dialog in the others

press ctrl+g alt+a
enter "" a00001 "" "" "" "" ""
enter i0000001 "" "" 50 "" "" ""
screenshot hindi-invoice
press alt+s Return alt+d
expect_hindi invoice-1
press Escape Escape

for design in 2 3 4 5 6; do
    choose_invoice_design "$design"
    press ctrl+g alt+p
    write 1
    press Return alt+d
    expect_hindi "invoice-$design"
    press BackSpace Escape Escape
done

# ---- The quotation, saved and printed from the dialog that follows

press ctrl+q alt+a
enter "" a00001 "" "" "" ""
enter i0000001 "" "" 50 "" "" ""
press Next
enter "" "" "" "" "" "" "" ""
press Return
expect_rows "SELECT PARTY_CD, NET_AMT FROM QUOT" "A00001|24320.0"
press Return alt+d
expect_hindi quotation
press Escape alt+c

# ---- The challan, in the plain design and then in the boxed one

enter_building_challan
press Next
enter "" "" "" "" "" "" "" ""
press Return alt+d
expect_hindi challan-8
press Escape alt+c

choose_challan_design 9
press ctrl+j alt+p
write 1
press Return alt+d
expect_hindi challan-9
press Escape alt+c
exit_program
