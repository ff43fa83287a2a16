#include "masters/account_store.h"

#include "app/codes.h"
#include "platform/values/number.h"

namespace masters {
namespace {

using app::dotIfEmpty;
using values::toPaise;
using values::toRupees;

const MasterTable kAccounts{"Account", "ACCOUNT", "ACC_CD", "A", 5};

/// The groups up to this one only head the chart.
constexpr int kLastPrimaryGroup = 6;
constexpr int kHighestStateCode = 99;

constexpr Use kUses[] = {{"a sales invoice", "SALE WHERE ? IN (PARTY_CD, CASH_CD, SALE_CD)"},
                         {"a quotation", "QUOT WHERE ? IN (PARTY_CD, BL_PARTY_CD)"},
                         {"a delivery challan", "CHLN WHERE PARTY_CD = ?"},
                         {"a receipt", "RPTPAY WHERE ? IN (PARTY_CD, CSHBNK_CD)"},
                         {"the ledger", "ALEDGER WHERE PARTY_CD = ?"}};

void checkParticulars(db::Connection& books, const Party& party) {
    accountGroupName(books, party.group);
    if (const QString gstin = dotIfEmpty(party.gstin); gstin != '.' && gstin.size() != kGstinLength)
        throw Refusal(Gstin, "GSTIN must be empty or have 15 characters.");
    const double state = party.stateCode.value_or(0);
    if (state < 0 || state > kHighestStateCode || state != values::roundHalfEven(state, 0))
        throw Refusal(StateCode, "State Code must be a whole number of two digits at most.");
    if (const std::optional<QString> mismatch = gstinStateMismatch(party.gstin, state))
        throw Refusal(Gstin, *mismatch);
    if (party.creditDays < 0)
        throw Refusal(CreditDays, "Credit Days cannot be less than 0.");
}

} // namespace

QString nextAccountCode(db::Connection& books) {
    return kAccounts.nextCode(books);
}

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

    const Party before = LookupParty(books, party.code).value_or(Party());
    const values::Paise opening = toPaise(party.openingBalance);
    const values::Paise closing = toPaise(before.closingBalance) - toPaise(before.openingBalance) + opening;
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

void deleteAccount(db::Connection& books, const QString& code) {
    using namespace app::account;
    // The next voucher would be posted to an account that is not there.
    if (QStringList{Sales, Cash, RoundOff, Cgst, Sgst, Igst}.contains(code, Qt::CaseInsensitive))
        throw Refusal(Code, "Account " + code + " cannot be deleted: vouchers are posted to it.");
    kAccounts.erase(books, code, kUses);
}

} // namespace masters
