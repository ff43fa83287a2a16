#!/usr/bin/env bash
# Where a report puts its words on its pages: a party whose name and address lines are as long as the master takes
# has every word of its statements' tops on the page and its name whole in the title; the Party List's headings,
# like all its words, stand apart, and its cities read whole, as they do in the Sales Bill Register; in a year of
# eighty invoices of one to four lines, seventy of them to one party with a narration and a transport line, no page
# of the Sale Bill Detailed Register, of the Outstanding List with bills or of that party's statements begins with
# the lines of an invoice, a party or an entry that began on the page before, but for a party longer than a page,
# whose next page says that it is continued; and every report's PDF draws its top once a page and is sound.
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
                  ('A00002', 'SHAH STORES', 85, '4 STATION ROAD', '.', 'VAPI', 'VAPI', 24, '24AAACS1234C1Z2'),
                  ('A00003', 'PATEL TRADING CO', 85, '7 RELIEF ROAD', '.', 'AHMEDABAD', 'AHMEDABAD', 24,
                   '24AAACP1234C1Z3'),
                  ('A00004', 'PUNE AGENCIES', 85, '9 LAXMI ROAD', '.', 'PUNE', 'MAHARASHTRA', 27, '27AAACB1234C1Z5');
       INSERT INTO DEPTMENT (DEPT_CD, DEPT_NAME) VALUES ('E001', 'GENERAL');
       INSERT INTO ITEM (ITEM_CD, ITEM_NAME, DEPT_CD, RATEOFTAX, HSNCODE)
           VALUES ('I0000001', 'COPPER CABLE', 'E001', 18, '85444999'), ('I0000002', 'JUTE TWINE', 'E001', 5, '53071090');
       INSERT INTO ITEMDTL (ITEM_CD, SIZE_CD, SALE_RATE1) VALUES ('I0000001', 'ROLL', 333.33), ('I0000002', 'KG', 41)"
[[ $(query "SELECT LENGTH(ACC_NAME), LENGTH(ADD1), LENGTH(ADD2), LENGTH(AREA), LENGTH(CITY) FROM ACCOUNT
             WHERE ACC_CD = 'A00001'") == "100|100|100|100|100" ]] || fail "the long party is not at the master's limits"

# Eighty invoices of one to four lines: seventy to SHAH STORES with a narration and a transport line, and the others
# to the long party and to the party of AHMEDABAD.
press ctrl+g
for ((n = 1; n <= 80; n++)); do
    press alt+a
    party=a00002
    ((n % 16)) || party=a00001
    ((n % 16 != 4)) || party=a00003
    enter "$(date -d "2026-04-01 + $((n * 4)) days" +%d%m%Y)" "$party" "" "" "" "" ""
    for ((line = 0; line <= n % 4; line++)); do
        if ((line % 2)); then enter i0000002 "" "" "$((n + 10))" "" "" ""; else enter i0000001 "" "" "$n" "" "" ""; fi
    done
    if [[ $party == a00002 ]]; then
        # The narration, the transport, the credit days, the destination, the lorry receipt and its date, and the
        # parcels.
        press Next
        enter "GOODS SENT BY ROAD TO THE GODOWN AT NARODA NO $n" "VRL LOGISTICS" "" NARODA "LR$n" ""
        write 4
    fi
    press alt+s Tab Return
    # A slower build keeps up with the keys in steps, each within the patience of a wait.
    ((n % 10)) || expect_rows "SELECT COUNT(*) FROM SALE" "$n"
done
press Escape
expect_rows "SELECT (SELECT COUNT(*) FROM SALE), (SELECT COUNT(*) FROM SALEITM),
                    (SELECT COUNT(*) FROM SALE WHERE PARTY_CD = 'A00002' AND NARRATION LIKE 'GOODS SENT%'
                                                 AND TRANSPORT = 'VRL LOGISTICS' AND PARCLE = '4')" "80|200|70"

# opened_pdf: takes the PDF that the program opened as $PDF.
# Every report's PDF is sound and draws its top once a page.
opened_pdf() {
    wait_for_file "$SCRATCH/opened"
    PDF=$(<"$SCRATCH/opened")
    expect_pdf
    qpdf --check "$PDF" >/dev/null || fail "$PDF is not sound: $(qpdf --check "$PDF" 2>&1 | tail -3)"
    local pages tops
    pages=$(qpdf --show-npages "$PDF")
    tops=$(grep -ac "/Ftrs Do" "$PDF")
    ((tops == pages)) || fail "$PDF draws its top $tops times on $pages pages"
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
# expect_words WORD...: each is a word of $PDF, whole.
expect_words() {
    local word
    for word; do
        pdf_words | awk -v word="$word" '$6 == word { found = 1 } END { exit !found }' ||
            fail "'$word' is not a word of $PDF: $(pdftotext "$PDF" - | grep -o "${word:0:5}[A-Z]*" | sort -u)"
    done
}
expect_words AHMEDABAD MAHARASHTRA
report r 3
expect_words AHMEDABAD

# expect_groups_kept FIRST NEXT [SECOND_FIRST SECOND_NEXT]: no page but the first begins inside a group. The first
# line below a page's headings must hold a word left of the heading NEXT, where a group's first row has its number
# or name, which is neither a date nor a total, or, in a two-sided statement, such a word between the second
# headings FIRST and NEXT; or else be the group's first row again, marked as continued. Prints how many pages were
# marked so.
expect_groups_kept() {
    local found
    found=$(pdf_words | awk -v first="$1" -v next_="$2" -v two_sided="${3:+1}" '
        $2 == "width" { next }
        { n++; page[n] = $1; x[n] = $2; top[n] = $3; bottom[n] = $5; word[n] = $6; pages = $1 }
        END {
            for (p = 2; p <= pages; p++) {
                seen_first = seen_next = 0; headings = 0; a1 = b0 = b1 = 1e9
                for (i = 1; i <= n; i++) {
                    if (page[i] != p) continue
                    if (word[i] == first && seen_first++ == 1) b0 = x[i]
                    if (word[i] == next_) { if (seen_next++ == 0) { a1 = x[i]; headings = bottom[i] } else if (seen_next == 2) b1 = x[i] }
                }
                firstRow = 1e9
                for (i = 1; i <= n; i++)
                    if (page[i] == p && top[i] > headings && word[i] !~ /^Pg/ && top[i] < firstRow) firstRow = top[i]
                begins = 0; line = ""
                for (i = 1; i <= n; i++) {
                    if (page[i] != p || top[i] - firstRow > 3 || firstRow - top[i] > 3) continue
                    line = line " " word[i]
                    if (word[i] == "(Contd.)") { begins = 1; marked++ }
                    if (word[i] ~ /^[0-9][0-9]\// || word[i] ~ /^Total/) continue
                    if (x[i] < a1 - 1 || (two_sided && x[i] >= b0 - 1 && x[i] < b1 - 1)) begins = 1
                }
                if (!begins) print "page " p " begins with" line
            }
            print marked + 0 " marked"
        }')
    [[ $found != *"page "* ]] || fail "a page of $PDF begins inside a group: $found"
    MARKED=${found##*$'\n'}
}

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
expect_groups_kept No. Date
[[ $MARKED == "0 marked" ]] || fail "an invoice of the register is marked as continued: $MARKED"

# The Outstanding List with bills: SHAH STORES' seventy bills go on onto a page marked as continued.
report r 12 y
expect_groups_kept Party B.No.
[[ $MARKED != "0 marked" ]] || fail "the long party's bills go on onto a page that is not marked as continued"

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

# SHAH STORES' statements, with their narrations and transport lines.
party_statement() {
    menu r "$1"
    enter a00002 "" ""
    press Return n
    wait_until idle
    press alt+d "${@:2}"
    opened_pdf
    press alt+c
}
party_statement 10 n
expect_groups_kept V.No. Date
[[ $(pdftotext "$PDF" -) == *"VRL LOGISTICS - LR"* ]] || fail "the statement has no transport lines"
party_statement 11
expect_groups_kept NO. DATE NO. DATE
[[ $MARKED == "0 marked" ]] || fail "an entry of a statement is marked as continued: $MARKED"
exit_program
