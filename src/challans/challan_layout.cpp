/*
 * Lays out the challan window and carries data between its boxes and the Challan and Line structs.
 * Constant tables give the place of labels and boxes, and two more pair header boxes with members
 * of Challan, so that showing and reading the header run over the same pairs. The lines live in
 * m_lines: the line boxes show or describe one of them, and the grid shows them together. Totals
 * are not kept but worked out from the stored lines and the header boxes when they are shown.
 */
#include "challans/challan_window.h"

#include "app/voucher_grids.h"

namespace challans {
namespace {

using forms::BoxLayout;
using forms::LabelLayout;
using enum FRMCHLN::Box;
using enum forms::BoxUse;
using enum forms::KeyFilter;
using enum forms::LabelStyle;

constexpr auto kRight = Qt::AlignRight;
constexpr auto kCentre = Qt::AlignHCenter;
/// As many digits as a number keeps.
constexpr int kFigure = 15;

// The headings sit directly above their boxes: a top of 120 and a height of 375 lead to the boxes
// at 495. The Party heading is 4800 wide to cover both the code box of 960 and the name box of
// 3840. The labels at the bottom stand to the left of their boxes instead, so Remarks ends at
// 1140, where its box begins.
constexpr LabelLayout kLabels[] = {
    {"No", {120, 120, 900, 375}, Filled, kCentre},
    {"Date", {1020, 120, 1260, 375}, Filled, kCentre},
    {"Party", {2280, 120, 4800, 375}, Filled, kCentre},
    {"Order No", {7080, 120, 1740, 375}, Filled, kCentre},
    {"Type", {8820, 120, 1440, 375}, Filled, kCentre},
    {"Chln No", {10260, 120, 1260, 375}, Filled, kCentre},

    {"Code", {120, 1020, 1560, 375}, Filled, kCentre},
    {"NAME", {1680, 1020, 3300, 375}, Filled, kCentre},
    {"Detail", {4980, 1020, 2100, 375}, Filled, kCentre},
    {"Unit", {7080, 1020, 900, 375}, Filled, kCentre},
    {"QTY", {7980, 1020, 1020, 375}, Filled, kCentre},
    {"Rate", {9000, 1020, 1140, 375}, Filled, kCentre},
    {"Amount", {10140, 1020, 1380, 375}, Filled, kCentre},

    {"Remarks", {120, 5280, 1020, 375}, Filled, kRight},
    {"Disc %", {120, 5655, 1020, 375}, Filled, kRight},
    {"Disc Amt", {3180, 5655, 960, 375}, Filled, kRight},
    {"Chrgs", {5940, 5655, 840, 375}, Filled, kRight},
    {"Transport", {120, 6030, 1020, 375}, Filled, kRight},
    {"Lr No", {3180, 6030, 960, 375}, Filled, kRight},
    {"Desti", {5940, 6030, 840, 375}, Filled, kRight},
    {"Item Amt", {9000, 5280, 1140, 375}, Filled, kRight},
    {"Item Qty", {9000, 5655, 1140, 375}, Filled, kRight},
    {"Net_Amt", {9000, 6030, 1140, 375}, Filled, kRight},
};

/// The boxes after the number and the date, in tab order.
constexpr BoxLayout kBoxes[] = {
    {Party, {2280, 495, 960, 375}, Code, 6},
    {PartyName, {3240, 495, 3840, 375}, None, 0, Display},
    {OrderNo, {7080, 495, 1740, 375}, Code, 20},
    {Type, {8820, 495, 1440, 375}, Code, 20},
    {ChallanNo, {10260, 495, 1260, 375}, Code, 20},

    {ItemCode, {120, 1395, 1560, 375}, Code, 8},
    {ItemName, {1680, 1395, 3300, 375}, Code, 100, Display},
    {Detail, {4980, 1395, 2100, 375}, Code, 100},
    {Unit, {7080, 1395, 900, 375}, Code, 20},
    {Quantity, {7980, 1395, 1020, 375}, Number, kFigure, Entry, kRight},
    {Rate, {9000, 1395, 1140, 375}, Number, kFigure, Entry, kRight},
    {Amount, {10140, 1395, 1380, 375}, Number, 0, Locked, kRight},

    {Remarks, {1140, 5280, 7680, 375}, Code, 80},
    {DiscountPercent, {1140, 5655, 2040, 375}, Number, kFigure, Entry, kRight},
    {Discount, {4140, 5655, 1800, 375}, Number, kFigure, Entry, kRight},
    {Charges, {6780, 5655, 2040, 375}, Number, kFigure, Entry, kRight},
    {Transport, {1140, 6030, 2040, 375}, None, 20},
    {LrNo, {4140, 6030, 1800, 375}, Code, 20},
    {Destination, {6780, 6030, 2040, 375}, Code, 20},
    {ItemAmount, {10140, 5280, 1380, 375}, None, 0, Display, kRight},
    {ItemQuantity, {10140, 5655, 1380, 375}, None, 0, Display, kRight},
    {NetAmount, {10140, 6030, 1380, 375}, None, 0, Display, kRight},
};

// The boxes that make up one line. A new one also needs its place in ShowChallanLine and
// PutChallanLine, which name the boxes singly.
constexpr int kLineBoxes[] = {ItemCode, ItemName, Detail, Unit, Quantity, Rate, Amount};

// Read in both directions, by ShowChallanHeader and PutChallanHeader, so one entry here is enough
// to show a text and to collect it again. The party's name is left out because a Challan holds
// only the code.
constexpr std::pair<int, QString Challan::*> kTextBoxes[] = {
    {Party, &Challan::party},         {OrderNo, &Challan::orderNo},         {Type, &Challan::type},
    {ChallanNo, &Challan::challanNo}, {Remarks, &Challan::remarks},         {Transport, &Challan::transport},
    {LrNo, &Challan::lrNo},           {Destination, &Challan::destination},
};

// The same for figures. The entry number is among them, so showing a header also writes the number
// box.
constexpr std::pair<int, double Challan::*> kNumberBoxes[] = {
    {EntryNo, &Challan::number},
    {DiscountPercent, &Challan::discountPercent},
    {Discount, &Challan::discount},
    {Charges, &Challan::charges},
};

// Each column stands under its box.
// clang-format off
const app::LineColumn<Line> kColumns[] = {
    {{"SR_NO", 600, kCentre}},
    {{"ITEM_CD", 960},             [](const Line& line) -> db::Value { return line.itemCode; }},
    {{"ITEM_NAME", 3300},          [](const Line& line) -> db::Value { return line.itemName; }},
    {{"ITEM_DESC", 2100},          [](const Line& line) -> db::Value { return line.detail; }},
    {{"SIZE_CD", 900},             [](const Line& line) -> db::Value { return line.unit; }},
    {{"QUANTITY", 1020, kRight},   [](const Line& line) -> db::Value { return line.quantity; }},
    {{"RATE", 1140, kRight},       [](const Line& line) -> db::Value { return line.rate; }},
    {{"NET_AMOUNT", 1380, kRight}, [](const Line& line) -> db::Value { return line.amount(); }},
};
// clang-format on

} // namespace

// The number and the date are added ahead of kBoxes, which continues the tab order from there.
FRMCHLN::FRMCHLN()
    : EntryWindow({.caption = "Challan Entry", .size = {11640, 7065}, .video = "challan", .prints = true}) {
    addLabels(kLabels);
    addBox({EntryNo, {120, 495, 900, 375}, Number, 8});
    MaskEdBox1 = &addDateBox({1020, 495, 1260, 375});
    MaskEdBox1->setFocusColour(forms::colour::FocusYellow);
    addBoxes(kBoxes);

    // The columns of kColumns add up to 11400, the width of this grid, and the first two, 600 and
    // 960, together match the item code box of 1560. Change a width in one place and the columns
    // no longer stand under their boxes.
    DataGrid1 = &addGrid({120, 1800, 11400, 3360});
    DataGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DataGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A row's index is the position of its line in m_lines, so a click can go straight to that
    // line.
    connect(DataGrid1, &forms::Grid::clicked, this,
            [this](const QModelIndex& cell) { goToLine(cell.row(), ItemCode); });
    // The rate history lies over the lower right part of the line grid and stays hidden until the
    // Rate box gets the focus. It takes no focus itself: a click on it would otherwise take the
    // focus from Rate, and losing that hides the grid.
    DataGrid2 = &addGrid({3720, 2880, 7800, 2280});
    DataGrid2->setFocusPolicy(Qt::NoFocus);
    DataGrid2->hide();
}

/// Empties all but the number and the date, and forgets the challan that was on the screen.
void FRMCHLN::ClearChallanFields() {
    // kBoxes also holds the line boxes, the party's name and the totals, so these are emptied too.
    for (const BoxLayout& layout : kBoxes)
        box(layout.box).setText({});
    m_lines.reset();
    m_recalled.reset();
    DataGrid1->hide();
}

void FRMCHLN::DTLCLR() {
    clearBoxes(kLineBoxes);
}

// Covers only what the header tables and the date box hold. The party's name, the lines and the
// totals have to be shown separately.
void FRMCHLN::ShowChallanHeader(const Challan& challan) {
    MaskEdBox1->setDate(challan.date);
    for (const auto& [number, text] : kTextBoxes)
        box(number).setText(challan.*text);
    for (const auto& [number, figure] : kNumberBoxes)
        box(number).setNumber(challan.*figure);
}

/// The challan on the screen, with the lines that have been stored.
Challan FRMCHLN::PutChallanHeader() const {
    // A line still being typed is not included until storeLine has put it into m_lines. The texts
    // are taken as typed; trimming happens on the way into the books.
    Challan challan{.date = MaskEdBox1->date(), .lines = m_lines.lines()};
    for (const auto& [number, text] : kTextBoxes)
        challan.*text = box(number).text();
    for (const auto& [number, figure] : kNumberBoxes)
        challan.*figure = box(number).number();
    return challan;
}

/// Shows the line under the cursor, or empty boxes past the last one.
void FRMCHLN::ShowChallanLine() {
    // Having no current line is a normal state: the empty boxes are then ready for a new line.
    const Line* line = m_lines.current();
    if (!line)
        return DTLCLR();

    box(ItemCode).setText(line->itemCode);
    box(ItemName).setText(line->itemName);
    box(Detail).setText(line->detail);
    box(Unit).setText(line->unit);
    box(Quantity).setNumber(line->quantity);
    box(Rate).setNumber(line->rate);
    box(Amount).setNumber(line->amount());
}

// The amount is not read back from its box, because Line works it out from quantity and rate. The
// name is read, since the free item may carry a typed one.
Line FRMCHLN::PutChallanLine() const {
    return {.itemCode = box(ItemCode).trimmed(),
            .itemName = box(ItemName).trimmed(),
            .detail = box(Detail).trimmed(),
            .unit = box(Unit).trimmed(),
            .quantity = box(Quantity).number(),
            .rate = box(Rate).number()};
}

// Items of 1000 with charges of 50 and a discount of 30 show a net of 1020. A change in the line
// boxes has no effect here before the line is stored.
void FRMCHLN::showTotals() {
    const Totals totals = totalsOf(PutChallanHeader());
    box(ItemAmount).setNumber(totals.items);
    box(ItemQuantity).setNumber(totals.quantity);
    box(NetAmount).setNumber(totals.net);
}

// Has to be called again after the lines or the cursor change, as goToLine does.
void FRMCHLN::GRID_SIZE() {
    app::showLines(*DataGrid1, m_lines, kColumns);
}

} // namespace challans
