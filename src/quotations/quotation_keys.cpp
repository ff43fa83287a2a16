/*
 * Carries the operator through a quotation by keyboard: a key pressed in a box first looks for a
 * list to open, then runs the step that Enter means there, and last tries the other keys. The
 * party comes before the items, because its state decides how an item's tax is split. A line is
 * built in the boxes, priced from them, and joins the lines that the totals count only when Enter
 * is pressed in Amount. The pricing last worked out is remembered, so that a typed lump sum stays
 * while the figures behind it do.
 */
#include "quotations/quotation_window.h"

#include "app/codes.h"
#include "app/lookup_window.h"
#include "app/voucher_grids.h"
#include "app/wiring.h"
#include "masters/master_window.h"
#include "platform/values/number.h"
#include "platform/values/text.h"
#include "quotations/quotation_lookups.h"

namespace quotations {
namespace {

using app::EntryMode;
using app::gConn;
using enum FRMQUOT::Box;

/// Enter asks for a list only in an empty box.
const struct {
    FRMQUOT::Box box;
    Qt::Key key;
    const app::Lookup* lookup;
} kLookupKeys[] = {
    {VoucherNo, Qt::Key_Return, &lookup::kQuotationsByParty},
    {VoucherNo, Qt::Key_F1, &lookup::kQuotationsByArea},
    {VoucherNo, Qt::Key_F2, &lookup::kQuotationsByCity},
    {VoucherNo, Qt::Key_F4, &lookup::kQuotationsByAmount},
    {Party, Qt::Key_Return, &lookup::kParties},
    {Party, Qt::Key_F1, &lookup::kAccountsByName},
    {Party, Qt::Key_F2, &lookup::kAccountsByArea},
    {Attention, Qt::Key_F1, &lookup::kAttentions},
    {Subject, Qt::Key_F1, &lookup::kSubjects},
    {ItemCode, Qt::Key_Return, &lookup::kItems},
    {ItemName, Qt::Key_Return, &lookup::kItemNames},
    {ItemName, Qt::Key_F1, &lookup::kFreeItemNames},
    {Detail, Qt::Key_F1, &lookup::kDetails},
};

const char* promptOf(int box) {
    switch (box) {
    case Subject: return "Type Subject For Quotation";
    case Party: return "Press Enter To Select Party";
    case ItemCode: return "Press Enter To Select Item Or Ctrl + I To Add New Item";
    case Detail: return "Type Item Description";
    default: return "";
    }
}

} // namespace

void FRMQUOT::boxGotFocus(int entered) {
    app::ShowStatus(promptOf(entered));
    DataGrid2->hide();
    // Tab and the mouse pass by the Enter that would have worked the amounts out.
    if (entered == Amount && PutQuotationLine().pricing != m_priced) {
        CalcQuotationLine();
        box(Amount).selectAll();
    }
}

void FRMQUOT::boxLostFocus(int left) {
    // The rate history stays open when the focus has gone from Rate into the history itself.
    if (left == Rate && !DataGrid2->hasFocus())
        DataGrid2->hide();
    if (left == Party && !box(Party).isEmpty())
        app::gLastAccCode = box(Party).text();
}

bool FRMQUOT::boxKeyDown(int number, int key) {
    const auto pressedIn = static_cast<Box>(number);
    // Lists are tried before Enter's own step: lookupFor() gives none for Enter in a filled box,
    // which then goes on to enterPressed().
    if (const std::optional<app::Lookup> list = lookupFor(pressedIn, key))
        app::openLookup(*list);
    else if (key == Qt::Key_Return)
        enterPressed(pressedIn);
    else if (key == Qt::Key_PageDown)
        box(Validity).setFocus();
    else if (pressedIn == ItemCode && key == Qt::Key_Down)
        goToLine(m_lines.position() + 1);
    else if (pressedIn == ItemCode && key == Qt::Key_Up && m_lines.count() > 0)
        goToLine(m_lines.position() - 1);
    else if (pressedIn == Rate && key == Qt::Key_F4)
        app::showRateHistory(*DataGrid2, earlierSales(gConn, box(Party).trimmed(), box(ItemCode).trimmed()));
    else if (pressedIn == Party && key == Qt::Key_Insert)
        masters::openMasterFrom(app::WindowId::AccountMaster, box(Party));
    else
        return false;
    return true;
}

// Gives nothing where the key opens no list in that box. Units and details are asked for by item
// code, so their lists are made on the spot and cannot stand in the table of fixed ones.
std::optional<app::Lookup> FRMQUOT::lookupFor(Box asking, int key) const {
    if (key == Qt::Key_Return && !box(asking).isEmpty())
        return {};
    if (asking == Unit && key == Qt::Key_Return)
        return lookup::unitsOf(box(ItemCode).trimmed());
    if (asking == Detail && key == Qt::Key_F2)
        return lookup::detailsOf(box(ItemCode).trimmed());
    for (const auto& entry : kLookupKeys) {
        if (entry.box == asking && entry.key == key)
            return *entry.lookup;
    }
    return {};
}

void FRMQUOT::enterPressed(Box entered) {
    switch (entered) {
    case VoucherNo: return acceptNumber();
    case Party: return acceptParty();
    case ItemCode: return acceptItem();
    case ItemName: return acceptItemName();
    case Unit: return LookupItemRate();
    case Quantity:
    case Rate:
    case Discount: return acceptFigure(entered);
    case CgstRate:
    case SgstRate:
    case IgstRate: CalcQuotationLine(); return moveOn();
    case Amount: return storeLine();
    case SubjectTo: return app::isEditing(QTTRNMODE) ? offerSave() : cmdAdd->setFocus();
    default: return moveOn();
    }
}

// The head

void FRMQUOT::acceptNumber() {
    const auto isFree = [this] { checkNumberIsFree(gConn, box(VoucherNo).number()); };
    // A new quotation needs a number not yet taken, while in the other modes the number names the
    // quotation to load. Where either fails, the focus stays in the box.
    if (QTTRNMODE == EntryMode::Add ? accepts(isFree) : LoadQuotation())
        moveOn();
}

void FRMQUOT::acceptParty() {
    const std::optional<masters::Party> party = CheckQuotationParty();
    if (!party)
        return;

    // Going through a saved quotation again must not lose whom it was addressed to.
    const bool addressed =
        m_recalled && values::sameText(m_recalled->party, party->code) && !box(Attention).isEmpty();
    // With another party, or none recalled, the person found replaces whatever Attention holds.
    if (const QString person = app::emptyIfDot(party->person); !person.isEmpty() && !addressed)
        box(Attention).setText(person);
    ProposeQuotationRefNo();
    moveOn();
}

// Besides returning the party it sets RecordFound, PartyStateCode and the name shown, and clears
// them where no party is found. acceptItem() splits tax by PartyStateCode, so the rates of lines
// already stored do not follow a later change of party.
std::optional<masters::Party> FRMQUOT::CheckQuotationParty() {
    const std::optional<masters::Party> party = masters::LookupParty(gConn, box(Party).text());
    RecordFound = party.has_value();
    PartyStateCode = party ? party->stateCode.value_or(0) : 0;
    box(PartyName).setText(party ? party->name : "");
    if (!party)
        forms::showMessage(app::message::PartyNotFound, app::title::Message);
    return party;
}

void FRMQUOT::ProposeQuotationRefNo() {
    // A recalled quotation keeps the reference it was saved with.
    if (QTTRNMODE == EntryMode::Add)
        box(RefNo).setText(nextRefNo(gConn));
}

// The lines

void FRMQUOT::acceptItem() {
    app::gLastItemCode = box(ItemCode).text();
    const bool isFreeItem = values::sameText(box(ItemCode).trimmed(), app::kFreeItem);
    // Only the free item takes a name from the operator; a real item's name comes from its master
    // record.
    box(ItemName).setEnabled(isFreeItem);
    if (isFreeItem)
        return box(ItemName).setFocus();

    const std::optional<masters::Item> item = masters::LookupItem(gConn, box(ItemCode).text());
    // An item without units is turned away too, since the first unit is read below.
    if (!item || item->units.empty())
        return forms::showMessage("Check Item Code");

    box(ItemName).setText(item->name);
    offerUnit(item->units.front());
    if (item->taxRate) {
        const auto [cgst, sgst, igst] =
            masters::splitTax(*item->taxRate, values::leadingNumber(app::gCompStateCd), PartyStateCode);
        showTaxRates({cgst, sgst, igst});
    } else {
        // The message does not stop the entry: the rates stay as the boxes show them, for the
        // operator to fill in.
        forms::showMessage("SPECIFY RATE OF TAX IN ITEM");
    }
    box(Detail).setFocus();
}

/// The free item borrows the unit and rate of a real item whose name it is given.
void FRMQUOT::acceptItemName() {
    if (const std::optional<masters::Item> item = itemNamed(gConn, box(ItemName).text()))
        offerUnit(item->units.front());
    moveOn();
}

// Replaces the unit, but gives a rate only where there is none: a typed 95 stays when the unit's
// own rate is 100.
void FRMQUOT::offerUnit(const masters::ItemUnit& unit) {
    box(Unit).setText(unit.unit);
    if (box(Rate).number() == 0)
        box(Rate).setNumber(unit.saleRate);
}

void FRMQUOT::LookupItemRate() {
    const std::optional<masters::Item> item = masters::LookupItem(gConn, box(ItemCode).text());
    // Null where the item or the unit is unknown, and then neither rate nor discount is offered.
    if (const masters::ItemUnit* unit = item ? item->findUnit(box(Unit).trimmed()) : nullptr) {
        if (unit->saleRate > 0 && box(Rate).number() == 0)
            box(Rate).setNumber(unit->saleRate);
        if (unit->discount > 0 && box(Discount).number() == 0)
            box(Discount).setNumber(unit->discount);
        RecordFound = true;
    }
    if (RecordFound)
        box(Quantity).setFocus();
}

void FRMQUOT::acceptFigure(Box figure) {
    box(figure).setNumber(box(figure).number());
    CalcQuotationLine();
    // Discount jumps past the tax rates, which came with the item, straight to Amount. The line is
    // already priced by then, so boxGotFocus() finds nothing changed and does not price it again.
    figure == Discount ? box(Amount).setFocus() : moveOn();
}

// Overwrites a typed Amount, so it runs only on Enter in a figure or when the pricing has changed.
// With 10 at 50, 10% off and two taxes of 9%, it shows 450 taxable, 40.50 for each tax and 531 in
// all.
void FRMQUOT::CalcQuotationLine() {
    m_priced = PutQuotationLine().pricing;
    showAmounts(amountsOf(m_priced));
}

void FRMQUOT::storeLine() {
    if (!app::isEditing(QTTRNMODE))
        return;
    // The amounts are taken from the boxes without pricing them again, which lets a lump sum into
    // the line.
    m_lines.store(PutQuotationLine());
    showTotals();
    goToLine(m_lines.position());
}

// Moves the cursor first, as both the grid and the boxes are filled from it. Whatever stands in
// the line's boxes without having been stored is overwritten.
void FRMQUOT::goToLine(int position) {
    m_lines.moveTo(position);
    if (m_lines.count() > 0)
        SizeQuotationGrid();
    ShowQuotationLine();
    box(ItemCode).setFocus();
    box(ItemCode).selectAll();
}

} // namespace quotations
