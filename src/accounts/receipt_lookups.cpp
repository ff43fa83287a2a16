/*
 * Describes the pick lists as app::Lookup values; nothing here runs a query. The four lists of old
 * receipts go through one helper that fixes the key column, the join and the order, so they differ
 * only in the column searched, the further columns and the widths. The other lists spell out their
 * own source text.
 */
#include "accounts/receipt_lookups.h"

namespace accounts::lookups {
namespace {

using enum app::HelpKind;
using Search = app::Lookup::Search;

constexpr auto kFinderColumns =
    "ACCOUNT.acc_name, ACCOUNT.city, format(vouch_dt,'dd/MM/yyyy') AS dt, AMOUNT, NARRATION";

// The source text carries its own WHERE and ORDER BY. A receipt whose PARTY_CD has no row in
// ACCOUNT drops out of the join, and vouch_no settles the order within one date.
app::Lookup receipts(const QString& searched, const QString& more,
                     const app::HelpWidths& widths = {500, 1500, 3000, 1500, 2000}) {
    return {ThreeFields,
            "vouch_no",
            searched,
            more,
            "RPTPAY, ACCOUNT where book_cd = 'RC' AND RPTPAY.PARTY_CD = ACCOUNT.ACC_CD"
            " order by RPTPAY.VOUCH_DT desc, RPTPAY.vouch_no desc",
            widths};
}

} // namespace

app::Lookup receiptsByParty() {
    // Nine widths for nine columns: the number, the name and the seven further ones.
    return receipts("ACC_NAME", "ACCOUNT.city, ACCOUNT.area, vouch_dt, AMOUNT, REF_NO, NARRATION, chq_no",
                    {500, 2800, 1200, 1200, 1200, 1000, 1000, 1400, 1000});
}

app::Lookup receiptsByReference() {
    return receipts("Ref_no", kFinderColumns);
}

app::Lookup receiptsByCheque() {
    return receipts("chq_no", kFinderColumns);
}

app::Lookup receiptsByAmount() {
    // The amount is searched as text. Str puts a blank before a positive number, and TRIM takes it
    // off, so 250 is matched as "250".
    return receipts("TRIM(str(AMOUNT)) as amt",
                    "ACCOUNT.acc_name, CHQ_NO, ACCOUNT.city, format(vouch_dt,'dd/MM/yyyy') as dt, NARRATION");
}

app::Lookup debtorsAndCreditors() {
    return {ThreeFields,
            "ACC_CD",
            "acc_name",
            "AREA, CITY, group_cd, PERSON_NM, FORMAT(cl_bal,'0.00') AS CLBAL",
            "ACCOUNT WHERE GROUP_CD = 85 OR GROUP_CD = 135 ORDER BY ACC_NAME",
            {900, 3500, 1400, 1400, 500, 1500, 1000},
            Search::ByName};
}

app::Lookup accountsByCity() {
    return {ThreeFields,
            "ACC_CD",
            "city",
            "acc_name, area",
            "ACCOUNT ORDER BY ACC_NAME",
            {600, 4000, 4000, 2000, 2000, 2000},
            Search::ByName};
}

app::Lookup pastRemarks() {
    return {OneField, "NARRATION", {}, {}, "RPTPAY", {4000}, Search::ByCode};
}

} // namespace accounts::lookups
