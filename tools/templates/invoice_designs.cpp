/*
 * Lays out six invoice designs, which differ in look and arrangement but are built in the same
 * steps. Each takes the invoice's values from invoiceFields(), gives a Composer its look, sets the
 * row heights of the header and the totals, places blocks on those rows, and ends with one of two
 * shared item tables. Rows count from 1 within their band, and horizontal positions run from 0 to
 * 530. The heights and the areas depend on each other: a row put in or taken out of a list moves
 * each block below it.
 */
#include "blocks.h"
#include "designs.h"

namespace templates {
namespace {

// The letterhead design spells its title itself, in small letters.
constexpr auto kTitle = "TAX INVOICE";
// The compact design goes without this line.
constexpr auto kCertificate = "Certified that the particulars given above are true and correct.";
/// The rate summary of the designs whose sums begin at the taxable value's column or further right.
constexpr std::array<double, 8> kShortSummary{28, 90, 118, 170, 198, 250, 278, 333};

/// Ends with the taxable value. The HSN code's column is as wide as it was before the unit's was widened for
/// a unit of two lines, so that a code of eight digits stands at the line's size: the description gave up the
/// room.
void shortTable(Composer& page, const Invoice& bill) {
    // The numbers are right edges, so a column is as wide as the step from the one before. The
    // description is told its width as well, and the two must agree: 195 - 20 = 175. Sums that are
    // split at 458 have their amounts right under the taxable values, which run from 458 to 530.
    page.itemTable({{bill.serial, 20},
                    {page.description(bill, 175), 195},
                    {bill.hsn, 243},
                    {bill.quantity, 288},
                    {bill.unit, 333},
                    {bill.rate, 391},
                    {bill.discount, 423},
                    {bill.taxRate, 458},
                    {bill.taxable, 530}});
}

/// Goes on to each line's tax and amount; its HSN code's column is widened as the short table's.
void longTable(Composer& page, const Invoice& bill) {
    // Here too the description's width follows from its edges, 165 - 19 = 146. The boxed design's
    // frames and sums use the edges 347 and 428, and the compact design's sums begin at 403, so a
    // change here puts them out of line with the table.
    page.itemTable({{bill.serial, 19},
                    {page.description(bill, 146), 165},
                    {bill.hsn, 207},
                    {bill.quantity, 238},
                    {bill.unit, 283},
                    {bill.rate, 323},
                    {bill.discount, 347},
                    {bill.taxable, 403},
                    {bill.taxRate, 428},
                    {bill.tax, 472},
                    {bill.amount, 530}});
}

} // namespace

/// Black on white with a few rules: the least ink.
void plainInvoice(Template& target, db::Connection& books) {
    const Line rule{0.75, kInk};
    const Invoice bill = invoiceFields(target.fields, books);
    Composer page(target, {.caption = {.fontSize = 7.5, .bold = true, .colour = kGrey},
                           .headings = {.bold = true, .top = rule, .bottom = rule},
                           .total = {.top = rule, .bottom = rule},
                           .closingRule = rule});

    Band& head = page.header();
    // The heights come before the blocks because facts() and paragraph() may make rows higher,
    // which a later assignment would undo. Rows 8 to 13 are the party's caption, name and four
    // particulars, row 15 is a gap, and the last row is kept for the headings of the item table.
    head.rowHeights = {25, 11, 11, 11, 11, 5, 5, 10, 16, 10.5, 10.5, 10.5, 10.5, 15, 4, 16};
    page.text(head, {1, 0, 333}, bill.supplier.name, {.fontSize = 17, .bold = true});
    page.lines(head, {2, 0, 333, 4}, bill.supplier.particulars);
    page.text(head, {1, 333, 458}, kTitle, {.fontSize = 14, .bold = true});
    page.text(head, {1, 458}, page.pageOfPages(bill), kRight | Style{.fontSize = 7.5, .colour = kGrey});
    page.facts(head, {2, 333}, 423, bill.facts);
    head.paint({6}, {.bottom = Line{0.25, kGrey}});
    page.party({8, 0, 253, 6}, "BILL TO", bill.buyer);
    // This half stays blank when the goods go to the buyer, whereas the boxed and despatch designs
    // show the consignee in every case.
    page.otherConsignee({8, 253, 530, 6}, bill);
    page.paragraph(head, {14}, page.inOneLine(allReferences(bill)), {}, kFine);

    Band& foot = page.totals();
    foot.rowHeights = {2, 11, 11, 11, 11, 11, 16, 15, 11, 11, 10.5, 10.5, 10};
    // The summary ends at 333 and the sums begin at 391, so the two blocks stand side by side from
    // row 2 down.
    page.rateSummary({2, 0, 333, 6}, kShortSummary);
    page.sums({2, 391}, 458, bill);
    page.text(foot, {8}, bill.totalInWords, kBold);
    page.lines(foot, {9, 0, 333, 2}, bill.bank);
    page.remarks(foot, {11, 0, 333, 2}, bill);
    page.text(foot, {13, 0, 333}, kCertificate, kFine);
    // The signature takes rows 9 to 13 on the right, beside the bank, the remarks and the
    // certificate, which therefore end at 333.
    page.signature({9, 333, 530, 5}, bill);
    shortTable(page, bill);
}

/// The traditional bill-book form: everything in ruled boxes, under a centred name.
void boxedInvoice(Template& target, db::Connection& books) {
    const Line rule{0.75, kInk};
    const quint32 shade = 0xE8E8E8;
    const Invoice bill = invoiceFields(target.fields, books);
    Composer page(target, {.tableSize = 8,
                           .caption = {.fontSize = 7.5, .bold = true, .background = shade},
                           .headings = {.bold = true, .background = shade, .top = rule, .bottom = rule},
                           .total = {.background = shade, .top = rule},
                           .columnRule = rule,
                           .closingRule = rule,
                           .indent = 1});

    Band& head = page.header();
    // The thin rows 7, 8, 13 and 20 hold no text. They lie just inside the frames drawn below and
    // keep the texts off the rules, as the indent does at the sides.
    head.rowHeights = {15, 26,  11, 11, 11,   11,   1,    2.5,  11, 11, 11,
                       11, 2.5, 12, 16, 10.5, 10.5, 10.5, 10.5, 3,  15};
    // The title leaves 102 free on both sides, since 530 - 428 = 102, so it is centred on the
    // sheet and the page number still has room on the right.
    page.text(head, {1, 102, 428}, kTitle, kCentre | Style{.fontSize = 11, .bold = true});
    page.text(head, {1, 428}, page.pageOfPages(bill), kRight | Style{.fontSize = 7.5});
    head.paint({1}, {.background = shade});
    page.text(head, {2}, bill.supplier.name,
              kCentre | Style{.font = "Liberation Serif", .fontSize = 18, .bold = true});
    page.lines(head, {3, 0, 530, 4}, bill.supplier.particulars, kCentre);
    page.facts(head, {9, 0, 172}, 78, bill.facts);
    page.paragraph(head, {9, 172, 347, 4}, page.oneToALine(bill.references), {});
    page.paragraph(head, {9, 347, 530, 4}, page.oneToALine(bill.despatch), {});
    page.party({14, 0, 275, 6}, "DETAILS OF BUYER (BILLED TO)", bill.buyer);
    page.party({14, 275, 530, 6}, "DETAILS OF CONSIGNEE (SHIPPED TO)", bill.consignee);
    // The boxes cover rows 1, 2 to 7, 8 to 13 and 14 to 20, each starting where the one above
    // ends. Row 21 is left out, as the table's headings bring their own rules.
    for (const Area box : {Area{1},
                           {2, 0, 530, 6},
                           {8, 0, 172, 6},
                           {8, 172, 347, 6},
                           {8, 347, 530, 6},
                           {14, 0, 275, 7},
                           {14, 275, 530, 7}})
        head.frame(box, rule);

    Band& foot = page.totals();
    // The other designs begin their totals with a thin gap. Here the first row already belongs to
    // the boxes, so that they follow straight on the table's closing rule.
    foot.rowHeights = {13, 12, 11, 11, 11, 16, 16, 14, 11, 11, 11, 12, 3};
    page.rateSummary({1, 0, 347, 6}, {34, 98, 126, 182, 210, 266, 294, 347});
    page.sums({1, 347}, 428, bill);
    page.text(foot, {7}, bill.totalInWords, kBold);
    page.lines(foot, {8, 0, 347, 2}, bill.bank);
    page.remarks(foot, {10, 0, 347, 2}, bill);
    page.text(foot, {12, 0, 347}, kCertificate, kFine);
    page.signature({8, 347, 530, 5}, bill);
    // Row 13 holds no text and only closes the two lower boxes, whose blocks end in row 12.
    for (const Area box : {Area{1, 0, 347, 6}, {1, 347, 530, 6}, {7}, {8, 0, 347, 6}, {8, 347, 530, 6}})
        foot.frame(box, rule);
    longTable(page, bill);
}

/// For goods that travel: the buyer, the consignee and the despatch each have a panel.
void despatchInvoice(Template& target, db::Connection& books) {
    const quint32 blue = 0x1F4E79;
    const quint32 tint = 0xEAF1F8;
    const Invoice bill = invoiceFields(target.fields, books);
    Composer page(target, {.caption = {.fontSize = 7.5, .bold = true, .colour = blue},
                           .headings = {.bold = true, .colour = kWhite, .background = blue},
                           .total = {.colour = kWhite, .background = blue},
                           .closingRule = {0.75, blue},
                           .stripe = 0xF4F7FB,
                           .indent = 1});

    Band& head = page.header();
    // Row 1 is the blue band with white lettering. Rows 8 to 13 hold the panels' texts, and row 14
    // adds a little of the tint below them.
    head.rowHeights = {30, 4, 11, 11, 11, 11, 5, 14, 16, 11, 11, 11, 11, 3, 15, 2, 17};
    page.text(head, {1, 0, 391}, bill.supplier.name, {.fontSize = 17, .bold = true, .colour = kWhite});
    page.text(head, {1, 391}, kTitle, kRight | Style{.fontSize = 13, .bold = true, .colour = kWhite});
    head.paint({1}, {.background = blue});
    page.lines(head, {3, 0, 333, 4}, bill.supplier.particulars);
    page.facts(head, {3, 333}, 423, bill.facts);
    page.party({8, 0, 205, 6}, "BILL TO", bill.buyer);
    page.party({8, 205, 391, 6}, "SHIP TO", bill.consignee);
    // The stacked text gets a field of its own because it is read twice, by the test for the
    // caption and by the paragraph. When there are no despatch particulars, both stay empty.
    const Formula despatch = target.fields.add("Despatch", page.oneToALine(bill.despatch));
    page.caption(head, {8, 391}, when(filled(despatch), "DESPATCH"));
    page.paragraph(head, {9, 391, 530, 5}, despatch, {});
    head.paint({8, 0, 530, 7}, {.background = tint});
    // One strip of tint runs across the sheet, and the thick white lines at 205 and 391 cut it
    // into the three panels.
    head.paint({8, 205, 391, 7}, {.left = Line{2.5, kWhite}, .right = Line{2.5, kWhite}});
    page.paragraph(head, {15, 0, 458}, page.inOneLine(bill.references), {}, {.colour = kGrey});
    page.text(head, {15, 458}, page.pageOfPages(bill), kRight | Style{.fontSize = 7.5, .colour = kGrey});

    Band& foot = page.totals();
    foot.rowHeights = {3, 12, 12, 12, 12, 12, 18, 3, 16, 3, 11, 11, 11, 11, 11};
    page.rateSummary({2, 0, 333, 6}, kShortSummary);
    // The sums begin at 333, where the rate summary ends, and the total in words has the full
    // width of row 9 below both.
    page.sums({2, 333}, 423, bill);
    page.text(foot, {9}, bill.totalInWords, {.bold = true, .background = tint});
    page.lines(foot, {11, 0, 333, 2}, bill.bank);
    page.remarks(foot, {13, 0, 333, 2}, bill);
    page.text(foot, {15, 0, 333}, kCertificate, kFine);
    page.signature({11, 333, 530, 5}, bill);
    shortTable(page, bill);
}

/// Sums the taxes by HSN code, as the buyer's accountant wants them for the return.
void hsnInvoice(Template& target, db::Connection& books) {
    const quint32 green = 0x1E6146;
    const quint32 tint = 0xE6F1EB;
    const Line rule{0.75, green};
    const Invoice bill = invoiceFields(target.fields, books);
    Composer page(
        target, {.caption = {.fontSize = 7.5, .bold = true, .colour = green},
                 .headings = {.bold = true, .colour = green, .background = tint, .top = rule, .bottom = rule},
                 .total = {.colour = green, .background = tint},
                 .columnRule = Line{0.25, 0xA9C6B7},
                 .closingRule = rule});

    Band& head = page.header();
    // The title and the facts stand on the left and the company on the right, both within rows 1
    // to 5. Row 6 carries the green rule that closes this part.
    head.rowHeights = {25, 11, 11, 11, 11, 5, 17, 16, 10.5, 10.5, 10.5, 10.5, 14, 4, 16};
    page.text(head, {1, 0, 152}, kTitle, {.fontSize = 17, .bold = true, .colour = green});
    page.facts(head, {2, 0, 205}, 68, bill.facts);
    page.text(head, {1, 205}, bill.supplier.name, kRight | Style{.fontSize = 15, .bold = true});
    page.lines(head, {2, 205, 530, 4}, bill.supplier.particulars, kRight);
    head.paint({6}, {.bottom = Line{1.75, green}});
    page.party({7, 0, 253, 6}, "BILL TO", bill.buyer);
    page.otherConsignee({7, 253, 530, 6}, bill);
    page.paragraph(head, {13, 0, 458}, page.inOneLine(allReferences(bill)), {}, kFine);
    page.text(head, {13, 458}, page.pageOfPages(bill), kRight | kFine);

    Band& foot = page.totals();
    // Rows 9 to 17 are the nine rows of the HSN summary, with thin gaps in rows 8 and 18. Row 20
    // is high because the signature has only three rows here, and most of its room must come from
    // the middle one.
    foot.rowHeights = {3, 11, 11, 11, 11, 11, 16, 4, 13, 12, 11, 11, 11, 11, 11, 11, 12, 3, 12, 22, 12};
    page.sums({2, 391}, 458, bill);
    page.lines(foot, {2, 0, 391, 2}, bill.bank);
    page.remarks(foot, {4, 0, 391, 2}, bill);
    // The total in words shares row 7 with the sums, so it ends at 391, where they begin.
    page.text(foot, {7, 0, 391}, bill.totalInWords, {.bold = true, .background = tint});
    // The last three edges, 391, 458 and 530, are also edges of the short table, so the columns on
    // the right line up with those of the item lines.
    page.hsnSummary({9, 0, 530, 9}, {68, 152, 186, 253, 287, 354, 391, 458, 530});
    foot.paint({9, 0, 530, 9}, {.top = rule, .bottom = rule});
    page.text(foot, {19, 0, 354}, "Tax: " + bill.taxInWords, {.fontSize = 7.5});
    page.text(foot, {21, 0, 354}, kCertificate, kFine);
    page.signature({19, 354, 530, 3}, bill);
    shortTable(page, bill);
}

/// The company's name as a letterhead, in a book face, over an open page.
void letterheadInvoice(Template& target, db::Connection& books) {
    const quint32 maroon = 0x7A1F2B;
    const Line rule{0.75, maroon};
    // The shared part of the lettering. The styles joined to it with | add the size and weight for
    // each place.
    const Style serif{.font = "Liberation Serif", .colour = maroon};
    const Invoice bill = invoiceFields(target.fields, books);
    Composer page(target, {.caption = serif | Style{.fontSize = 8, .bold = true},
                           .headings = serif | Style{.bold = true, .bottom = rule},
                           .total = {.colour = maroon, .top = rule},
                           .rowRule = Line{0.25, 0xE6D8D8},
                           .closingRule = rule});

    Band& head = page.header();
    // Row 7 is only 2.5 high, so that the thick line at its top and the fine one at its bottom
    // look like a double rule.
    head.rowHeights = {32, 10.5, 10.5, 10.5, 10.5, 1, 2.5, 4,  18, 3, 11,
                       16, 10.5, 10.5, 10.5, 10.5, 2, 10,  10, 2,  16};
    page.text(head, {1}, bill.supplier.name, kCentre | serif | Style{.fontSize = 24});
    page.lines(head, {2, 0, 530, 4}, bill.supplier.particulars, kCentre | Style{.colour = kGrey});
    head.paint({7}, {.top = Line{1.75, maroon}, .bottom = Line{0.25, maroon}});
    // The title's area leaves 107 on both sides, since 530 - 423 = 107, which centres it under the
    // company's name.
    page.text(head, {9, 107, 423}, "Tax Invoice", kCentre | serif | Style{.fontSize = 14});
    page.text(head, {9, 458}, page.pageOfPages(bill), kRight | Style{.fontSize = 7.5, .colour = kGrey});
    page.party({11, 0, 205, 6}, "BILL TO", bill.buyer);
    page.otherConsignee({11, 205, 391, 6}, bill);
    // The facts have no caption, so they begin in row 12, level with the names of the parties and
    // not with their headings.
    page.facts(head, {12, 391}, 458, bill.facts);
    // The references and the despatch particulars each take a line, and stacked() leaves out one
    // that is empty. The kFine style would set the text at the bottom of the box; aligned to the
    // top, a single line stays close to the parties above.
    page.paragraph(head, {18, 0, 530, 2},
                   stacked({page.inOneLine(bill.references), page.inOneLine(bill.despatch)}), {},
                   kFine | Style{.verticalAlign = spreadsheet::VerticalAlign::Top});

    Band& foot = page.totals();
    foot.rowHeights = {2, 11, 11, 11, 11, 11, 16, 16, 11, 11, 10.5, 10.5, 10, 3};
    // Its headings are set in the wider book face.
    page.rateSummary({2, 0, 372, 6}, {28, 90, 124, 176, 210, 262, 296, 372});
    page.sums({2, 391}, 458, bill);
    page.text(foot, {8}, bill.totalInWords, serif);
    page.lines(foot, {9, 0, 333, 2}, bill.bank);
    page.remarks(foot, {11, 0, 333, 2}, bill);
    page.text(foot, {13, 0, 333}, kCertificate, kFine);
    page.signature({9, 333, 530, 5}, bill);
    // Row 14 holds no text and carries the thick line that ends the page's totals.
    foot.paint({14}, {.bottom = Line{1.75, maroon}});
    shortTable(page, bill);
}

/// Small type and close lines, with each line's tax beside it; it leaves a quarter of the sheet free.
void compactInvoice(Template& target, db::Connection& books) {
    const quint32 slate = 0x37474F;
    const Line rule{0.75, slate};
    const Invoice bill = invoiceFields(target.fields, books);
    Composer page(target, {.textSize = 7.5,
                           .tableSize = 7,
                           .caption = {.fontSize = 6.5, .bold = true, .colour = kGrey},
                           .headings = {.bold = true, .colour = kWhite, .background = slate},
                           .total = {.top = rule},
                           .rowRule = Line{0.25, 0xD5DADD},
                           .closingRule = rule});

    Band& head = page.header();
    // The type is smaller than in the other designs, and the rows are lower to match: 9.5 for a
    // line of particulars where the others have 10.5 or 11.
    head.rowHeights = {18, 9.5, 9.5, 9.5, 9.5, 1, 3, 9, 15, 9.5, 9.5, 9.5, 9.5, 3, 10, 3, 12};
    page.text(head, {1, 0, 403}, bill.supplier.name, {.fontSize = 13, .bold = true, .colour = slate});
    page.lines(head, {2, 0, 403, 4}, bill.supplier.particulars);
    page.text(head, {1, 403}, kTitle,
              kCentre | Style{.fontSize = 10, .bold = true, .colour = kWhite, .background = slate});
    page.text(head, {2, 403}, page.pageOfPages(bill), kCentre | Style{.fontSize = 6.5, .colour = kGrey});
    head.paint({6}, {.bottom = rule});
    page.party({8, 0, 214, 6}, "BILL TO", bill.buyer);
    page.otherConsignee({8, 214, 403, 6}, bill);
    page.facts(head, {9, 403}, 460, bill.facts);
    page.paragraph(head, {15}, page.inOneLine(allReferences(bill)), {}, {.fontSize = 7, .colour = kGrey});
    // No other design here sets the height of the item lines. Two lines of text in a cell get 7.75
    // each, a little more than the table's type size of 7.
    target.line.rowHeights = {15.5};

    Band& foot = page.totals();
    foot.rowHeights = {2, 10, 10, 10, 10, 10, 14, 3, 10, 10, 10, 10, 10, 3};
    page.sums({2, 403}, 460, bill);
    // The summary has five rows here, 2 to 6, and not six as in the other designs with a rate
    // summary, because the total in words takes row 7 from the left edge to the sums at 403.
    page.rateSummary({2, 0, 347, 5}, {28, 88, 114, 172, 198, 256, 282, 347});
    page.text(foot, {7, 0, 403}, bill.totalInWords, kBold);
    page.lines(foot, {9, 0, 347, 2}, bill.bank);
    page.remarks(foot, {11, 0, 347, 2}, bill);
    // The signature ends in row 13, and row 14 below it is a thin one for the closing rule.
    page.signature({9, 347, 530, 5}, bill);
    foot.paint({14}, {.bottom = rule});
    longTable(page, bill);
}

} // namespace templates
