#include "quotations/quotation_window.h"

#include "app/saved_dialog.h"
#include "platform/values/clock.h"
#include "platform/values/number.h"
#include "printing/print_request.h"

namespace quotations {
namespace {

using app::EntryMode;
using app::gConn;

const QString CaptionBase = QStringLiteral("QUOTATION ENTRY ");

QString savedMessage(const QString& number, const QString& partyName, double amount) {
    return app::savedMessage(QString(60, ' ') + "Quotation Entry Saved", number, partyName, amount,
                             {"Press ok to Proceed ", "", "Press Print Btn To Print Quotation",
                              "Press New Entry Btn To Enter New Quotation Entry"});
}

} // namespace

void FRMQUOT::Form_Load() {
    // Books that cannot be written to can still be read.
    forms::guarded([] { repairOldQuotations(gConn); });
    MaskEdBox1->setDate(values::today());
    SizeQuotationGrid();
    app::ShowStatus("Press Enter To Proceed");
}

bool FRMQUOT::Form_KeyDown(int key) {
    if (DataGrid2->hasFocus() && (key == Qt::Key_Return || key == Qt::Key_Escape))
        box(Rate).setFocus();
    else if (key != Qt::Key_Escape)
        return false;
    else if (!app::isEditing(QTTRNMODE))
        unload();
    else if (forms::confirm("Do you want to Cancel and Exit", app::title::Question))
        cmdcancel_Click();
    return true;
}

void FRMQUOT::begin(EntryMode mode, const char* modeCaption) {
    QTTRNMODE = mode;
    setCaption(CaptionBase + " : " + modeCaption);
    setCovered(false);
    ClearQuotationFields();
    if (app::isEditing(mode))
        SetButtons(false);
    box(VoucherNo).setText({});
    box(VoucherNo).setFocus();
}

void FRMQUOT::cmdAdd_Click() {
    const double number = nextQuotationNumber(gConn);
    begin(EntryMode::Add, "ADD MODE");
    box(VoucherNo).setNumber(number);
    MaskEdBox1->setDate(values::today());
    MaskEdBox1->setFocus();
    CMDSAVE->setEnabled(false);
}

void FRMQUOT::cmdEdit_Click() {
    begin(EntryMode::Edit, "EDIT MODE");
}

void FRMQUOT::cmdDelete_Click() {
    begin(EntryMode::Delete, "DELETE MODE");
}

void FRMQUOT::cmdcancel_Click() {
    returnToBrowsing();
}

void FRMQUOT::returnToBrowsing() {
    QTTRNMODE = EntryMode::None;
    setCaption(CaptionBase);
    SetButtons(true);
    cmdAdd->setFocus();
    setCovered(true);
    ClearQuotationFields();
    box(VoucherNo).setText({});
}

/// Runs a rule. When it refuses, says why and puts the focus on what is wrong.
bool FRMQUOT::accepts(const Handler& rule) {
    try {
        rule();
        return true;
    } catch (const Refusal& refusal) {
        switch (refusal.field()) {
        case Field::Number: app::showRefusal(refusal, box(VoucherNo)); break;
        case Field::Date: app::showRefusal(refusal, *MaskEdBox1); break;
        case Field::Party: app::showRefusal(refusal, box(Party)); break;
        case Field::Lines: app::showRefusal(refusal, box(ItemCode)); break;
        }
        return false;
    }
}

void FRMQUOT::CMDSAVE_Click() {
    const Quotation quotation = PutQuotationHeader();
    const std::optional<masters::Party> party = masters::LookupParty(gConn, quotation.party);
    const auto recalledNo = m_recalled ? std::optional(m_recalled->number) : std::nullopt;
    Totals totals;
    if (!accepts([&] { totals = saveQuotation(gConn, quotation, app::Stamps::current(), recalledNo); }))
        return;

    const QString message = savedMessage(box(VoucherNo).text(), party ? party->name : "", totals.grandTotal);
    returnToBrowsing();
    if (app::offerToPrint(message, forms::colour::Window, forms::colour::ButtonBar))
        handToPrintDialog(values::plainNumber(quotation.number), "Qotation Print");
}

/// Shows the quotation of the number box, and offers to delete it when that is the mode. False when there is
/// nothing on the screen to go on with.
bool FRMQUOT::LoadQuotation() {
    if (!hasQuotations(gConn)) {
        forms::showMessage("No Record To Display", app::title::Message);
        if (cmdAdd->isVisible())
            cmdAdd->setFocus();
        return false;
    }

    const std::optional<Quotation> quotation = loadQuotation(gConn, box(VoucherNo).number());
    ClearQuotationFields();
    if (!quotation) {
        forms::showMessage(app::message::EntryNotFound, app::title::Message);
        return RecordFound = false;
    }

    m_recalled = quotation;
    m_lines.reset(quotation->lines);
    SizeQuotationGrid();
    ShowQuotationHeader(*quotation);
    showTotals();
    ShowQuotationLine();
    CheckQuotationParty();

    if (QTTRNMODE != EntryMode::Delete || !forms::confirm(app::message::AreYouSure, app::title::Question))
        return RecordFound;
    deleteQuotation(gConn, quotation->number);
    ClearQuotationFields();
    box(VoucherNo).selectAll();
    return false;
}

void FRMQUOT::handToPrintDialog(const QString& number, const QString& caption) {
    printing::openPrintDialog({printing::kind::Quotation, number, caption, this, [this] {
                                   app::gEntryType = kEntryType;
                                   setCaption(CaptionBase.trimmed());
                                   QTTRNMODE = EntryMode::None;
                               }});
}

} // namespace quotations
