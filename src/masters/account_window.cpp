/*
 * Lays out the entry window for accounts and carries their data between its boxes and a Party. The
 * base class drives it through the overridden methods: a record is looked up and spread over the
 * boxes, or gathered from them and passed to the account store, which does the checking and
 * writing. Texts travel both ways through one table, kTexts, while the numbers are moved one by
 * one. The account last shown or saved is kept in app::gLastAccCode, which is shared with the rest
 * of the program.
 */
#include "masters/account_window.h"

#include "app/lookup_window.h"
#include "masters/account_store.h"
#include "platform/values/number.h"

namespace masters {
namespace {

using app::HelpKind;
using forms::BoxUse;
using forms::KeyFilter;

const app::Lookup kAccounts{HelpKind::ThreeFields,
                            "ACC_CD",
                            "ACC_NAME",
                            "AREA, CITY, GSTINNO, FORMAT(CL_BAL, '0.00') AS BALANCE",
                            "ACCOUNT ORDER BY ACC_NAME",
                            {1000, 3800, 1700, 1700, 1900, 1400}};

// The City box lists the AREA column and the State box the CITY column, the same pairing as in
// kTexts. The length test leaves out the lone dot that is stored for an empty text. The 6 in the
// group list has to agree with kLastPrimaryGroup in the account store, or the list would offer
// groups that a save refuses.
const std::map<Field, app::Lookup> kLists{
    {Group,
     {HelpKind::TwoFields,
      "GROUP_CD",
      "GROUP_NAME",
      {},
      "GRP where group_cd > 6 ORDER BY GROUP_NAME",
      {1500, 5000}}},
    {City, {HelpKind::OneField, "AREA", {}, {}, "ACCOUNT WHERE LEN(AREA) > 1 ORDER BY AREA", {5000}}},
    {State, {HelpKind::OneField, "CITY", {}, {}, "ACCOUNT WHERE LEN(CITY) > 1 ORDER BY CITY", {5000}}}};

// Read in both directions, by showRecord() and saveRecord(), so a text box added here is both
// shown and saved. The town goes into Party::area and the state into Party::city; changing one of
// these pairs alone would put the text into a different column from the one its list is read from.
const std::pair<Field, QString Party::*> kTexts[] = {
    {Code, &Party::code},         {Name, &Party::name},         {Person, &Party::person},
    {Address1, &Party::address1}, {Address2, &Party::address2}, {City, &Party::area},
    {State, &Party::city},        {PinCode, &Party::pinCode},   {Phone, &Party::phone},
    {Email, &Party::email},       {Gstin, &Party::gstin},       {Pan, &Party::pan}};

} // namespace

frmacc::frmacc() : MasterWindow({"Account Master", {8400, 6360}, "account"}, ACTRNMODE, kAccounts) {
    static constexpr Entry kEntries[] = {
        {"Code", {Code, {1680, 270, 1200, 375}, KeyFilter::Code, 6}},
        {"Name",
         {Name, {1680, 720, 6420, 375}, KeyFilter::Code, 100},
         "Type The Name Of The Party Or Account"},
        {"Group", {Group, {1680, 1170, 1200, 375}, KeyFilter::Number, 6}, "Press F1 To Select Group"},
        {"", {NameOfChoice, {2970, 1170, 5130, 375}, KeyFilter::None, 0, BoxUse::Display}},
        {"Contact Person", {Person, {1680, 1620, 6420, 375}, KeyFilter::Code, 100}},
        {"Address", {Address1, {1680, 2070, 6420, 375}, KeyFilter::Code, 100}},
        {"", {Address2, {1680, 2520, 6420, 375}, KeyFilter::Code, 100}},
        {"City", {City, {1680, 2970, 2460, 375}, KeyFilter::Code, 100}, "Press F1 To Select City"},
        {"State", {State, {5640, 2970, 2460, 375}, KeyFilter::Code, 100}, "Press F1 To Select State"},
        {"PIN Code", {PinCode, {1680, 3420, 2460, 375}, KeyFilter::Code, 100}},
        {"Phone", {Phone, {5640, 3420, 2460, 375}, KeyFilter::Code, 100}},
        {"E-mail", {Email, {1680, 3870, 6420, 375}, KeyFilter::None, 60}},
        {"GSTIN",
         {Gstin, {1680, 4320, 2460, 375}, KeyFilter::Code, kGstinLength},
         "Leave Empty For An Unregistered Party"},
        {"State Code",
         {StateCode, {5640, 4320, 720, 375}, KeyFilter::Number, 2},
         "The State Code Decides Between CGST/SGST And IGST"},
        {"PAN", {Pan, {1680, 4770, 2460, 375}, KeyFilter::Code, 100}},
        {"Credit Days", {CreditDays, {5640, 4770, 720, 375}, KeyFilter::Number, 4}},
        {"Opening Balance",
         {OpeningBalance, {1680, 5220, 2460, 375}, KeyFilter::Number, 15, BoxUse::Entry, Qt::AlignRight},
         "A Debit Is Positive, A Credit Takes A Minus"}};
    addEntries(kEntries, 1500);
    // textEdited is sent for the user's typing and not for setText(), so a record put on the
    // screen keeps its own state code and PAN even where they differ from its GSTIN.
    connect(&box(Gstin), &QLineEdit::textEdited, this, &frmacc::fillFromGstin);
}

QString frmacc::nextCode() {
    return nextAccountCode(app::gConn);
}

// A new account starts as a debtor in the company's own state.
void frmacc::propose() {
    showGroup(kDebtorsGroup);
    showNumber(StateCode, values::leadingNumber(app::gCompStateCd));
}

// An unknown group leaves the name empty here, where accountGroupName() would throw, so that a
// record with a bad group can still be shown and mended.
void frmacc::showGroup(double group) {
    showNumber(Group, group);
    showText(NameOfChoice, LookupGroup(app::gConn, group).value_or(QString()));
}

// An unknown code returns before any box is touched.
bool frmacc::showRecord(const QString& code) {
    const std::optional<Party> party = LookupParty(app::gConn, code);
    if (!party)
        return false;
    for (const auto& [field, member] : kTexts)
        showText(field, (*party).*member);
    showGroup(party->group);
    showNumber(StateCode, party->stateCode.value_or(0));
    showNumber(CreditDays, party->creditDays);
    showNumber(OpeningBalance, party->openingBalance);
    app::gLastAccCode = party->code;
    return true;
}

void frmacc::saveRecord(Saving saving) {
    Party party{.group = number(Group),
                .stateCode = number(StateCode),
                .creditDays = number(CreditDays),
                .openingBalance = number(OpeningBalance)};
    for (const auto& [field, member] : kTexts)
        party.*member = text(field);
    saveAccount(app::gConn, saving, party, app::Stamps::current());
    // Reached only when the save went through; after a Refusal the last account stays what it was.
    app::gLastAccCode = party.code;
}

void frmacc::deleteRecord(const QString& code) {
    deleteAccount(app::gConn, code);
}

// F1 opens the list of any field that has one. Return does so only in an empty Group box; in a
// filled one it checks the group first, and then goes on to the base class like the other keys.
bool frmacc::fieldKeyDown(Field field, int key) {
    const bool acceptsGroup = field == Group && key == Qt::Key_Return;
    if (kLists.contains(field) && (key == Qt::Key_F1 || (acceptsGroup && text(Group).isEmpty()))) {
        app::openLookup(kLists.at(field));
        return true;
    }
    // Throws for a group that cannot hold accounts, so the key does not reach the base class and
    // the wrong code is met here, not at the save.
    if (acceptsGroup)
        showText(NameOfChoice, accountGroupName(app::gConn, number(Group)));
    return MasterWindow::fieldKeyDown(field, key);
}

// Acts only once the GSTIN is complete: 27ABCDE1234F1Z5 gives the state code 27 and the PAN
// ABCDE1234F. A shorter text leaves both boxes as they are.
void frmacc::fillFromGstin() {
    if (const QString gstin = text(Gstin); gstin.size() == kGstinLength) {
        showNumber(StateCode, values::leadingNumber(stateCodeOf(gstin)));
        showText(Pan, panOf(gstin));
    }
}

} // namespace masters
