#include "accounts/final_accounts.h"

namespace accounts {
namespace {

/// Null for a side that has no rows. Summing both at once follows the ledger's index, and so needs no sort.
constexpr auto kBothSides =
    "Sum(IIf(VOUCH_TYPE = 'D', VOUCH_AMT, NULL)), Sum(IIf(VOUCH_TYPE = 'C', VOUCH_AMT, NULL))";

/// Adds a row for each side of `movement`, which holds an account's code, its debits and its credits. A code
/// that names no account is in group 0 and has no name.
void addMovement(db::Connection& books, const db::Row& movement, const QString& insert) {
    const db::Value& code = movement[0];
    const auto account = books.firstRow("SELECT ACCOUNT.GROUP_CD, GROUP_NAME, ACC_NAME FROM ACCOUNT"
                                        " LEFT JOIN GRP ON GRP.GROUP_CD = ACCOUNT.GROUP_CD WHERE ACC_CD = ?",
                                        {code});
    const auto add = [&](const db::Value& debit, const db::Value& credit) {
        books.execute(insert,
                      account ? db::Params{code, (*account)[0], (*account)[1], (*account)[2], debit, credit}
                              : db::Params{code, 0, {}, {}, debit, credit});
    };
    if (!movement[1].isNull())
        add(movement[1], 0);
    if (!movement[2].isNull())
        add(0, movement[2]);
}

void addMovements(db::Connection& books, const QString& columns, const QString& sums,
                  const db::Params& dates) {
    const QString insert = "INSERT INTO T_FINALNEW (ACC_CD, GROUP_CD, GROUP_NAME, ACC_NAME, " + columns +
                           ") VALUES (?, ?, ?, ?, ?, ?)";
    books.forEachRow(sums.arg(kBothSides), dates,
                     [&](const db::Row& movement) { addMovement(books, movement, insert); });
}

} // namespace

void BuildFinalAccounts(db::Connection& books, values::Period period) {
    db::Transaction build(books);
    books.execute("DELETE FROM T_FINALNEW");
    books.execute("INSERT INTO T_FINALNEW SELECT ACCOUNT.GROUP_CD, GROUP_NAME, ACC_CD, ACC_NAME,"
                  " IIf(OP_BAL > 0, OP_BAL, 0) AS OP_BALDR, IIf(OP_BAL < 0, -OP_BAL, 0) AS OP_BALCR"
                  " FROM GRP INNER JOIN ACCOUNT ON GRP.GROUP_CD = ACCOUNT.GROUP_CD"
                  " ORDER BY ACCOUNT.GROUP_CD, ACC_CD");
    addMovements(books, "TR_BALDR, TR_BALCR",
                 "SELECT PARTY_CD, %1 FROM ALEDGER WHERE VOUCH_DT >= ? AND VOUCH_DT <= ? GROUP BY PARTY_CD",
                 {period.from, period.to});
    // Group 10 is the opening stock, and the assets and liabilities begin at 70.
    addMovements(books, "OP_BALTDR, OP_BALTCR",
                 "SELECT ACC_CD, %1 FROM ACCOUNT INNER JOIN ALEDGER ON PARTY_CD = ACC_CD"
                 " WHERE VOUCH_DT < ? AND (GROUP_CD = 10 OR GROUP_CD >= 70) GROUP BY ACC_CD",
                 {period.from});
    build.commit();
}

} // namespace accounts
