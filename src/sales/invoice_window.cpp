/*
 * Takes the sales window from one entry mode to the next and carries a whole invoice between its
 * boxes and the store. The mode buttons go through begin(), which clears the window, locks or
 * unlocks the boxes and sets the buttons to suit the mode. A save gathers head and lines with
 * typedInvoice() and hands them to saveInvoice(), while RecallEntry() goes the other way.
 * SLTRNMODE and m_recalledNo are the shared state: together they tell whether there is an invoice
 * to save, and whether it is new or replaces a saved one.
 */
#include "sales/invoice_window.h"

#include "app/saved_dialog.h"
#include "platform/values/clock.h"
#include "platform/values/number.h"
#include "printing/print_request.h"

namespace sales {
namespace {

using app::EntryMode;

constexpr auto kCaption = "GST Sales Entry";
constexpr auto kIdlePrompt = "Press Add Button For New Entry";

/// The boxes that hold a text of the invoice as it stands.
constexpr std::pair<GSTSAPU::Box, QString Invoice::*> kTexts[] = {
    {GSTSAPU::Party, &Invoice::party},         {GSTSAPU::Consignee, &Invoice::consignee},
    {GSTSAPU::BillType, &Invoice::billType},   {GSTSAPU::BillNo, &Invoice::billNo},
    {GSTSAPU::OrderNo, &Invoice::orderNo},     {GSTSAPU::Narration, &Invoice::narration},
    {GSTSAPU::Transport, &Invoice::transport}, {GSTSAPU::Destination, &Invoice::destination},
    {GSTSAPU::LrNo, &Invoice::lrNo},           {GSTSAPU::Parcels, &Invoice::parcels}};
// Both tables serve both directions, typedInvoice() to read and ShowSaleHeader() to show, so one
// new pair covers a new plain field.
constexpr std::pair<GSTSAPU::Box, double Invoice::*> kNumbers[] = {
    {GSTSAPU::VoucherNo, &Invoice::number},
    {GSTSAPU::ChallanNo, &Invoice::challanNo},
    {GSTSAPU::CreditDays, &Invoice::creditDays}};

QString captionIn(EntryMode mode) {
    switch (mode) {
    case EntryMode::Add: return QString(kCaption) + " ADD MODE";
    case EntryMode::Edit: return QString(kCaption) + " Modify MODE";
    case EntryMode::Delete: return QString(kCaption) + " Delete MODE";
    default: return kCaption;
    }
}

QString savedMessage(const QString& number, const QString& partyName, const Totals& totals) {
    QStringList advice;
    if (needsEwayBill(totals))
        advice << "Amount Is Above Rs. 50000. Pl. Generate E-Way Bill"
               << "";
    advice << "Press Print Btn To Print Invoice"
           << "Press New Entry Btn To Enter New Bill Entry";
    return app::savedMessage(QString(50, ' ') + "Sale Entry Saved", number, partyName, totals.billAmount,
                             advice);
}

} // namespace

GSTSAPU::GSTSAPU()
    : EntryWindow({.caption = kCaption, .size = {11760, 7185}, .video = "sales", .prints = true}) {
    layOut();

    invoiceDate->onEnter = [this] {
        if (acceptsDate(invoiceDate->date()))
            moveOn();
    };
    onFocus(*invoiceDate, [] { app::ShowStatus("Press Enter To Proceed"); });

    // The marked row is always the line in the boxes, so a click on another row goes to that line.
    DataGrid1->setFocusPolicy(Qt::NoFocus);
    connect(DataGrid1, &forms::Grid::clicked, this, [this](const QModelIndex& cell) {
        forms::guarded([this, row = cell.row()] {
            // The focus moves first, so that the box being left is brought up to date while its
            // own line is still in hand.
            box(ItemCode).setFocus();
            goToLine(row);
        });
    });
    // Enter and Escape both lead back from the earlier rates to the Rate box; other keys are left
    // to the grid.
    onKey(*DataGrid2, [this](int key) {
        if (key != Qt::Key_Return && key != Qt::Key_Escape)
            return false;
        box(Rate).setFocus();
        return true;
    });
}

void GSTSAPU::Form_Load() {
    begin(EntryMode::None);
    app::ShowStatus(kIdlePrompt);
}

bool GSTSAPU::Form_KeyDown(int key) {
    // Escape in the rates grid has its own handler and must not close the window as well.
    if (key != Qt::Key_Escape || DataGrid2->hasFocus())
        return false;
    if (app::isEditing(SLTRNMODE))
        askToClose();
    else
        unload();
    return true;
}

// The mode is set first because hasInvoiceInHand() reads it. Only Add proposes today's date; the
// other modes start with null dates. Delete, Print and None keep the boxes locked, since they
// never have an invoice to save.
void GSTSAPU::begin(EntryMode mode) {
    SLTRNMODE = mode;
    setCaption(captionIn(mode));
    ClearEntry();
    const QDate proposed = mode == EntryMode::Add ? values::today() : QDate();
    invoiceDate->setDate(proposed);
    lrDate->setDate(proposed);
    lockBoxes(!hasInvoiceInHand());
    SetButtons(!app::isEditing(mode));
}

// In Edit the mode alone is not enough: until RecallEntry() has set m_recalledNo there is nothing
// to save, and CMDSAVE_Click() sends the user back to the voucher number.
bool GSTSAPU::hasInvoiceInHand() const {
    return SLTRNMODE == EntryMode::Add || (SLTRNMODE == EntryMode::Edit && m_recalledNo);
}

void GSTSAPU::cmdAdd_Click() {
    if (values::leadingNumber(app::gCompStateCd) == 0)
        return forms::showMessage("Company Details Not Filled Pl. Check", app::title::Message);
    // Fetched before begin(), so that an error thrown by the query leaves the mode and the boxes
    // as they were.
    const double number = nextVoucherNo(app::gConn);
    begin(EntryMode::Add);
    box(VoucherNo).setNumber(number);
    box(ChallanNo).setNumber(number);
    invoiceDate->setFocus();
}

void GSTSAPU::cmdEdit_Click() {
    begin(EntryMode::Edit);
    box(VoucherNo).setFocus();
}

void GSTSAPU::cmdDelete_Click() {
    begin(EntryMode::Delete);
    box(VoucherNo).setText({});
    box(VoucherNo).setFocus();
}

void GSTSAPU::cmdcancel_Click() {
    begin(EntryMode::None);
    box(VoucherNo).setText({});
    cmdAdd->setFocus();
    app::ShowStatus(kIdlePrompt);
}

void GSTSAPU::cmdprint_Click() {
    print({});
}

// An empty number comes from the Print button, which names no invoice. The mode stays Print until
// the dialog's onClose sets it back to None.
void GSTSAPU::print(const QString& number) {
    begin(EntryMode::Print);
    printing::openPrintDialog(
        {.kind = printing::kind::Invoice, .number = number, .opener = this, .onClose = [this] {
             SLTRNMODE = EntryMode::None;
         }});
}

void GSTSAPU::CMDSAVE_Click() {
    if (!hasInvoiceInHand()) {
        forms::showMessage(app::message::InvalidEntry, app::title::Check);
        return box(VoucherNo).setFocus();
    }
    if (leavesLineUnstored() &&
        !forms::confirm("The Line Being Entered Is Not Stored. Save Without It", app::title::Question))
        return box(Amount).setFocus();

    // Must precede typedInvoice(), which copies the lines: their taxes have to be split for the
    // party now in the box.
    followParty();
    const Invoice invoice = typedInvoice();
    // After a refusal the mode and the boxes stay as they are, so the entry can be corrected and
    // saved again. An empty m_recalledNo makes this a new invoice.
    if (!passes([&] {
            saveInvoice(app::gConn, invoice, app::accountingPeriod(), app::Stamps::current(), m_recalledNo);
        }))
        return;

    const QString number = values::plainNumber(invoice.number);
    SLTRNMODE = EntryMode::None;
    SetButtons(true);
    // The message reads the party's name from its box, so it has to come before cmdcancel_Click()
    // clears the window. The number was kept above for the same reason, as print() needs it
    // afterwards.
    const bool printing =
        app::offerToPrint(savedMessage(number, box(PartyName).text(), totalsOf(invoice.lines)));
    cmdcancel_Click();
    if (printing)
        print(number);
}

/// Whether the line boxes hold figures that the grid lacks, because Enter was not pressed in Amount.
bool GSTSAPU::leavesLineUnstored() const {
    const InvoiceLine typed = typedLine();
    const InvoiceLine* stored = SLITMRS.current();
    // With no stored line in hand, an item code with quantity 0 does not count as an unstored
    // line; with quantity 5 it does.
    if (!stored)
        return !typed.itemCode.isEmpty() && typed.quantity != 0;
    // Only these fields make a line differ from its stored form. std::tie holds references, which
    // stay valid because both lines outlive the comparison.
    const auto figures = [](const InvoiceLine& line) {
        return std::tie(line.itemCode, line.detail, line.unit, line.quantity, line.rate, line.discount,
                        line.taxRates, line.taxes);
    };
    return !typed.itemCode.isEmpty() && figures(typed) != figures(*stored);
}

// Only a Refusal is turned into a false result; any other exception passes on to the caller.
bool GSTSAPU::passes(const Handler& rule) {
    try {
        rule();
        return true;
    } catch (const Refusal& refusal) {
        app::showRefusal(refusal, boxOf(refusal.field()), {});
        return false;
    }
}

forms::TextBox& GSTSAPU::boxOf(Field field) const {
    switch (field) {
    case Field::VoucherNo: return box(VoucherNo);
    case Field::Date: return *invoiceDate;
    case Field::Party: return box(Party);
    case Field::Consignee: return box(Consignee);
    case Field::BillNo: return box(BillNo);
    case Field::Lines: break;
    }
    // A refusal about the lines has no box of its own, so the focus goes to where a line begins.
    return box(ItemCode);
}

// The lines come from the cursor, not from the line boxes, so a line that was never stored is left
// out. Totals and transporter code are shown in boxes but not read back.
Invoice GSTSAPU::typedInvoice() const {
    Invoice invoice{.date = invoiceDate->date(), .lines = SLITMRS.lines(), .lrDate = lrDate->date()};
    for (const auto& [number, member] : kTexts)
        invoice.*member = box(number).text();
    for (const auto& [number, member] : kNumbers)
        invoice.*member = box(number).number();
    return invoice;
}

void GSTSAPU::ShowSaleHeader(const SavedInvoice& invoice) {
    for (const auto& [number, member] : kTexts)
        box(number).setText(invoice.*member);
    for (const auto& [number, member] : kNumbers)
        box(number).setNumber(invoice.*member);
    box(TransporterCode).setNumber(invoice.transporterCode);
    invoiceDate->setDate(invoice.date);
    lrDate->setDate(invoice.lrDate);
    // These are the totals as saved, not a new sum of the lines.
    showTotals(invoice.totals);
}

void GSTSAPU::showTotals(const Totals& totals) {
    box(Assessable).setNumber(totals.assessable);
    box(CgstTotal).setNumber(totals.taxes.central);
    box(SgstTotal).setNumber(totals.taxes.state);
    box(IgstTotal).setNumber(totals.taxes.integrated);
    box(TotalQuantity).setNumber(totals.quantity);
    box(RoundOff).setNumber(totals.roundOff);
    box(BillAmount).setNumber(totals.billAmount);
}

void GSTSAPU::RecallEntry() {
    const std::optional<SavedInvoice> invoice = findInvoice(app::gConn, box(VoucherNo).number());
    if (!invoice) {
        // While the year has other invoices the mode is kept, so another number can be tried; with
        // none at all the window goes back to idle.
        if (hasInvoices(app::gConn))
            return forms::showMessage(app::message::EntryNotFound);
        forms::showMessage("No Record To Display");
        return cmdcancel_Click();
    }

    ClearEntry();
    // Set after ClearEntry() and before lockBoxes(), whose argument depends on it. In Delete the
    // boxes stay locked even so.
    m_recalledNo = invoice->number;
    lockBoxes(!hasInvoiceInHand());
    SLITMRS.reset(invoice->lines);
    FormatItemGrid();
    ShowSaleHeader(*invoice);
    ShowParty();
    // Follows ShowParty(), so that m_partyCode is this invoice's party. The split comes from the
    // saved invoice and not from the party's present state code.
    m_taxedFor = {m_partyCode, wasTaxedWithinState(app::gConn, *invoice)};
    ShowConsignee();
    ShowItemLine();

    if (SLTRNMODE == EntryMode::Delete && forms::confirm(app::message::AreYouSure, app::title::Question))
        deleteInvoice(app::gConn, invoice->number);
}

} // namespace sales
