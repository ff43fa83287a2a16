/*
 * Drives the entry of a challan from the keyboard. boxKeyDown tries a pick list first, then Enter,
 * then the arrows and the keys that lead elsewhere; Enter goes through enterPressed to the method
 * that accepts the box. A refused entry number, challan number, item or unit keeps the focus from
 * moving on. The line boxes are only a draft: Enter in Amount stores them into m_lines, and the
 * grid and the totals are drawn from there.
 */
#include "challans/challan_window.h"

#include "app/codes.h"
#include "app/lookup_window.h"
#include "app/voucher_grids.h"
#include "app/wiring.h"
#include "challans/challan_lookups.h"
#include "masters/lookups.h"
#include "masters/master_window.h"
#include "platform/values/text.h"

namespace challans {
namespace {

using app::EntryMode;
using app::gConn;
using enum FRMCHLN::Box;

/// Enter asks for a list only in an empty box.
const struct {
    FRMCHLN::Box box;
    Qt::Key key;
    const app::Lookup* lookup;
} kLookupKeys[] = {
    {EntryNo, Qt::Key_Return, &lookup::kChallansByParty},
    {EntryNo, Qt::Key_F1, &lookup::kChallansByChallanNo},
    {EntryNo, Qt::Key_F2, &lookup::kChallansByOrderNo},
    {Party, Qt::Key_Return, &lookup::kParties},
    {Type, Qt::Key_Return, &lookup::kTypes},
    {ItemCode, Qt::Key_Return, &lookup::kItems},
    {Detail, Qt::Key_F1, &lookup::kDescriptions},
};

const char* promptOf(int box, bool isEmpty) {
    switch (box) {
    case Party: return isEmpty ? "Press Enter To Select Party" : "Press Enter To Proceed";
    case ItemCode: return "Press Enter To Select Item / Press Pgdn For Narration";
    case Detail: return "Type Extra Description For Selected Item";
    case ChallanNo: return "Enter Challan No";
    case Remarks: return "Type Remarks If Any";
    default: return "";
    }
}

} // namespace

void FRMCHLN::boxGotFocus(int entered) {
    app::ShowStatus(promptOf(entered, box(entered).isEmpty()));
    const Line line = PutChallanLine();
    if (entered == Rate)
        app::showRateHistory(*DataGrid2, rateHistory(gConn, box(Party).trimmed(), line.itemCode, line.unit));
    else if (entered == Amount)
        box(Amount).setNumber(line.amount());
}

// Discount and charges enter the net directly, so leaving either redraws the totals. The percent
// is not listed, because it only fills the Discount box.
void FRMCHLN::boxLostFocus(int left) {
    if (left == Rate)
        DataGrid2->hide();
    else if (left == Discount || left == Charges)
        showTotals();
}

bool FRMCHLN::boxKeyDown(int number, int key) {
    const auto pressedIn = static_cast<Box>(number);
    // Without stored lines there is nothing to step through, and the arrows are then reported as
    // not handled.
    const bool steps = (pressedIn == ItemCode || pressedIn == Unit) && m_lines.count() > 0;
    if (const std::optional<app::Lookup> list = lookupFor(pressedIn, key))
        app::openLookup(*list);
    else if (key == Qt::Key_Return)
        enterPressed(pressedIn);
    else if (steps && (key == Qt::Key_Down || key == Qt::Key_Up))
        goToLine(m_lines.position() + (key == Qt::Key_Down ? 1 : -1), pressedIn);
    else if (pressedIn == ItemCode && key == Qt::Key_PageDown)
        box(Remarks).setFocus();
    else if (pressedIn == Party && key == Qt::Key_Insert)
        masters::openMasterFrom(app::WindowId::AccountMaster, box(Party));
    else if (pressedIn == ItemCode && key == Qt::Key_Insert)
        masters::openMasterFrom(app::WindowId::ItemMaster, box(ItemCode));
    else
        return false;
    return true;
}

// Enter in a filled box accepts its content and so yields no list, while the function keys open
// theirs whatever the box holds.
std::optional<app::Lookup> FRMCHLN::lookupFor(Box asking, int key) const {
    if (key == Qt::Key_Return && !box(asking).isEmpty())
        return {};
    // The units depend on the item in the line, so this list is built on request and cannot stand
    // in kLookupKeys.
    if (asking == Unit && (key == Qt::Key_Return || key == Qt::Key_F1))
        return lookup::unitsOf(box(ItemCode).trimmed());
    for (const auto& entry : kLookupKeys) {
        if (entry.box == asking && entry.key == key)
            return *entry.lookup;
    }
    return {};
}

void FRMCHLN::enterPressed(Box entered) {
    switch (entered) {
    case EntryNo: return acceptNumber();
    case Party: return acceptParty();
    case Type: NextChallanNoForType(); return moveOn();
    case ChallanNo: return acceptChallanNo();
    case ItemCode: return acceptItem();
    case Unit: return acceptUnit();
    case Quantity: fillIfEmpty(Quantity, 1); return moveOn();
    case Rate: fillIfEmpty(Rate, 0); return moveOn();
    case Amount: return storeLine();
    // Overwrites a discount typed earlier. Stored lines worth 1000 at 5 percent put 50 into the
    // Discount box.
    case DiscountPercent: box(Discount).setNumber(proposedDiscount(PutChallanHeader())); return moveOn();
    case Destination: return app::isEditing(CHTRNMODE) ? offerSave() : moveOn();
    default: return moveOn();
    }
}

// The head

void FRMCHLN::acceptNumber() {
    // A new challan needs a number that no other has; in the other modes the number says which
    // challan to load.
    if (CHTRNMODE == EntryMode::Add) {
        if (accepts([this] { checkNumberIsFree(gConn, box(EntryNo).number()); }))
            moveOn();
        return;
    }
    LoadChallan();
    // When deleting, the focus does not move on to the other boxes.
    if (CHTRNMODE == EntryMode::Delete)
        return box(EntryNo).selectAll();
    GRID_SIZE();
    moveOn();
}

/// An unknown party holds up the save, but not the typing.
void FRMCHLN::acceptParty() {
    if (showPartyName())
        app::gLastAccCode = box(Party).text();
    else
        forms::showMessage(app::message::PartyNotFound, app::title::Message);
    moveOn();
}

// Only a new challan gets a proposal. An existing one keeps its number when Enter passes through
// Type.
void FRMCHLN::NextChallanNoForType() {
    if (CHTRNMODE == EntryMode::Add)
        box(ChallanNo).setNumber(nextChallanNo(gConn, box(Type).text()));
}

void FRMCHLN::acceptChallanNo() {
    if (box(ChallanNo).isEmpty())
        return forms::showMessage("Can Not Accept Blank");
    // While editing, the challan's own row in the books must not count as a duplicate. A new
    // challan has no row yet, so whoever holds the number blocks it.
    const auto own = CHTRNMODE == EntryMode::Edit ? std::optional(box(EntryNo).number()) : std::nullopt;
    if (!app::isEditing(CHTRNMODE) || accepts([&] { checkChallanNoIsFree(gConn, PutChallanHeader(), own); }))
        moveOn();
}

// The lines

void FRMCHLN::acceptItem() {
    const std::optional<masters::Item> item = masters::LookupItem(gConn, box(ItemCode).text());
    // The item needs at least one unit, because the first one is put into the Unit box below.
    if (!item || item->units.empty() || !masters::LookupDept(gConn, item->category))
        return forms::showMessage("item does not exist", app::title::Message);

    app::gLastItemCode = box(ItemCode).text();
    const bool isFreeItem = values::sameText(item->code, app::kFreeItem);
    if (isFreeItem)
        box(ItemName).setEnabled(true);
    // The free item keeps a name that was typed for it and takes the master's name only into an
    // empty box. Other items get the master's name each time.
    if (!isFreeItem || box(ItemName).isEmpty())
        box(ItemName).setText(item->name);
    box(Unit).setText(item->units.front().unit);
    box(Detail).setFocus();
}

void FRMCHLN::acceptUnit() {
    const std::optional<masters::Item> item = masters::LookupItem(gConn, box(ItemCode).text());
    const masters::ItemUnit* unit = item ? item->findUnit(box(Unit).trimmed()) : nullptr;
    if (!unit)
        return forms::showMessage("Unit Not Found", app::title::Message);
    // Only a rate of zero is filled from the item's unit, so a rate agreed with the party survives
    // another Enter in Unit.
    if (box(Rate).number() == 0)
        box(Rate).setNumber(unit->saleRate);
    moveOn();
}

void FRMCHLN::fillIfEmpty(Box figure, double number) {
    if (box(figure).isEmpty())
        box(figure).setNumber(number);
}

void FRMCHLN::storeLine() {
    if (!app::isEditing(CHTRNMODE))
        return;
    // The line must be stored before the totals are drawn, since they count only what m_lines
    // holds.
    m_lines.store(PutChallanLine());
    showTotals();
    goToLine(m_lines.position(), ItemCode);
}

void FRMCHLN::goToLine(int position, Box focus) {
    // The cursor moves first, because the line boxes are filled from the line it then stands on.
    m_lines.moveTo(position);
    GRID_SIZE();
    ShowChallanLine();
    box(focus).setFocus();
    box(focus).selectAll();
}

} // namespace challans
