#include "sales/invoice_window.h"

#include "app/codes.h"
#include "platform/values/clock.h"
#include "platform/values/number.h"
#include "platform/values/text.h"

namespace sales {
namespace {

using values::sameText;

bool isFreeItem(const QString& code) {
    return sameText(code, app::kFreeItem);
}

/// The item, if it exists and has a unit to be sold in.
std::optional<masters::Item> saleableItem(const QString& code) {
    std::optional<masters::Item> item = masters::LookupItem(app::gConn, code);
    return item && !item->units.empty() ? item : std::nullopt;
}

/// With three decimals, or with all that it has: storing the line again must not change it.
QString quantityText(double quantity) {
    constexpr int kDecimals = 3;
    return values::roundHalfEven(quantity, kDecimals) == quantity ? values::fixedNumber(quantity, kDecimals)
                                                                  : values::plainNumber(quantity);
}

} // namespace

InvoiceLine GSTSAPU::typedLine() const {
    return {.itemCode = box(ItemCode).trimmed(),
            .unit = box(Unit).text(),
            .quantity = box(Quantity).number(),
            .rate = box(Rate).number(),
            .discount = box(Discount).number(),
            .taxRates = {box(CgstRate).number(), box(SgstRate).number(), box(IgstRate).number()},
            .taxes = {box(Cgst).number(), box(Sgst).number(), box(Igst).number()},
            .amount = box(Amount).number(),
            .detail = box(Detail).trimmed(),
            .itemName = box(ItemName).trimmed(),
            .enteredOn = invoiceDate->date(),
            .enteredAt = values::thisMinute(),
            .orderNo = box(OrderNo).number()};
}

/// Shows the line under the cursor, or empty boxes for a new one.
void GSTSAPU::ShowItemLine() {
    ClearItemLine();
    const InvoiceLine* line = SLITMRS.current();
    if (!line)
        return;
    m_itemCode = line->itemCode;
    box(ItemCode).setText(line->itemCode);
    box(ItemName).setText(line->itemName);
    box(Detail).setText(line->detail);
    box(Unit).setText(line->unit);
    box(Quantity).setText(quantityText(line->quantity));
    box(Rate).setNumber(line->rate);
    box(Discount).setNumber(line->discount);
    showTaxRates(line->taxRates);
    showAmounts(*line);
    taxableValue->setText(values::plainNumber(line->assessableAmount()));
    if (box(ItemCode).hasFocus())
        box(ItemCode).selectAll();
}

void GSTSAPU::showTaxRates(const Gst& rates) {
    box(CgstRate).setNumber(rates.central);
    box(SgstRate).setNumber(rates.state);
    box(IgstRate).setNumber(rates.integrated);
}

void GSTSAPU::showAmounts(const InvoiceLine& line) {
    taxableValue->setText(values::amountText(line.taxableValue()));
    box(Cgst).setNumber(line.taxes.central);
    box(Sgst).setNumber(line.taxes.state);
    box(Igst).setNumber(line.taxes.integrated);
    box(Amount).setNumber(line.amount);
    m_reckoned = typedLine();
}

void GSTSAPU::CalcLineAmounts() {
    showAmounts(withAmount(typedLine()));
}

void GSTSAPU::refreshAmounts() {
    if (const std::optional<InvoiceLine> line = broughtUpToDate(typedLine(), m_reckoned))
        showAmounts(*line);
}

void GSTSAPU::acceptItem() {
    const std::optional<masters::Item> item = saleableItem(box(ItemCode).text());
    if (!item) {
        forms::showMessage("Check Item Code");
        box(ItemCode).setFocus();
        return box(ItemCode).selectAll();
    }
    showItem(*item);
    if (!item->taxRate)
        forms::showMessage("SPECIFY RATE OF TAX IN ITEM");
    CheckItemUnit();
    refreshAmounts();
    box(Detail).setFocus();
}

void GSTSAPU::showItem(const masters::Item& item) {
    const bool sameItem = sameText(std::exchange(m_itemCode, item.code), item.code);
    const bool free = isFreeItem(item.code);
    box(ItemCode).setText(item.code);
    box(ItemName).setEnabled(free);
    if (!free || !sameItem)
        box(ItemName).setText(free ? QString() : item.name);
    // A line sold by the box must not fall back to the main unit, at the box's rate, when it is passed again.
    if (!sameItem || !item.findUnit(box(Unit).text()))
        box(Unit).setText(item.units.front().unit);
    if (item.taxRate || !sameItem)
        showTaxRates(ratesFor(item.taxRate.value_or(0), isTaxedWithinState()));
}

/// Takes an item whose code was typed and left without Enter, unless there is something to say about it.
void GSTSAPU::followItem() {
    if (sameText(box(ItemCode).trimmed(), m_itemCode))
        return;
    if (const auto item = saleableItem(box(ItemCode).text()); item && item->taxRate) {
        showItem(*item);
        proposeRate(item->units.front());
    }
}

/// A saved line has no name of its own, so the name typed for the free item is proposed as its detail.
void GSTSAPU::keepFreeItemName() {
    if (box(Detail).isEmpty())
        box(Detail).setText(box(ItemName).trimmed());
}

void GSTSAPU::acceptUnit() {
    if (isFreeItem(box(ItemCode).trimmed()))
        return box(Quantity).setFocus();
    CheckItemUnit();
    if (UnitFound)
        return moveOn();
    forms::showMessage("Check unit for this item");
    box(Unit).selectAll();
}

void GSTSAPU::CheckItemUnit() {
    const std::optional<masters::Item> item = masters::LookupItem(app::gConn, box(ItemCode).text());
    const masters::ItemUnit* unit = item ? item->findUnit(box(Unit).text()) : nullptr;
    UnitFound = unit != nullptr;
    if (unit)
        proposeRate(*unit);
    else
        forms::showMessage("Check Unit For This Item in Item Master");
}

/// What the operator has typed stays; what was proposed for another item or unit gives way.
void GSTSAPU::proposeRate(const masters::ItemUnit& unit) {
    const auto propose = [](forms::TextBox& figure, double& proposed, double standard) {
        if (figure.number() != 0 && figure.number() != proposed)
            return;
        if (standard > 0)
            figure.setNumber(standard);
        else if (figure.number() != 0)
            figure.setText({});
        proposed = figure.number();
    };
    propose(box(Rate), m_proposed.saleRate, unit.saleRate);
    propose(box(Discount), m_proposed.discount, unit.discount);
}

void GSTSAPU::storeLine() {
    if (box(ItemCode).isEmpty() || box(Unit).isEmpty())
        return box(ItemCode).setFocus();
    if (!sameText(box(ItemCode).trimmed(), m_itemCode))
        return acceptItem();
    const InvoiceLine line = typedLine();
    if (const auto item = saleableItem(line.itemCode);
        item && !isFreeItem(item->code) && !item->findUnit(line.unit)) {
        forms::showMessage("Check unit for this item");
        return box(Unit).setFocus();
    }

    // The totals are tried first, so that a line too large for them is not stored.
    app::LineCursor<InvoiceLine> stored = SLITMRS;
    stored.store(line);
    totalsOf(stored.lines());
    SLITMRS = std::move(stored);

    app::gLastItemCode = line.itemCode;
    showLinesAndTotals();
    ShowItemLine();
    box(ItemCode).setFocus();
}

void GSTSAPU::deleteLine() {
    if (!hasInvoiceInHand() || box(ItemCode).isEmpty())
        return;
    if (SLITMRS.current() && sameText(SLITMRS.current()->itemCode, box(ItemCode).trimmed()))
        SLITMRS.remove();
    ShowItemLine();
    showLinesAndTotals();
}

void GSTSAPU::goToLine(int position) {
    if (SLITMRS.count() == 0)
        return;
    SLITMRS.moveTo(position);
    DataGrid1->setCurrentRow(SLITMRS.position());
    ShowItemLine();
}

void GSTSAPU::showLinesAndTotals() {
    FormatItemGrid();
    showTotals(totalsOf(SLITMRS.lines()));
}

GSTSAPU::Buyer GSTSAPU::buyer() const {
    return {m_partyCode, masters::isWithinState(values::leadingNumber(app::gCompStateCd), PartyStateNo)};
}

bool GSTSAPU::isTaxedWithinState() const {
    return m_taxedFor.code.isEmpty() ? buyer().withinState : m_taxedFor.withinState;
}

/// Moves the tax of the lines entered so far, and of the line in hand, under the heads that the party pays.
void GSTSAPU::splitTaxesForParty() {
    m_taxedFor = buyer();
    const int position = SLITMRS.position();
    InvoiceLines lines = SLITMRS.lines();
    for (InvoiceLine& line : lines)
        line = withSplit(line, m_taxedFor.withinState);
    SLITMRS.reset(std::move(lines));
    SLITMRS.moveTo(position);
    if (SLITMRS.count() > 0)
        showLinesAndTotals();

    if (!m_itemCode.isEmpty()) {
        showTaxRates(withSplit(typedLine(), m_taxedFor.withinState).taxRates);
        refreshAmounts();
    }
}

} // namespace sales
