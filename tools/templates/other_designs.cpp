/*
 * Describes the quotation, two delivery challans and the address card as boxes on bands of rows.
 * Each function takes its fields, gives a Composer the styles, sets the row heights of a band and
 * then places texts by row and by left and right edge, in points. Rows count from 1, and an area
 * may span several of them, so a change to a list of heights moves every area below it. The
 * challans share their item table and their totals, which ties both to the same column edges and
 * to ten rows of totals.
 */
#include "blocks.h"
#include "designs.h"

namespace templates {
namespace {

/// A quotation's term as long as its box takes it, after the longest label, "Packing and forwarding: ".
constexpr int kLongestTerm = 24 + 150;

// Shared by both challans, as is the receiver's line below.
constexpr auto kChallanTitle = "DELIVERY CHALLAN";
constexpr auto kReceived = "Received the goods in good order and condition.";

/// A challan's header has so few rows that each must hold several lines of text.
const Style kParagraph{.verticalAlign = spreadsheet::VerticalAlign::Top, .shrinkToFit = false, .wrap = true};

// Each column is given by its right edge and starts where the one before it ends. The description
// is also told its own width, 260 - 24 = 236, which must change with either edge.
void challanTable(Composer& page, const Voucher& challan) {
    page.itemTable({{challan.serial, 24},
                    {page.description(challan, 236), 260},
                    {challan.hsn, 315},
                    {challan.quantity, 365},
                    {challan.unit, 410},
                    {challan.rate, 460},
                    {challan.amount, 530}});
}

/// Ten rows: the sums, and the places where the receiver and the sender sign.
void challanTotals(Composer& page, const Voucher& challan) {
    // Both callers set the ten row heights before they call this, and the rows named below count
    // on them.
    Band& foot = page.totals();
    // The labels start at 365 and the amounts at 460, which is also where the table's amount
    // column starts, so that the sums stand beneath the amounts they add up.
    page.sums({2, 365}, 460, challan);
    page.remarks(foot, {2, 0, 365, 2}, challan);
    page.text(foot, {6}, challan.totalInWords, kBold);
    page.text(foot, {7, 0, 315}, kReceived);
    page.text(foot, {9, 0, 315}, "Receiver's signature and stamp",
              {.verticalAlign = spreadsheet::VerticalAlign::Bottom, .colour = kGrey});
    // Starts at 315, where the receiver's boxes end, and takes rows 7 to 9 beside them.
    page.signature({7, 315, 530, 3}, challan);
}

} // namespace

/// A letter with prices: to whom, about what, and on which terms.
void quotation(Template& target, db::Connection& books) {
    const quint32 teal = 0x0F5C66;
    const quint32 tint = 0xE7F2F3;
    const Line rule{0.75, teal};
    const Quotation offer = quotationFields(target.fields, books);
    Composer page(target, {.tableSize = 8,
                           .caption = {.fontSize = 7.5, .bold = true, .colour = teal},
                           .headings = {.bold = true, .colour = kWhite, .background = teal},
                           .total = {.colour = teal, .background = tint},
                           .rowRule = Line{0.25, 0xD3E2E4},
                           .closingRule = rule});

    Band& head = page.header();
    // Fifteen rows. Row 6 is only 3 points high and carries the thick rule under the supplier; row
    // 14 is a gap of 2 points below the subject.
    head.rowHeights = {26, 11, 11, 11, 11, 3, 17, 13, 10.5, 10.5, 10.5, 10.5, 20, 2, 16};
    page.text(head, {1, 0, 375}, offer.supplier.name, {.fontSize = 17, .bold = true, .colour = teal});
    page.lines(head, {2, 0, 375, 4}, offer.supplier.particulars);
    page.text(head, {1, 375}, "QUOTATION", kRight | Style{.fontSize = 17, .colour = kGrey});
    page.text(head, {2, 375}, page.pageOfPages(offer), kRight | kFine);
    head.paint({6}, {.bottom = Line{1.75, teal}});
    // The buyer has rows 7 to 12 up to 304. The facts and the paragraph with the reference and the
    // attention share the other side, and the paragraph ends in row 12 as well.
    page.party({7, 0, 304, 6}, "TO", offer.buyer);
    page.facts(head, {8, 304}, 375, offer.facts);
    // Takes only the first reference, so the list must not be empty.
    page.paragraph(head, {10, 304, 530, 3},
                   page.oneToALine({offer.references.front(), {"Kind attention", offer.attention}}), {});
    page.paragraph(head, {13}, labelled("Subject: ", offer.subject), {}, {.fontSize = 9.5, .bold = true});

    Band& foot = page.totals();
    // Sixteen rows, of which the last eight, from row 9, are for the terms.
    foot.rowHeights = {2, 11, 11, 11, 11, 11, 16, 14, 10.5, 10.5, 10.5, 10.5, 10.5, 10.5, 10.5, 10.5};
    // Added as a field of its own because it is used twice: as the paragraph's text, and to decide
    // whether the caption "TERMS" is printed at all.
    const Formula terms = target.fields.add("Terms", page.oneToALine(offer.terms));
    page.sums({2, 375}, 464, offer);
    page.lines(foot, {2, 0, 375, 2}, offer.bank);
    page.text(foot, {7, 0, 375}, offer.totalInWords, {.bold = true, .background = tint});
    page.caption(foot, {8, 0, 375}, when(filled(terms), "TERMS"),
                 {.verticalAlign = spreadsheet::VerticalAlign::Bottom});
    // One longest length for each of the eight rows, enough for eight terms that are all at their
    // longest. With another term, the 8 in the area, the 8 here and the row heights have to change
    // together.
    page.paragraph(foot, {9, 0, 375, 8}, terms, std::vector<int>(8, kLongestTerm));
    page.signature({11, 375, 530, 6}, offer);
    // As in the challans, the description's width is the distance between its edges, 194 - 20 =
    // 174. The last column starts at 464, in line with the amounts of the sums.
    page.itemTable({{offer.serial, 20},
                    {page.description(offer, 174), 194},
                    {offer.hsn, 231},
                    {offer.quantity, 264},
                    {offer.unit, 309},
                    {offer.rate, 349},
                    {offer.discount, 375},
                    {offer.taxable, 435},
                    {offer.taxRate, 464},
                    {offer.amount, 530}});
}

/// Large type and few lines, to be ticked off at a loading bay.
void roomyChallan(Template& target, db::Connection& books) {
    const quint32 brown = 0x6B4416;
    const quint32 tint = 0xF7F0E6;
    const Line rule{0.75, brown};
    const Voucher challan = challanFields(target.fields, books);
    Composer page(target, {.textSize = 9.5,
                           .tableSize = 9.5,
                           .headings = {.bold = true, .colour = kWhite, .background = brown},
                           .total = {.colour = brown, .background = tint},
                           .rowRule = Line{0.25, 0xDDD0BE},
                           .closingRule = rule});

    Band& head = page.header();
    // Four rows only: supplier and title, particulars and number, receiver and references, and a
    // last one in which nothing is placed here.
    head.rowHeights = {30, 64, 108, 20};
    page.text(head, {1, 0, 400}, challan.supplier.name, {.fontSize = 18, .bold = true, .colour = brown});
    page.text(head, {1, 400}, kChallanTitle, {.fontSize = 14, .bold = true});
    page.text(head, {2, 0, 400}, challan.supplier.particulars, kParagraph | Style{.fontSize = 9});
    page.text(head, {2, 400},
              target.fields.add("Number and date", page.oneToALine(challan.facts)) + newLine() +
                  page.pageOfPages(challan),
              kParagraph | Style{.fontSize = 11});
    const Style panel =
        kParagraph |
        Style{.verticalAlign = spreadsheet::VerticalAlign::Middle, .background = tint, .indent = 1};
    // The lengths must stand in the order of the stacked texts: 10 for the label "DELIVER TO",
    // then the name, then the buyer's own list for the particulars. A copy is extended, so the
    // buyer's list stays as it was.
    std::vector<int> longest = challan.buyer.longest;
    longest.insert(longest.begin(), {10, kLongestText});
    page.paragraph(head, {3, 0, 315}, stacked({"DELIVER TO", challan.buyer.name, challan.buyer.particulars}),
                   longest,
                   {.verticalAlign = spreadsheet::VerticalAlign::Middle, .background = tint, .indent = 1});
    page.text(head, {3, 315}, page.oneToALine(allReferences(challan)), panel);

    // The ten rows that challanTotals fills; they must be set before it is called.
    page.totals().rowHeights = {4, 13, 13, 13, 18, 22, 18, 28, 13, 1};
    challanTotals(page, challan);
    challanTable(page, challan);
}

/// A ruled form with more lines to the page.
void boxedChallan(Template& target, db::Connection& books) {
    const Line rule{0.75, kInk};
    const quint32 shade = 0xE8E8E8;
    const Voucher challan = challanFields(target.fields, books);
    Composer page(target, {.tableSize = 8,
                           .headings = {.bold = true, .background = shade, .top = rule, .bottom = rule},
                           .total = {.background = shade, .top = rule},
                           .columnRule = rule,
                           .closingRule = rule,
                           .indent = 1});

    Band& head = page.header();
    head.rowHeights = {16, 24, 54, 18, 58, 15};
    // Leaves 70 points free on either side, 0 to 70 and 460 to 530, so that the title is centred
    // on the page and clear of the page number.
    page.text(head, {1, 70, 460}, kChallanTitle, kCentre | Style{.fontSize = 11, .bold = true});
    page.text(head, {1, 460}, page.pageOfPages(challan), kRight | Style{.fontSize = 7.5});
    head.paint({1}, {.background = shade});
    page.text(head, {2}, challan.supplier.name,
              kCentre | Style{.font = "Liberation Serif", .fontSize = 17, .bold = true});
    page.text(head, {3}, challan.supplier.particulars,
              kParagraph | kCentre | Style{.verticalAlign = spreadsheet::VerticalAlign::Middle});
    page.namedParticulars({4, 0, 315, 2}, "To: ", challan.buyer, {.fontSize = 10, .bold = true});
    page.text(head, {4, 315}, page.inOneLine(challan.facts), {.fontSize = 10, .bold = true});
    page.text(head, {5, 315}, page.oneToALine(allReferences(challan)), kParagraph);
    // The frames meet at 315, as the texts above do, and cover rows 1 to 5. The first box names
    // its type because the type of the whole list is deduced from it; the others may then be bare
    // braces.
    for (const Area box : {Area{1}, {2, 0, 530, 2}, {4, 0, 315, 2}, {4, 315, 530, 2}})
        head.frame(box, rule);

    Band& foot = page.totals();
    foot.rowHeights = {2, 11, 11, 11, 16, 15, 14, 18, 11, 3};
    challanTotals(page, challan);
    // Together the frames cover all ten rows: 1 to 5, 6, and 7 to 10. Their inner edges, 365 and
    // 315, are also column edges of the table, so the ruled lines run on from it.
    for (const Area box : {Area{1, 0, 365, 5}, {1, 365, 530, 5}, {6}, {7, 0, 315, 4}, {7, 315, 530, 4}})
        foot.frame(box, rule);
    challanTable(page, challan);
}

/// A label for a parcel or an envelope, to be cut out along its frame.
void addressCard(Template& target, db::Connection& /*books*/) {
    // The books are not needed here; the parameter is there because all designs are called through
    // one function type.
    const AddressCard card = addressCardFields(target.fields);
    Composer page(target,
                  {.textSize = 14, .caption = {.fontSize = 9, .bold = true, .colour = kGrey}, .indent = 2});

    Band& band = page.header();
    // Sixteen rows, as many as the frame below spans. The receiver has rows 2 to 8 and the sender
    // rows 11 to 15, with a thin line under row 9 between them.
    band.rowHeights = {14, 14, 28, 19, 19, 19, 19, 19, 12, 8, 13, 15, 12, 12, 12, 10};
    page.caption(band, {2, 65, 455}, "TO");
    page.text(band, {3, 65, 455}, card.to.name, {.fontSize = 20, .bold = true});
    page.paragraph(band, {4, 65, 455, 5}, card.to.particulars, card.to.longest);
    page.caption(band, {11, 65, 455}, "FROM");
    page.text(band, {12, 65, 455}, card.from.name, {.fontSize = 11, .bold = true});
    page.lines(band, {13, 65, 455, 3}, card.from.particulars, {.fontSize = 9.5});
    band.paint({9, 65, 465}, {.bottom = Line{0.25, kGrey}});
    // Reaches to 465 while the texts end at 455, which keeps them 10 points off the right edge.
    band.frame({1, 65, 465, 16}, {0.75, kInk});
}

} // namespace templates
