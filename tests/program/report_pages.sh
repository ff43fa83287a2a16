#!/usr/bin/env bash
# Where a report puts its words on its pages: a party whose name and address lines are as long as the master takes
# has every word of its statements' tops on the page and its name whole in the title; the Party List's headings,
# like all its words, stand apart; and in a year of seventy invoices of one line and of two, no page of the Sale
# Bill Detailed Register begins with an invoice's total.
source "$(dirname "$0")/harness.sh"

start_with_asha_hardware
NAME="SHREE MAHALAXMI ELECTRICAL AND HARDWARE TRADING COMPANY PRIVATE LIMITED WHOLESALE DIVISION NUMBER 21"
query "INSERT INTO ACCOUNT (ACC_CD, ACC_NAME, GROUP_CD, ADD1, ADD2, AREA, CITY, STATECD, GSTINNO)
           VALUES ('A00001', '$NAME', 85,
                   'PLOT 214 TO 219 SECOND FLOOR SHANTINATH TEXTILE MARKET BUILDING NEAR RAILWAY GOODS SHED, GATE NO 412',
                   'GUJARAT INDUSTRIAL DEVELOPMENT CORPORATION ESTATE PHASE FOUR SACHIN ROAD BEHIND THE NEW BUS TERMINUS',
                   'UDHNA MAGDALLA ROAD ALTHAN BHIMRAD CANAL ROAD VESU PIPLOD GAVIER DUMAS ROAD ICHCHHAPORE HAZIRA ROADS',
                   'SURAT CITY AND DISTRICT OF THE STATE OF GUJARAT INDIA WITHIN THE SOUTH GUJARAT REGION OF WEST INDIA.',
                   24, '24AAAPS1234C1Z9'),
                  ('A00002', 'SHAH STORES', 85, '4 STATION ROAD', '.', 'VAPI', 'VAPI', 24, '24AAACS1234C1Z2');
       INSERT INTO DEPTMENT (DEPT_CD, DEPT_NAME) VALUES ('E001', 'GENERAL');
       INSERT INTO ITEM (ITEM_CD, ITEM_NAME, DEPT_CD, RATEOFTAX, HSNCODE)
           VALUES ('I0000001', 'COPPER CABLE', 'E001', 18, '85444999'), ('I0000002', 'JUTE TWINE', 'E001', 5, '53071090');
       INSERT INTO ITEMDTL (ITEM_CD, SIZE_CD, SALE_RATE1) VALUES ('I0000001', 'ROLL', 333.33), ('I0000002', 'KG', 41)"
[[ $(query "SELECT LENGTH(ACC_NAME), LENGTH(ADD1), LENGTH(ADD2), LENGTH(AREA), LENGTH(CITY) FROM ACCOUNT
             WHERE ACC_CD = 'A00001'") == "100|100|100|100|100" ]] || fail "the long party is not at the master's limits"

# Seventy invoices, to the two parties by turns, of one line and, every other one, of two.
press ctrl+g
for ((n = 1; n <= 70; n++)); do
    press alt+a
    enter "$(date -d "2026-04-01 + $((n * 5)) days" +%d%m%Y)" "a0000$((n % 2 + 1))" "" "" "" "" ""
    enter i0000001 "" "" "$n" "" "" ""
    ((n % 2 == 0)) || enter i0000002 "" "" "$((n + 10))" "" "" ""
    press alt+s Tab Return
    # A slower build keeps up with the keys in steps, each within the patience of a wait.
    ((n % 10)) || expect_rows "SELECT COUNT(*) FROM SALE" "$n"
done
press Escape
expect_rows "SELECT (SELECT COUNT(*) FROM SALE), (SELECT COUNT(*) FROM SALEITM)" "70|105"

# opened_pdf: takes the PDF that the program opened as $PDF.
opened_pdf() {
    wait_for_file "$SCRATCH/opened"
    PDF=$(<"$SCRATCH/opened")
    expect_pdf
}

# pdf_words: the words of $PDF, as "page xMin yMin xMax yMax word", and each page's width as "page width WIDTH".
pdf_words() {
    pdftotext -bbox "$PDF" - | awk -F'"' '
        /<page / { page++; print page, "width", $2 }
        /<word / { text = $9; sub(/^>/, "", text); sub(/<.*/, "", text); print page, $2, $4, $6, $8, text }'
}

# expect_on_the_page: every word lies within its page's width.
expect_on_the_page() {
    local outside
    outside=$(pdf_words | awk '$2 == "width" { width[$1] = $3; next } $2 < 0 || $4 > width[$1] { print $1 ": " $6 }')
    [[ -z $outside ]] || fail "$PDF has words off the page: $outside"
}

# expect_apart: no two words of a line touch or overlap: their boxes share no width. The digits of an amount
# that is set a character at a time may share the 0.07 points by which a digit is wider than their pitch.
expect_apart() {
    local touching
    touching=$(pdf_words | awk '$2 != "width" {
        for (i = 1; i <= n; i++) {
            if (page[i] != $1) continue
            shared = (yMax[i] < $5 ? yMax[i] : $5) - (yMin[i] > $3 ? yMin[i] : $3)
            height = (yMax[i] - yMin[i] < $5 - $3 ? yMax[i] - yMin[i] : $5 - $3)
            across = (xMax[i] < $4 ? xMax[i] : $4) - (xMin[i] > $2 ? xMin[i] : $2)
            if (shared > height / 2 && across > 0.1) print word[i] " and " $6
        }
        n++; page[n] = $1; xMin[n] = $2; yMin[n] = $3; xMax[n] = $4; yMax[n] = $5; word[n] = $6 }')
    [[ -z $touching ]] || fail "$PDF has words that touch: $touching"
}

# report MENU POSITION [KEY...]: runs an item of a menu for the whole year, answers its question with the keys, and
# makes its PDF.
report() {
    menu "$1" "$2"
    press F1 Return F3 alt+s "${@:3}"
    wait_until idle
    press alt+d
    opened_pdf
    press alt+c
}

report l 1
expect_apart
pdftotext "$PDF" - | grep -qx "ACC_CD" || fail "the Party List's first heading is not a word of its own"

# The detailed register: on each page, the row nearest below the headings holds no "Total".
report r 4
pages=$(pdf_words | awk '$2 != "width" { n++; page[n] = $1; top[n] = $3; bottom[n] = $5; word[n] = $6 }
    END {
        for (i = 1; i <= n; i++) if (word[i] == "AMOUNT") headings[page[i]] = bottom[i]
        for (i = 1; i <= n; i++)
            if (page[i] in headings && top[i] > headings[page[i]] && (!(page[i] in first) || top[i] < first[page[i]]))
                first[page[i]] = top[i]
        for (i = 1; i <= n; i++) if (word[i] == "Total" && top[i] < first[page[i]] + 2) print "page " page[i]
        print length(first) " pages"
    }')
echo "Sale Bill Detailed Register: ${pages//$'\n'/, }"
[[ $pages != *"page "* ]] || fail "a page of $PDF begins with a Total row: $pages"
count=${pages##*$'\n'}
[[ ${count% pages} -ge 5 ]] || fail "the register has only $count"

# The statements of the long party: its top's words on the page, and its name whole in the title.
menu u 1
enter "" ""
statement() {
    menu r "$1"
    enter a00001 "" ""
    press Return n
    wait_until idle
    press alt+d "${@:2}"
    opened_pdf
    press alt+c
}
for position in 10 11; do
    statement "$position" n
    expect_on_the_page
    [[ $(pdftotext -l 1 "$PDF" - | tr -s ' \n' '  ') == *"ACCOUNT Statement For : $NAME"* ]] ||
        fail "the title of $PDF does not hold the party's name whole"
done
exit_program
