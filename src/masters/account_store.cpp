/*
 * Checks, saves and deletes the accounts, and keeps each closing balance in step with its opening
 * balance. A save runs in one transaction: the particulars are checked first, then the new closing
 * balance is worked out from the stored row, and only then is the row written. Input that breaks a
 * rule is thrown as a Refusal that carries the field at fault. The account window uses the same
 * group check while the user is still typing.
 */
#include "masters/account_store.h"

#include "app/codes.h"
#include "platform/values/error.h"
#include "platform/values/number.h"

#include <optional>

namespace masters {
namespace {

using app::dotIfEmpty;
using values::toPaise;
using values::toRupees;

const MasterTable kAccounts{"Account", "ACCOUNT", "ACC_CD", "A", 5};

/// The groups up to this one only head the chart.
constexpr int kLastPrimaryGroup = 6;
constexpr int kHighestStateCode = 99;

// Each condition has a single placeholder for the account code. Where a table keeps accounts in
// several columns, the code is looked for in all of them through IN, so that one parameter is
// enough.
constexpr Use kUses[] = {{"a sales invoice", "SALE WHERE ? IN (PARTY_CD, CASH_CD, SALE_CD)"},
                         {"a quotation", "QUOT WHERE ? IN (PARTY_CD, BL_PARTY_CD)"},
                         {"a delivery challan", "CHLN WHERE PARTY_CD = ?"},
                         {"a receipt", "RPTPAY WHERE ? IN (PARTY_CD, CSHBNK_CD)"},
                         {"the ledger", "ALEDGER WHERE PARTY_CD = ?"}};

void checkParticulars(db::Connection& books, const Party& party) {
    // Called for the Refusal it throws on an unusable group; the name is not needed here.
    accountGroupName(books, party.group);
    // An empty GSTIN is compared as a dot, so an empty box and a stored dot both pass, and
    // anything else needs the full length.
    if (const QString gstin = dotIfEmpty(party.gstin); gstin != '.' && gstin.size() != kGstinLength)
        throw Refusal(Gstin, "GSTIN must be empty or have 15 characters.");
    // A missing state code counts as 0, which passes the range test. A fraction fails because
    // rounding changes it: 24.5 becomes 24.
    const double state = party.stateCode.value_or(0);
    if (state < 0 || state > kHighestStateCode || state != values::roundHalfEven(state, 0))
        throw Refusal(StateCode, "State Code must be a whole number of two digits at most.");
    // Comes after the range test, so that the GSTIN is compared with a whole number from 0 to 99.
    if (const std::optional<QString> mismatch = gstinStateMismatch(party.gstin, state))
        throw Refusal(Gstin, *mismatch);
    if (party.creditDays < 0)
        throw Refusal(CreditDays, "Credit Days cannot be less than 0.");
}

/// The closing balance that the account comes to with this opening balance. It follows the change of the
/// opening balance where the stored balances are amounts; where another program left either of them unusable,
/// the opening balance that the closing one was built on is unknown, and the ledger's rows are summed afresh.
values::Paise closingWith(db::Connection& books, const QString& code, values::Paise opening) {
    // An account that is not stored yet has no row here, and its closing balance is simply its
    // opening balance.
    const db::Recordset stored = books.query("SELECT OP_BAL, CL_BAL FROM ACCOUNT WHERE ACC_CD = ?", {code});
    if (stored.isEmpty())
        return opening;
    // Gives nothing for a cell that is not a number or that cannot be turned into paise, so that a
    // bad balance leads to the summing below instead of stopping the save.
    const auto kept = [](const db::Value& cell) -> std::optional<values::Paise> {
        if (!cell.isNumber())
            return std::nullopt;
        try {
            return toPaise(cell.number());
        } catch (const values::Error&) {
            return std::nullopt;
        }
    };
    const std::optional<values::Paise> openingBefore = kept(stored.at(0)[0]);
    const std::optional<values::Paise> closingBefore = kept(stored.at(0)[1]);
    // With a stored opening of 100.00, a stored closing of 250.00 and a new opening of 120.00,
    // this is 25000 - 10000 + 12000 = 27000 paise, or 270.00.
    if (openingBefore && closingBefore)
        return *closingBefore - *openingBefore + opening;
    // Sum skips Null, so each column adds up one side only, in paise. Debits of 500.00 and credits
    // of 200.00 give 50000 - 20000 = 30000, which is 300.00 to add to the opening balance. A query
    // of sums without grouping returns one row even when no ledger row matches, so row 0 exists.
    const db::Row sums = books
                             .query("SELECT Sum(IIf(VOUCH_TYPE = 'D', VOUCH_AMT * 100, NULL)), "
                                    "Sum(IIf(VOUCH_TYPE = 'C', VOUCH_AMT * 100, NULL)) FROM ALEDGER "
                                    "WHERE PARTY_CD = ?",
                                    {code})
                             .at(0);
    return opening + toPaise((sums[0].number() - sums[1].number()) / 100);
}

} // namespace

QString nextAccountCode(db::Connection& books) {
    return kAccounts.nextCode(books);
}

// A code passes only if it is in the list and lies above the primary groups: 6 is refused although
// it may have a name, and 7 is accepted if it exists.
QString accountGroupName(db::Connection& books, double group) {
    const std::optional<QString> name = LookupGroup(books, group);
    if (!name || group <= kLastPrimaryGroup)
        throw Refusal(Group,
                      "Group " + values::plainNumber(group) + " is not in the list. Press F1 to choose one.");
    return *name;
}

void saveAccount(db::Connection& books, Saving saving, const Party& party, const app::Stamps& stamps) {
    db::Transaction save(books);
    kAccounts.check(books, saving, party.code, party.name);
    checkParticulars(books, party);

    const values::Paise opening = toPaise(party.openingBalance);
    // Must come before the write, which replaces the very OP_BAL and CL_BAL that this reads.
    const values::Paise closing = closingWith(books, party.code, opening);
    kAccounts.write(books, saving, party.code,
                    stamps.onHeader({{"ACC_NAME", party.name.trimmed()},
                                     {"GROUP_CD", party.group},
                                     {"PERSON_NM", dotIfEmpty(party.person)},
                                     {"ADD1", dotIfEmpty(party.address1)},
                                     {"ADD2", dotIfEmpty(party.address2)},
                                     {"AREA", dotIfEmpty(party.area)},
                                     {"CITY", dotIfEmpty(party.city)},
                                     {"PINCODE", dotIfEmpty(party.pinCode)},
                                     {"PHONE1", dotIfEmpty(party.phone)},
                                     {"EMAIL", dotIfEmpty(party.email)},
                                     {"GSTINNO", dotIfEmpty(party.gstin)},
                                     {"STATECD", party.stateCode.value_or(0)},
                                     {"BANK_NAME", dotIfEmpty(party.pan)},
                                     {"CREDIT_DAY", party.creditDays},
                                     {"OP_BAL", toRupees(opening)},
                                     {"CL_BAL", toRupees(closing)},
                                     {"ANOTHER_CD", app::kSalesman}}),
                    {{"REMARK1", "."}, {"GSTREGTYP", "."}});
    save.commit();
}

// Case is ignored in the comparison, so that a code typed in small letters is refused as well.
// Other accounts are checked against kUses as they are erased.
void deleteAccount(db::Connection& books, const QString& code) {
    using namespace app::account;
    // The next voucher would be posted to an account that is not there.
    if (QStringList{Sales, Cash, RoundOff, Cgst, Sgst, Igst}.contains(code, Qt::CaseInsensitive))
        throw Refusal(Code, "Account " + code + " cannot be deleted: vouchers are posted to it.");
    kAccounts.erase(books, code, kUses);
}

} // namespace masters
