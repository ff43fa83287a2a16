/*
 * Carries the operator through the sales invoice: what the keys do in each box, and what is
 * brought up to date as the focus comes and goes. Enter goes from boxKeyDown to enterPressed,
 * which offers a pick list for an empty box or else runs the step for that box, and that step
 * normally moves on. boxLostFocus does its work however a box is left, so names and taxes keep up
 * even when Enter was not used. The Show methods report a code that is not found and leave the
 * outcome in LookupFound for the accept method that called them.
 */
#include "sales/invoice_window.h"

#include "app/lookup_window.h"
#include "app/voucher_grids.h"
#include "app/wiring.h"
#include "masters/master_window.h"
#include "platform/values/number.h"
#include "platform/values/text.h"

namespace sales {
namespace {

using app::emptyIfDot;
using app::EntryMode;
using enum app::HelpKind;

constexpr auto kNoStateCode = "STATE CODE NOT SPECIFIED IN PARTY";
constexpr auto kUsualBillType = "TAX";

/// The pick list of a box, if it has one.
std::optional<app::Lookup> lookupFor(int box, const QString& itemCode) {
    switch (box) {
    case GSTSAPU::VoucherNo:
        return app::Lookup{ThreeFields,
                           "VOUCH_NO",
                           "ACC_NAME",
                           "AREA, FORMAT(VOUCH_DT, 'dd/MM/yyyy') AS VDT, BL_TYPE, BILL_NO, NET_AMT",
                           "SALE LEFT JOIN ACCOUNT ON SALE.PARTY_CD = ACCOUNT.ACC_CD "
                           "WHERE BOOK_CD = 'SA' AND GSTPOST = 1 ORDER BY VOUCH_NO DESC",
                           {1000, 3200, 1600, 1200, 1000, 1400, 1200}};
    // Both boxes hold an account code, so they choose from the same account groups.
    case GSTSAPU::Party:
    case GSTSAPU::Consignee:
        return app::Lookup{ThreeFields,
                           "ACC_CD",
                           "ACC_NAME",
                           "AREA, CITY, GSTINNO",
                           "ACCOUNT WHERE GROUP_CD IN (85, 87, 88) ORDER BY ACC_NAME",
                           {1000, 3600, 1800, 1800, 2000}};
    case GSTSAPU::BillType: return app::Lookup{OneField, "BL_TYPE", {}, {}, "SALE", {2500}};
    case GSTSAPU::ItemCode:
        return app::Lookup{SalesItem,
                           "ITEM_CD",
                           "ITEM_NAME",
                           "DEPT_NAME, ITEM.RATEOFTAX",
                           "ITEM LEFT JOIN DEPTMENT ON ITEM.DEPT_CD = DEPTMENT.DEPT_CD ORDER BY ITEM_NAME",
                           {1200, 5000, 2800, 1200}};
    case GSTSAPU::Unit:
        // Lists the units of one item only, which is why the item code has to be passed in.
        return app::Lookup{TwoFields,
                           "SIZE_CD",
                           "SALE_RATE1, SALE_DISC",
                           {},
                           "ITEMDTL WHERE ITEM_CD = " + db::quoted(itemCode) + " ORDER BY SIZE_CD",
                           {1500, 1400, 1400},
                           app::Lookup::Search::ByCode};
    case GSTSAPU::Transport:
        return app::Lookup{OneField, "TRANSNAME", {}, {}, "TRANSMAST ORDER BY TRANSNAME", {4000}};
    default: return std::nullopt;
    }
}

const char* promptFor(int box) {
    switch (box) {
    case GSTSAPU::VoucherNo: return "Type Entry No Or Press Enter To Select Sale Bill";
    case GSTSAPU::Party: return "Press Enter To Select Party / Insert For New Party";
    case GSTSAPU::Consignee: return "Press Enter For Same Party / F1 To Select Consignee";
    case GSTSAPU::ItemCode:
        return "Press Enter To Select Item / Insert For New Item / F10 To Delete Line / Pgdn For Narration";
    case GSTSAPU::Detail: return "Type Extra Description For Selected Item";
    case GSTSAPU::Discount: return "Press Enter For Amount / Tab To Change Taxes";
    case GSTSAPU::Amount: return "Press Enter To Store The Line";
    case GSTSAPU::Transport: return "Type Transport Name / F1 To Select";
    default: return "Press Enter To Proceed";
    }
}

QString detailsOf(const masters::Party& party) {
    // One call with all the texts fills the placeholders in a single pass. Chained calls would
    // take a %2 inside an address for a placeholder.
    return QString("%1 %2 %3\nBal : %4\nStatecd : %5 Gstin No. %6\n%7")
        .arg(emptyIfDot(party.address1), emptyIfDot(party.address2), emptyIfDot(party.area),
             values::plainNumber(party.closingBalance),
             party.stateCode ? values::plainNumber(*party.stateCode) : QString(), emptyIfDot(party.gstin),
             emptyIfDot(party.phone));
}

} // namespace

bool GSTSAPU::boxKeyDown(int box, int key) {
    // The item box has first claim on its own keys; those it does not use fall through to the
    // common ones.
    if (box == ItemCode && itemCodeKeyDown(key))
        return true;
    switch (key) {
    case Qt::Key_Return: enterPressed(box); return true;
    case Qt::Key_F1: return offerChoices(box);
    case Qt::Key_Insert:
        // Insert works only where the code comes from a master: items for the item box, accounts
        // for the other two.
        if (box != Party && box != Consignee && box != ItemCode)
            return false;
        masters::openMasterFrom(box == ItemCode ? app::WindowId::ItemMaster : app::WindowId::AccountMaster,
                                this->box(box));
        return true;
    default: return false;
    }
}

bool GSTSAPU::itemCodeKeyDown(int key) {
    switch (key) {
    case Qt::Key_Down: goToLine(SLITMRS.position() + 1); return true;
    case Qt::Key_Up: goToLine(SLITMRS.position() - 1); return true;
    case Qt::Key_F10: deleteLine(); return true;
    case Qt::Key_PageDown: box(Narration).setFocus(); return true;
    default: return false;
    }
}

void GSTSAPU::enterPressed(int box) {
    // Until there is an invoice in hand, Enter acts on the voucher number alone and merely passes
    // through the other boxes.
    if (box != VoucherNo && !hasInvoiceInHand())
        return moveOn();
    // An empty consignee stands for the party, and a transport may be left out, so neither forces
    // a choice. Where offerChoices has nothing to offer, as for an empty quantity, Enter carries
    // on to the step below.
    const bool needsChoice = this->box(box).isEmpty() && box != Consignee && box != Transport;
    if (needsChoice && offerChoices(box))
        return;

    switch (box) {
    case VoucherNo: return acceptVoucherNo();
    case Party: return acceptParty();
    case Consignee: return acceptConsignee();
    case BillType: return acceptBillType();
    case BillNo:
        if (passes([this] { checkBillNo(app::gConn, typedInvoice()); }))
            moveOn();
        return;
    case ItemCode: return acceptItem();
    case Unit: return acceptUnit();
    // Works the taxes out afresh from the rates, replacing any that were typed, and skips the tax
    // boxes. To change the taxes the operator leaves with Tab instead.
    case Discount: showAmounts(withTaxes(typedLine())); return this->box(Amount).setFocus();
    case Cgst:
    case Sgst:
    case Igst: CalcLineAmounts(); return moveOn();
    case Amount: return storeLine();
    case Transport: return acceptTransport();
    case Parcels: return offerSave();
    default: return moveOn();
    }
}

bool GSTSAPU::offerChoices(int box) {
    const std::optional<app::Lookup> lookup = lookupFor(box, this->box(ItemCode).trimmed());
    // A locked box gets no list, and F1 then counts as not handled.
    if (!lookup || this->box(box).isReadOnly())
        return false;
    app::openLookup(*lookup);
    return true;
}

void GSTSAPU::boxGotFocus(int box) {
    app::ShowStatus(promptFor(box));
    // The rate history belongs to the party, item and unit typed so far, and is shown only while
    // the rate is being entered.
    if (box == Rate)
        app::showRateHistory(*DataGrid2, rateHistory(app::gConn, this->box(Party).text(),
                                                     this->box(ItemCode).text(), this->box(Unit).text()));
    else
        DataGrid2->hide();
}

void GSTSAPU::boxLostFocus(int box) {
    // The history stays open when the focus has moved into it; otherwise it would vanish as the
    // operator clicked on it.
    if (!DataGrid2->hasFocus())
        DataGrid2->hide();
    if (!hasInvoiceInHand())
        return;
    switch (box) {
    // The boxes of the invoice head return from here; those of the line go on to refreshAmounts
    // below.
    case Party: return followParty();
    case Consignee: {
        // Leaving the box with an unknown code just blanks the name. The message comes from
        // ShowConsignee, on Enter.
        const auto consignee = masters::LookupParty(app::gConn, this->box(Consignee).text());
        return this->box(ConsigneeName).setText(consignee ? consignee->name : QString());
    }
    case Transport: return showTransporterCode();
    case ItemCode: followItem(); break;
    case ItemName: keepFreeItemName(); break;
    default: break;
    }
    if (isLineBox(box))
        refreshAmounts();
}

void GSTSAPU::acceptVoucherNo() {
    // A new entry only has its number checked. The other modes fetch the invoice of that number,
    // and Delete goes straight on to the deletion.
    if (SLTRNMODE == EntryMode::Add) {
        if (passes([this] { checkNewVoucherNo(app::gConn, box(VoucherNo).number()); }))
            moveOn();
        return;
    }
    RecallEntry();
    if (SLTRNMODE == EntryMode::Delete)
        cmdDelete_Click();
    else if (!cmdAdd->hasFocus())
        moveOn();
}

void GSTSAPU::acceptParty() {
    ShowParty();
    if (LookupFound)
        moveOn();
    else
        box(Party).selectAll();
}

void GSTSAPU::ShowParty() {
    const auto party = masters::LookupParty(app::gConn, box(Party).text());
    // A party without a state code is still found: the operator is told, but may carry on.
    LookupFound = party.has_value();
    if (!party)
        return forms::showMessage(app::message::PartyNotFound);
    m_partyCode.clear(); // so that the party's terms are proposed afresh
    showPartyDetails(*party);
    if (!party->stateCode)
        forms::showMessage(kNoStateCode);
}

void GSTSAPU::showPartyDetails(const masters::Party& party) {
    box(PartyName).setText(party.name);
    partyDetails->setText(detailsOf(party));
    PartyStateNo = party.stateCode.value_or(0);
    // The exchange comes first so that the new code is remembered in every mode. Terms are
    // proposed only on a new invoice and only when the party has changed; otherwise each loss of
    // focus would overwrite what the operator typed, and a recalled invoice would lose its own
    // terms.
    if (std::exchange(m_partyCode, party.code) == party.code || SLTRNMODE != EntryMode::Add)
        return;
    box(Destination).setText(masters::fitted(emptyIfDot(party.area), kDestinationWidth));
    box(BillType).setText(kUsualBillType);
    box(CreditDays).setNumber(party.creditDays);
    showTransporterCode();
}

/// Makes the invoice fit the party whose code the box holds, however the operator has left it.
void GSTSAPU::followParty() {
    const auto party = masters::LookupParty(app::gConn, box(Party).text());
    // An unknown code blanks what is shown of the party but leaves the taxes and m_taxedFor alone.
    if (!party) {
        box(PartyName).setText({});
        return partyDetails->clear();
    }
    app::gLastAccCode = party->code;
    showPartyDetails(*party);
    // Merely passing through the box must not split the taxes again, so the same party ends here.
    if (!m_taxedFor.code.isEmpty() && values::sameText(party->code, m_taxedFor.code))
        return;
    // A consignee that was the old party follows the change; any other stays. With party and
    // consignee both 101, a new party 205 makes the consignee 205, while a consignee 310 is kept.
    if (!m_taxedFor.code.isEmpty() && values::sameText(box(Consignee).trimmed(), m_taxedFor.code)) {
        box(Consignee).setText(party->code);
        box(ConsigneeName).setText(party->name);
    }
    splitTaxesForParty();
}

void GSTSAPU::acceptConsignee() {
    // The party's code is filled in before the lookup, so it is checked like a typed one. A code
    // that is not found is wiped, and the next Enter then takes the party.
    if (box(Consignee).isEmpty())
        box(Consignee).setText(box(Party).trimmed());
    ShowConsignee();
    if (LookupFound)
        moveOn();
    else
        box(Consignee).setText({});
}

void GSTSAPU::ShowConsignee() {
    const auto consignee = masters::LookupParty(app::gConn, box(Consignee).text());
    LookupFound = consignee.has_value();
    box(ConsigneeName).setText(consignee ? consignee->name : QString());
    if (!consignee)
        forms::showMessage(app::message::PartyNotFound);
    else if (!consignee->stateCode)
        forms::showMessage(kNoStateCode);
}

void GSTSAPU::acceptBillType() {
    // Only a new invoice is given the next number of its series; a recalled one keeps the number
    // it has.
    if (SLTRNMODE == EntryMode::Add)
        box(BillNo).setText(nextBillNo(app::gConn, box(BillType).text()));
    moveOn();
}

void GSTSAPU::acceptTransport() {
    // The name is passed on as typed, even when empty, since enterPressed lets an empty transport
    // through.
    SaveTransport(app::gConn, box(Transport).text());
    moveOn();
}

void GSTSAPU::showTransporterCode() {
    const std::optional<Transporter> transporter = findTransporter(app::gConn, box(Transport).text());
    box(TransporterCode).setText(transporter ? values::plainNumber(transporter->code) : QString());
}

} // namespace sales
