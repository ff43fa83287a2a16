/*
 * Runs the challan as a whole on its window: moving between browsing and the add, modify and
 * delete modes, loading by entry number, saving, deleting and printing. CHTRNMODE supplies the
 * caption and decides whether a loaded challan is then offered for deletion. Loading notes the
 * challan's number in m_recalled, and saving hands that to the store as the one challan it may
 * replace. A refusal from the store keeps the mode and the entered data, while a successful save
 * returns to browsing before printing is offered.
 */
#include "challans/challan_window.h"

#include "app/codes.h"
#include "app/saved_dialog.h"
#include "masters/lookups.h"
#include "platform/values/clock.h"
#include "platform/values/number.h"
#include "printing/print_request.h"

namespace challans {
namespace {

using app::EntryMode;
using app::gConn;

const char* modeCaption(EntryMode mode) {
    switch (mode) {
    case EntryMode::Add: return " ADD MODE";
    case EntryMode::Edit: return " Modify MODE";
    case EntryMode::Delete: return " Delete MODE";
    default: return "";
    }
}

QString savedMessage(const QString& number, const QString& partyName, double amount) {
    return app::savedMessage(
        QString(50, ' ') + "Sales Challan Entry Saved", number, partyName, amount,
        {"Press Print Btn To Print Challan", "Press New Entry Btn To Enter New Bill Entry"});
}

} // namespace

void FRMCHLN::Form_Load() {
    app::gEntryType = app::book::Challans;
    SetChallanCaption();
    setCovered(true);
    app::ShowStatus("Press Add Button For New Entry");
}

bool FRMCHLN::Form_KeyDown(int key) {
    if (key == Qt::Key_Escape)
        askToClose();
    return key == Qt::Key_Escape;
}

void FRMCHLN::SetChallanCaption() {
    setCaption(QString("Sales Challan Entry") + modeCaption(CHTRNMODE));
}

// The mode is set first because SetChallanCaption reads it. Saving starts switched off, whichever
// mode is begun.
void FRMCHLN::begin(EntryMode mode) {
    CHTRNMODE = mode;
    SetChallanCaption();
    setCovered(false);
    ClearChallanFields();
    CMDSAVE->setEnabled(false);
    SetButtons(!app::isEditing(mode));
    box(EntryNo).setText({});
    box(EntryNo).setFocus();
}

void FRMCHLN::cmdAdd_Click() {
    // Fetched before the mode changes, so that an error in reading the books leaves the window as
    // it was.
    const double number = nextEntryNumber(gConn);
    begin(EntryMode::Add);
    box(EntryNo).setNumber(number);
    MaskEdBox1->setDate(values::today());
    MaskEdBox1->setFocus();
}

void FRMCHLN::cmdcancel_Click() {
    returnToBrowsing();
}

void FRMCHLN::returnToBrowsing() {
    CHTRNMODE = EntryMode::None;
    SetChallanCaption();
    SetButtons(true);
    cmdAdd->setFocus();
    setCovered(true);
    ClearChallanFields();
    box(EntryNo).setText({});
}

/// Runs a rule. When it refuses, says why and puts the focus on what is wrong.
bool FRMCHLN::accepts(const Handler& rule) {
    // Only a Refusal is turned into a message with the focus on its box. Other errors pass through
    // to the caller, so false always means that the rule refused.
    try {
        rule();
        return true;
    } catch (const Refusal& refusal) {
        switch (refusal.field()) {
        case Field::Number: app::showRefusal(refusal, box(EntryNo)); break;
        case Field::Date: app::showRefusal(refusal, *MaskEdBox1); break;
        case Field::Party: app::showRefusal(refusal, box(Party)); break;
        case Field::ChallanNo: app::showRefusal(refusal, box(ChallanNo), {}); break;
        case Field::Lines: app::showRefusal(refusal, box(ItemCode)); break;
        }
        return false;
    }
}

void FRMCHLN::CMDSAVE_Click() {
    // The name is looked up again from the party code, because the message after the save takes it
    // from the name box.
    showPartyName();
    Totals totals;
    if (!accepts(
            [&] { totals = saveChallan(gConn, PutChallanHeader(), app::Stamps::current(), m_recalled); }))
        return;

    // The number and the message are made before returnToBrowsing, which empties the entry number
    // box.
    const QString number = box(EntryNo).text();
    const QString message = savedMessage(number, box(PartyName).text(), totals.net);
    returnToBrowsing();
    if (app::offerToPrint(message))
        handToPrintDialog(number, "Challan Print");
}

/// Shows the challan of the number box, and offers to delete it when that is the mode.
void FRMCHLN::LoadChallan() {
    const std::optional<Challan> challan = loadChallan(gConn, box(EntryNo).number());
    // Cleared before the test, so that a number without a challan does not leave the former one on
    // the screen.
    ClearChallanFields();
    if (!challan)
        return forms::showMessage(app::message::EntryNotFound, app::title::Message);

    // Set after the clearing and from the stored challan, not from the box, which may be edited
    // later.
    m_recalled = challan->number;
    m_lines.reset(challan->lines);
    GRID_SIZE();
    ShowChallanHeader(*challan);
    showTotals();
    showPartyName();
    ShowChallanLine();

    // Asked once the challan is on the screen. Answering no leaves it there, and either way the
    // mode stays Delete.
    if (CHTRNMODE == EntryMode::Delete && forms::confirm(app::message::AreYouSure, app::title::Question)) {
        deleteChallan(gConn, challan->number);
        ClearChallanFields();
        GRID_SIZE();
    }
}

/// False when no account has the code in the party box.
bool FRMCHLN::showPartyName() {
    const std::optional<masters::Party> party = masters::LookupParty(gConn, box(Party).text());
    // An unknown code empties the name, so that no other party's name stands beside it.
    box(PartyName).setText(party ? party->name : "");
    return party.has_value();
}

void FRMCHLN::handToPrintDialog(const QString& number, const QString& caption) {
    // The callback sets gEntryType again because the whole program shares it.
    printing::openPrintDialog({printing::kind::Challan, number, caption, this, [this] {
                                   app::gEntryType = app::book::Challans;
                                   setCaption("DELIVERY CHALLAN ENTRY");
                                   CHTRNMODE = EntryMode::None;
                               }});
}

} // namespace challans
