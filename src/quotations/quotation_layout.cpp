/*
 * Builds the quotation window from tables of labels, boxes and columns, and carries values between
 * its boxes and the quotation's structures. Head and line each have a method that shows them and
 * one that reads them back, and the pair must cover the same fields, or a value would be lost on
 * its way through the screen. Stored lines live in m_lines, from which the grid and the totals are
 * filled; the boxes hold only the line being worked on. With each line shown, the pricing behind
 * its amounts is remembered too, so that they are worked out again only after a change.
 */
#include "quotations/quotation_window.h"

#include "app/voucher_grids.h"

namespace quotations {
namespace {

using forms::BoxLayout;
using forms::LabelLayout;
using enum FRMQUOT::Box;
using enum forms::BoxUse;
using enum forms::KeyFilter;
using enum forms::LabelStyle;

// Written as red, green and blue with no alpha byte; a QColor made from a QRgb takes no notice of
// alpha and is opaque.
constexpr QRgb kBackground = 0xFFE0E0;
constexpr QRgb kTaxableGrey = 0xE0E0E0;
/// Smaller than the boxes, for the grid has fifteen columns.
constexpr double kGridPoints = 8.25;
constexpr auto kRight = Qt::AlignRight;
constexpr auto kCentre = Qt::AlignHCenter;
/// As many digits as a number keeps.
constexpr int kFigure = 15;

// The headings of the line stand edge to edge over their boxes: Code begins at 240 and is 960
// wide, so Item Name begins at 1200. Each tax heading fills only half its column, and its rate box
// takes the other half: Cgst runs from 7680 to 8130, where CgstRate begins, and the tax amount
// lies below both, 900 wide. Moving one column means moving its label, its boxes and all that
// follow.
constexpr LabelLayout kLabels[] = {
    {"Vouch No :", {120, 240, 960, 375}, Boxed, kRight},
    {"Date :", {1860, 240, 660, 375}, Boxed, kRight},
    {"Party :", {3975, 240, 1065, 375}, Boxed, kRight},
    {"Ref No :", {9600, 240, 720, 375}, Boxed, kRight},
    {"Kind Attn :", {120, 720, 960, 375}, Boxed, kRight},
    {"Subject :", {3975, 720, 1065, 375}, Boxed, kRight},
    {"Your Ref:", {7800, 720, 960, 375}, Boxed, kRight},

    {"Code", {240, 1305, 960, 375}, Boxed, kCentre},
    {"Item Name", {1200, 1305, 2400, 375}, Boxed, kCentre},
    {"Detail", {3600, 1305, 1335, 375}, Boxed, kCentre},
    {"Unit", {4935, 1305, 660, 375}, Boxed, kCentre},
    {"Qty", {5595, 1305, 735, 375}, Boxed, kCentre},
    {"Rate", {6330, 1305, 855, 375}, Boxed, kCentre},
    {"Disc", {7185, 1305, 495, 375}, Boxed, kCentre},
    {"Cgst", {7680, 1305, 450, 375}, Boxed, kCentre},
    {"Sgst", {8580, 1305, 450, 375}, Boxed, kCentre},
    {"Igst", {9480, 1305, 450, 375}, Boxed, kCentre},
    {"Amt", {10380, 1305, 1035, 375}, Boxed, kCentre},

    {"Cgst", {345, 5280, 615, 360}, Boxed, kRight},
    {"Sgst", {345, 5640, 615, 360}, Boxed, kRight},
    {"IGST", {345, 6000, 615, 360}, Boxed, kRight},
    {"T-Qty", {2040, 5280, 720, 360}, Boxed, kRight},
    {"Total", {2040, 5640, 720, 360}, Boxed, kRight},
    {"G.Total", {2040, 6000, 720, 360}, Boxed, kRight},

    {"Validity. :", {4320, 4920, 1080, 360}, Boxed, kRight},
    {"Rate Specs :", {4320, 5280, 1080, 360}, Boxed, kRight},
    {"Pay Terms :", {4320, 5640, 1080, 360}, Boxed, kRight},
    {"Taxes :", {4320, 6000, 1080, 360}, Boxed, kRight},
    {"Deli Terms", {7680, 4920, 1080, 360}, Boxed, kRight},
    {"Pckng-Fwd", {7680, 5280, 1080, 360}, Boxed, kRight},
    {"Instl Chrg", {7680, 5640, 1080, 360}, Boxed, kRight},
    {"Subject To :", {7680, 6000, 1080, 360}, Boxed, kRight},
};

/// The boxes after the number and the date, in tab order.
constexpr BoxLayout kBoxes[] = {
    {Party, {5040, 240, 960, 375}, Code, 6},
    {PartyName, {6000, 240, 3600, 375}, None, 0, Display},
    {RefNo, {10320, 240, 1215, 375}, Code, 20},
    {Attention, {1080, 720, 2775, 375}, Code, 150},
    {Subject, {5040, 720, 2760, 375}, Code, 150},
    {YourRef, {8760, 720, 1560, 375}, Code, 150},

    {ItemCode, {240, 1680, 960, 375}, Code, 20},
    {ItemName, {1200, 1680, 2400, 375}, Code, 100, Display},
    {Detail, {3600, 1680, 1335, 375}, Code, 250},
    {Unit, {4935, 1680, 660, 375}, Code, 10, Entry, kCentre},
    {Quantity, {5595, 1680, 735, 375}, Number, kFigure, Entry, kRight},
    {Rate, {6330, 1680, 855, 375}, Number, kFigure, Entry, kRight},
    {Discount, {7185, 1680, 495, 375}, Number, 8, Entry, kRight},
    {CgstRate, {8130, 1305, 450, 375}, Code, 8, Entry, kRight},
    {Cgst, {7680, 1680, 900, 375}, None, 0, Display, kRight},
    {SgstRate, {9030, 1305, 450, 375}, None, 8, Entry, kRight},
    {Sgst, {8580, 1680, 900, 375}, None, 0, Display, kRight},
    {IgstRate, {9930, 1305, 450, 375}, None, 8, Entry, kRight},
    {Igst, {9480, 1680, 900, 375}, None, 0, Display, kRight},
    {Amount, {10380, 1680, 1035, 375}, Number, 8, Entry, kRight},
    {Taxable, {10380, 720, 1155, 375}, None, 0, Display, kRight},

    {TotalCgst, {960, 5280, 1080, 360}, None, 0, Display, kRight},
    {TotalSgst, {960, 5640, 1080, 360}, None, 0, Display, kRight},
    {TotalIgst, {960, 6000, 1080, 360}, None, 0, Display, kRight},
    {TotalQuantity, {2760, 5280, 1335, 360}, None, 0, Display, kRight},
    {Total, {2760, 5640, 1335, 360}, None, 0, Display, kRight},
    {GrandTotal, {2760, 6000, 1335, 360}, None, 0, Display, kRight},

    {Validity, {5400, 4920, 2175, 360}, Code, 150},
    {RateTerms, {5400, 5280, 2175, 360}, Code, 150},
    {PayTerms, {5400, 5640, 2175, 360}, Code, 150},
    {TaxTerms, {5400, 6000, 2175, 360}, Code, 150},
    {DeliveryTerms, {8760, 4920, 2775, 360}, Code, 150},
    {Packing, {8760, 5280, 2775, 360}, Code, 150},
    {Installation, {8760, 5640, 2775, 360}, Code, 150},
    {SubjectTo, {8760, 6000, 2775, 360}, Code, 150},
};

// The boxes that ShowQuotationLine() fills. One left out here would keep the figure of the line
// shown before when the cursor passes the last line.
constexpr int kLineBoxes[] = {ItemCode, ItemName, Detail, Unit,     Quantity, Rate,   Discount, CgstRate,
                              Cgst,     SgstRate, Sgst,   IgstRate, Igst,     Amount, Taxable};

// Ties each free text to its box. ShowQuotationHeader() and PutQuotationHeader() both walk this
// table, so a text added here is shown and read back alike, and one missing here would be neither.
constexpr std::pair<int, QString Wording::*> kWordingBoxes[] = {
    {RefNo, &Wording::refNo},
    {Attention, &Wording::attention},
    {Subject, &Wording::subject},
    {YourRef, &Wording::yourRef},
    {Validity, &Wording::validity},
    {RateTerms, &Wording::rateTerms},
    {PayTerms, &Wording::payTerms},
    {TaxTerms, &Wording::taxTerms},
    {DeliveryTerms, &Wording::deliveryTerms},
    {Packing, &Wording::packing},
    {Installation, &Wording::installation},
    {SubjectTo, &Wording::subjectTo},
};

// clang-format off
const app::LineColumn<Line> kColumns[] = {
    {{"SRNO", 405, kRight}},
    {{"ITEM_CD", 840},           [](const Line& line) -> db::Value { return line.itemCode; }},
    {{"ITEM_NAME", 1890},        [](const Line& line) -> db::Value { return line.itemName; }},
    {{"SIZE_CD", 555},           [](const Line& line) -> db::Value { return line.unit; }},
    {{"QUANTITY", 690, kRight},  [](const Line& line) -> db::Value { return line.pricing.quantity; }},
    {{"RATE", 750, kRight},      [](const Line& line) -> db::Value { return line.pricing.rate; }},
    {{"AMOUNT", 900, kRight},    [](const Line& line) -> db::Value { return line.amounts.amount; }},
    {{"DISC", 405, kRight},      [](const Line& line) -> db::Value { return line.pricing.discountPercent; }},
    {{"ITEM_DESC", 960},         [](const Line& line) -> db::Value { return line.detail; }},
    {{"CGSTRT", 510, kRight},    [](const Line& line) -> db::Value { return line.pricing.taxRates.cgst; }},
    {{"SGSTRT", 510, kRight},    [](const Line& line) -> db::Value { return line.pricing.taxRates.sgst; }},
    {{"IGSTRT", 510, kRight},    [](const Line& line) -> db::Value { return line.pricing.taxRates.igst; }},
    {{"CGSTAMT", 735, kRight},   [](const Line& line) -> db::Value { return line.amounts.taxes.cgst; }},
    {{"SGSTAMT", 735, kRight},   [](const Line& line) -> db::Value { return line.amounts.taxes.sgst; }},
    {{"IGSTAMT", 735, kRight},   [](const Line& line) -> db::Value { return line.amounts.taxes.igst; }},
};
// clang-format on

} // namespace

FRMQUOT::FRMQUOT()
    : EntryWindow({.caption = "Quotation",
                   .size = {11625, 7185},
                   .video = "quotation",
                   .prints = true,
                   .background = kBackground}) {
    addOutline({120, 1200, 11415, 3615});
    addLabels(kLabels);
    // The number and the date are added before the table of boxes, which puts them first in the
    // tab order. They are not in that table, and so ClearQuotationFields() leaves them alone.
    addBox({VoucherNo, {1080, 240, 735, 375}, Number, 8});
    MaskEdBox1 = &addDateBox({2520, 240, 1335, 375});
    MaskEdBox1->setFocusColour(forms::colour::FocusPink);
    addBoxes(kBoxes);

    QPalette grey = box(Taxable).palette();
    // Only the Disabled group is changed, the one Qt paints a disabled widget with, so the grey
    // would not show if Taxable were enabled.
    grey.setColor(QPalette::Disabled, QPalette::Base, kTaxableGrey);
    box(Taxable).setPalette(grey);

    DataGrid1 = &addGrid({240, 2085, 11175, 2610}, kGridPoints);
    DataGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The columns add up to 11130 and the grid is 11175 wide, so they need no bar. Widening one by
    // more than 45 would push the last out of sight.
    DataGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The row clicked is taken as the line's position, so the grid must list the lines in the
    // order of m_lines.
    connect(DataGrid1, &forms::Grid::clicked, this,
            [this](const QModelIndex& cell) { goToLine(cell.row()); });
    // Lies over part of the lines and shows the earlier rates of an item, hidden until F4 is
    // pressed in Rate.
    DataGrid2 = &addGrid({4080, 2400, 7335, 2175});
    DataGrid2->hide();
}

/// Empties all but the number and the date, and forgets the quotation that was on the screen.
void FRMQUOT::ClearQuotationFields() {
    for (const BoxLayout& layout : kBoxes)
        box(layout.box).setText({});
    // The remembered pricing goes with the boxes, or the next line would be compared with one of
    // the quotation before.
    m_priced = {};
    m_lines.reset();
    // Without a recalled quotation, acceptParty() is free to put in the person of the next party.
    m_recalled.reset();
    // No state is known until the next party is accepted, and a tax split must not use the last
    // one's.
    PartyStateCode = 0;
    DataGrid1->hide();
    DataGrid2->hide();
}

// Clears the pricing along with the boxes: zeros match boxes that read as 0, so that entering
// Amount on an empty line works nothing out.
void FRMQUOT::ClearQuotationLineFields() {
    clearBoxes(kLineBoxes);
    m_priced = {};
}

// Fills the head and the wording only. The party's name is no part of a quotation and comes from
// CheckQuotationParty(); the lines and totals are shown by their own methods.
void FRMQUOT::ShowQuotationHeader(const Quotation& quotation) {
    box(VoucherNo).setNumber(quotation.number);
    MaskEdBox1->setDate(quotation.date);
    box(Party).setText(quotation.party);
    for (const auto& [number, text] : kWordingBoxes)
        box(number).setText(quotation.wording.*text);
}

/// The quotation on the screen, with the lines that have been stored.
Quotation FRMQUOT::PutQuotationHeader() const {
    // The wording starts out empty here and is filled by the loop below. A line still in the boxes
    // is left out until storeLine() has put it into m_lines.
    Quotation quotation{.number = box(VoucherNo).number(),
                        .date = MaskEdBox1->date(),
                        .party = box(Party).text(),
                        .lines = m_lines.lines()};
    for (const auto& [number, text] : kWordingBoxes)
        quotation.wording.*text = box(number).text();
    return quotation;
}

/// Shows the line under the cursor, or empty boxes past the last one.
void FRMQUOT::ShowQuotationLine() {
    const Line* line = m_lines.current();
    if (!line)
        return ClearQuotationLineFields();

    box(ItemCode).setText(line->itemCode.trimmed());
    box(ItemName).setText(line->itemName);
    box(Detail).setText(line->detail);
    box(Unit).setText(line->unit);
    box(Quantity).setNumber(line->pricing.quantity);
    box(Rate).setNumber(line->pricing.rate);
    box(Discount).setNumber(line->pricing.discountPercent);
    showTaxRates(line->pricing.taxRates);
    showAmounts(line->amounts);
    // Marks the amounts shown as belonging to this pricing. A line quoted at a lump sum of 500,
    // though its figures come to 531, keeps the 500 when Amount is entered; without this step
    // boxGotFocus() would find a difference and put 531 in its place.
    m_priced = line->pricing;
}

// Reads the amounts as they are shown instead of working them out, so a typed Amount goes into the
// line. boxGotFocus() and CalcQuotationLine() use only the pricing part, to see whether it has
// changed and to price it.
Line FRMQUOT::PutQuotationLine() const {
    return {.itemCode = box(ItemCode).text(),
            .itemName = box(ItemName).trimmed(),
            .detail = box(Detail).trimmed(),
            .unit = box(Unit).trimmed(),
            .pricing = {.quantity = box(Quantity).number(),
                        .rate = box(Rate).number(),
                        .discountPercent = box(Discount).number(),
                        .taxRates = {box(CgstRate).number(), box(SgstRate).number(), box(IgstRate).number()}},
            .amounts = {.taxable = box(Taxable).number(),
                        .taxes = {box(Cgst).number(), box(Sgst).number(), box(Igst).number()},
                        .amount = box(Amount).number()}};
}

// Leaves the amounts as they were. When acceptItem() brings new rates, the pricing no longer
// matches m_priced, and the amounts follow at the next figure accepted or on entering Amount.
void FRMQUOT::showTaxRates(const Taxes& rates) {
    box(CgstRate).setNumber(rates.cgst);
    box(SgstRate).setNumber(rates.sgst);
    box(IgstRate).setNumber(rates.igst);
}

// Serves both amounts just worked out and those stored with a line, and replaces a typed Amount in
// either case.
void FRMQUOT::showAmounts(const Amounts& amounts) {
    box(Taxable).setNumber(amounts.taxable);
    box(Cgst).setNumber(amounts.taxes.cgst);
    box(Sgst).setNumber(amounts.taxes.sgst);
    box(Igst).setNumber(amounts.taxes.igst);
    box(Amount).setNumber(amounts.amount);
}

// Counts the stored lines only, so it has to run after m_lines has changed; a line being typed
// does not show in the totals until it is stored.
void FRMQUOT::showTotals() {
    const Totals totals = totalsOf(m_lines.lines());
    box(TotalQuantity).setNumber(totals.quantity);
    box(Total).setNumber(totals.amount);
    box(TotalCgst).setNumber(totals.taxes.cgst);
    box(TotalSgst).setNumber(totals.taxes.sgst);
    box(TotalIgst).setNumber(totals.taxes.igst);
    box(GrandTotal).setNumber(totals.grandTotal);
}

// Fills the grid from m_lines by the table of columns. The serial number alone has no function
// there to read it, as it is no field of a line. goToLine() calls this only when there are lines.
void FRMQUOT::SizeQuotationGrid() {
    app::showLines(*DataGrid1, m_lines, kColumns);
}

} // namespace quotations
