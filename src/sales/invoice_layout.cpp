/*
 * Lays out the sales invoice window from tables, and clears and locks its boxes by walking the
 * same tables. A box added to one of the tables in kEntryBoxes is therefore created, emptied and
 * locked without further code, and one in kLineBoxes also counts as part of the entry line. layOut
 * has to run first, because the other methods use the boxes, grids and labels that it creates.
 * ClearEntry also resets what the window remembers of the party and the recalled invoice.
 */
#include "sales/invoice_window.h"

#include "app/voucher_grids.h"

namespace sales {
namespace {

using enum GSTSAPU::Box;
using enum forms::KeyFilter;
using enum forms::BoxUse;
using forms::BoxLayout;

constexpr auto kRight = Qt::AlignRight;
constexpr auto kPlain = forms::LabelStyle::Plain;

// Each rectangle is left, top, width and height. The captions of the three taxes are kept narrow
// to leave room for the rate boxes beside them.
constexpr forms::LabelLayout kLabels[] = {
    {"V. No", {120, 105, 660, 330}},
    {"Date", {120, 495, 660, 330}},
    {"Party", {2130, 105, 690, 330}},
    {"Ship To", {2130, 495, 690, 330}},
    {"B.Type", {120, 885, 660, 330}},
    {"B.No", {2130, 885, 690, 330}},
    {"Chln No", {4110, 885, 720, 330}},
    {"Ordr No", {6120, 885, 720, 330}},

    {"Item ", {120, 1350, 960, 285}},
    {"Item Description", {1110, 1350, 1875, 285}},
    {"Ex Detail", {3015, 1350, 1080, 285}},
    {"Unit", {4125, 1350, 600, 285}},
    {"Qty", {4755, 1350, 750, 285}, kPlain, kRight},
    {"Rate", {5580, 1350, 780, 285}, kPlain, kRight},
    {"D%", {6435, 1350, 435, 285}, kPlain, kRight},
    {"Assival", {6945, 1350, 915, 285}, kPlain, kRight},
    {"Cgst", {7965, 1350, 390, 285}},
    {"Sgst", {8850, 1350, 390, 285}},
    {"Igst", {9735, 1350, 390, 285}},
    {"Amount", {10590, 1350, 1020, 285}, kPlain, kRight},

    {"Narration", {240, 4815, 1020, 345}},
    {"Transport", {240, 5250, 1020, 345}},
    {"Cr Days", {4800, 5250, 690, 345}},
    {"Destination", {240, 5685, 1020, 345}},
    {"Lr No", {240, 6120, 1020, 345}},
    {"Lr Dt", {2925, 6120, 525, 345}},
    {"Parcels", {4800, 6120, 690, 345}},

    {"Assible", {6960, 4815, 720, 345}},
    {"CGST", {6960, 5250, 720, 345}},
    {"SGST", {6960, 5685, 720, 345}},
    {"IGST", {6960, 6120, 720, 345}},
    {"Tot Qty", {9300, 4815, 780, 345}},
    {"Round", {9300, 5250, 780, 345}},
    {"Bill Amount", {9300, 5670, 2235, 285}},
};

// The boxes in their tab order. None takes more than its column holds.
constexpr BoxLayout kNumberBox[] = {{VoucherNo, {810, 105, 1170, 330}, Number, 8}};
// Date boxes are made by a call of their own, so they stand outside the tables. The tables are
// split where a date comes in the tab order.
constexpr forms::Rect kInvoiceDate{810, 495, 1170, 330};
constexpr BoxLayout kHeadBoxes[] = {
    {Party, {2850, 105, 1110, 330}, Code, 6},      {PartyName, {3990, 105, 4005, 330}, None, 0, Display},
    {Consignee, {2850, 495, 1110, 330}, Code, 6},  {ConsigneeName, {3990, 495, 4005, 330}, None, 0, Display},
    {BillType, {810, 885, 1170, 330}, Code, 10},   {BillNo, {2850, 885, 1110, 330}, Code, 20},
    {ChallanNo, {4860, 885, 1110, 330}, Code, 50}, {OrderNo, {6870, 885, 1125, 330}, Code, 50},
};
// The rate boxes stand in the caption row, not in the entry row: the Cgst caption starts at 7965
// and is 390 wide, so CgstRate begins at 8355. In tab order each rate comes just before its tax.
constexpr BoxLayout kLineBoxes[] = {
    {ItemCode, {120, 1650, 960, 330}, Code, 15},
    {ItemName, {1110, 1650, 1875, 330}, Code, 100, Display},
    {Detail, {3015, 1650, 1080, 330}, None, 250},
    {Unit, {4125, 1650, 600, 330}, Code, 20},
    {Quantity, {4755, 1650, 795, 330}, Number, 15, Entry, kRight},
    {Rate, {5580, 1650, 825, 330}, Number, 15, Entry, kRight},
    {Discount, {6435, 1650, 480, 330}, Number, 15, Entry, kRight},
    {CgstRate, {8355, 1350, 435, 285}, Number, 15, Entry, kRight},
    {Cgst, {7935, 1650, 855, 330}, Number, 15, Entry, kRight},
    {SgstRate, {9240, 1350, 435, 285}, Number, 15, Entry, kRight},
    {Sgst, {8820, 1650, 855, 330}, Number, 15, Entry, kRight},
    {IgstRate, {10125, 1350, 435, 285}, Number, 15, Entry, kRight},
    {Igst, {9705, 1650, 855, 330}, Number, 15, Entry, kRight},
    {Amount, {10590, 1650, 1065, 330}, Number, 15, Entry, kRight},
};
// Destination shares its limit with showPartyDetails, which fits the proposed area to the same
// width.
constexpr BoxLayout kFootBoxes[] = {
    {Narration, {1290, 4815, 5310, 345}, None, 200},
    {Transport, {1290, 5250, 2760, 345}, None, 50},
    {TransporterCode, {4080, 5250, 570, 345}, None, 0, Display, kRight},
    {CreditDays, {5520, 5250, 1080, 345}, Number, 20, Entry, kRight},
    {Destination, {1290, 5685, 5310, 345}, None, GSTSAPU::kDestinationWidth},
    {LrNo, {1290, 6120, 1485, 345}, Code, 20},
};
// Comes between LrNo and Parcels in the tab order, hence the break between the two tables.
constexpr forms::Rect kLrDate{3480, 6120, 1170, 345};
constexpr BoxLayout kLastBoxes[] = {
    {Parcels, {5520, 6120, 1080, 345}, Code, 50},
    {Assessable, {7710, 4815, 1410, 345}, None, 0, Display, kRight},
    {CgstTotal, {7710, 5250, 1410, 345}, None, 0, Display, kRight},
    {SgstTotal, {7710, 5685, 1410, 345}, None, 0, Display, kRight},
    {IgstTotal, {7710, 6120, 1410, 345}, None, 0, Display, kRight},
    {TotalQuantity, {10125, 4815, 1410, 345}, None, 0, Display, kRight},
    {RoundOff, {10125, 5250, 1410, 345}, None, 0, Display, kRight},
};
// Kept apart because it is added with a larger type size, but still an array so that it can join
// kEntryBoxes.
constexpr BoxLayout kBillAmountBox[] = {{BillAmount, {9300, 5970, 2235, 495}, None, 0, Display, kRight}};
/// Every box but the voucher number.
constexpr std::span<const BoxLayout> kEntryBoxes[] = {kHeadBoxes, kLineBoxes, kFootBoxes, kLastBoxes,
                                                      kBillAmountBox};

constexpr forms::Rect kPartyDetails{8145, 105, 3510, 1110};
// Fills the gap in the entry row between Discount, which ends at 6915, and Cgst, which starts at
// 7935. It is a label, as the figure is worked out and not typed.
constexpr forms::Rect kTaxableValue{6945, 1650, 960, 330};
constexpr forms::Rect kLinesGrid{120, 2040, 11535, 2535};
// Lies over the right-hand part of the lines grid: both end at 11655 and have the same top and
// height. The two therefore cannot be read together, and this one is hidden when not in use.
constexpr forms::Rect kRatesGrid{3015, 2040, 8640, 2535};
constexpr forms::Rect kOutlines[] = {kLinesGrid, {120, 4695, 6600, 1890}, {6840, 4695, 4815, 1890}};
constexpr double kBillAmountPoints = 15;
/// Small enough for all the columns and their captions to fit side by side.
constexpr double kLinesPoints = 8;

using Line = const InvoiceLine&;
using Cell = db::Value;
// The captions need care: AMOUNT is the assessable amount, before tax, and NET_AMOUNT the line's
// amount with its taxes. DESC1 shows 0 on every line, and SR_NO takes nothing from the line.
const app::LineColumn<InvoiceLine> kLineColumns[] = {
    {{"SR_NO", 200, kRight}},
    {{"ITEM_CD", 1150, Qt::AlignLeft, true}, [](Line line) -> Cell { return line.itemCode; }},
    {{"ITEM_NAME", 2400}, [](Line line) -> Cell { return line.itemName; }},
    {{"SIZE_CD", 800}, [](Line line) -> Cell { return line.unit; }},
    {{"QUANTITY", 600, kRight}, [](Line line) -> Cell { return line.quantity; }},
    {{"RATE", 600, kRight}, [](Line line) -> Cell { return line.rate; }},
    {{"Disc", 450, kRight}, [](Line line) -> Cell { return line.discount; }},
    {{"AMOUNT", 700, kRight}, [](Line line) -> Cell { return line.assessableAmount(); }},
    {{"NET_AMOUNT", 600, kRight}, [](Line line) -> Cell { return line.amount; }},
    {{"DESC1", 500, kRight}, [](Line) -> Cell { return 0; }},
    {{"ITEM_DESC", 900}, [](Line line) -> Cell { return line.detail; }},
    {{"CGSTRT", 200, kRight}, [](Line line) -> Cell { return line.taxRates.central; }},
    {{"SGSTRT", 200, kRight}, [](Line line) -> Cell { return line.taxRates.state; }},
    {{"IGSTRT", 200, kRight}, [](Line line) -> Cell { return line.taxRates.integrated; }},
    {{"CGSTAMT", 500, kRight}, [](Line line) -> Cell { return line.taxes.central; }},
    {{"SGSTAMT", 500, kRight}, [](Line line) -> Cell { return line.taxes.state; }},
    {{"IGSTAMT", 500, kRight}, [](Line line) -> Cell { return line.taxes.integrated; }},
};

} // namespace

void GSTSAPU::layOut() {
    for (const forms::Rect& outline : kOutlines)
        addOutline(outline);
    addLabels(kLabels);
    partyDetails = &addLabel({"", kPartyDetails, forms::LabelStyle::Boxed});
    taxableValue = &addLabel({"", kTaxableValue, forms::LabelStyle::Boxed, kRight});

    setFocusColour(forms::colour::FocusPink);
    // From here the order of the calls is the tab order, with each date box added between the
    // tables it belongs between.
    addBoxes(kNumberBox);
    invoiceDate = &addDateBox(kInvoiceDate);
    addBoxes(kHeadBoxes);
    addBoxes(kLineBoxes);
    addBoxes(kFootBoxes);
    lrDate = &addDateBox(kLrDate);
    // The lorry receipt may have no date; the invoice's then serves for it.
    lrDate->setOptional(true);
    addBoxes(kLastBoxes);
    addBox(kBillAmountBox[0], kBillAmountPoints);

    DataGrid1 = &addGrid(kLinesGrid, kLinesPoints);
    DataGrid2 = &addGrid(kRatesGrid, kLinesPoints);
    // Stays hidden until boxGotFocus fills it for the rate box.
    DataGrid2->hide();
}

void GSTSAPU::FormatItemGrid() {
    app::showLines(*DataGrid1, SLITMRS, kLineColumns);
}

// Empties the window for another invoice. The voucher number is not among the entry boxes and the
// dates are not touched here, so these stand as they were.
void GSTSAPU::ClearEntry() {
    for (const auto boxes : kEntryBoxes)
        for (const BoxLayout& layout : boxes)
            box(layout.box).setText({});
    partyDetails->clear();
    ClearItemLine();
    SLITMRS.reset();
    DataGrid1->hide();
    // What is remembered of the party must go with the boxes. If the next invoice were for the
    // same party, a code left in m_partyCode would keep its terms from being proposed on leaving
    // the box, and one left in m_taxedFor would make followParty return before splitting the
    // taxes.
    PartyStateNo = 0;
    m_partyCode.clear();
    m_taxedFor = {};
    m_recalledNo.reset();
}

// Empties the entry line alone, so the head of the invoice and the lines already stored are kept.
void GSTSAPU::ClearItemLine() {
    for (const BoxLayout& layout : kLineBoxes)
        box(layout.box).setText({});
    // The item name is closed to typing again whenever the line is emptied.
    box(ItemName).setEnabled(false);
    taxableValue->clear();
    m_itemCode.clear();
    m_reckoned = {};
    m_proposed = {};
}

// Makes the boxes read-only instead of disabling them; offerChoices tests for this and gives no
// list. The voucher number is left out, so it can still be typed while an invoice is locked.
void GSTSAPU::lockBoxes(bool locked) {
    for (const auto boxes : kEntryBoxes)
        for (const BoxLayout& layout : boxes)
            box(layout.box).setReadOnly(locked);
    invoiceDate->setReadOnly(locked);
    lrDate->setReadOnly(locked);
}

bool GSTSAPU::isLineBox(int box) {
    // Tells boxLostFocus whether the amounts may need refreshing. The rate boxes in the caption
    // row count as well, since they are in the same table.
    return std::ranges::find(kLineBoxes, box, &BoxLayout::box) != std::end(kLineBoxes);
}

} // namespace sales
