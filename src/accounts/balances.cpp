#include "accounts/balances.h"

namespace accounts {
namespace {

using values::Paise;
using values::toPaise;

void storeBalance(db::Connection& books, const QString& account, Paise balance) {
    // A balance that could not be read back to the paisa is refused here, with the entry that would cause it.
    const double rupees = values::toRupees(toPaise(values::toRupees(balance)));
    books.execute("UPDATE ACCOUNT SET CL_BAL = ? WHERE ACC_CD = ?", {rupees, account});
}

} // namespace

int signOf(const QString& type) {
    if (type.size() != 1)
        return 0;
    const QChar letter = type.front().toUpper();
    return (letter == 'D') - (letter == 'C');
}

void moveBalance(db::Connection& books, const QString& account, Paise movement) {
    if (movement == 0)
        return;
    const db::Value balance = books.scalar("SELECT CL_BAL FROM ACCOUNT WHERE ACC_CD = ?", {account});
    if (balance.isNull())
        AccountBalance(books, account);
    else
        storeBalance(books, account, toPaise(balance.number()) + movement);
}

void AccountBalance(db::Connection& books, const QString& account) {
    Paise balance = toPaise(books.scalar("SELECT OP_BAL FROM ACCOUNT WHERE ACC_CD = ?", {account}).number());
    books.forEachRow(
        "SELECT VOUCH_TYPE, VOUCH_AMT FROM ALEDGER WHERE PARTY_CD = ?", {account},
        [&](const db::Row& row) { balance += signOf(row[0].text()) * toPaise(row[1].number()); });
    storeBalance(books, account, balance);
}

void RecalcClosingBalances(db::Connection& books) {
    db::Transaction recalculation(books);
    books.execute("DELETE FROM T_ACLST");
    books.execute("INSERT INTO T_ACLST SELECT ACC_CD, ACC_NAME, GROUP_CD, OP_BAL, CL_BAL FROM ACCOUNT");
    books.execute("UPDATE ACCOUNT SET CL_BAL = IIf(OP_BAL IS NULL, 0, OP_BAL)");
    books.execute("INSERT INTO T_ACLST SELECT GROUP_CD, ACC_CD, ACC_NAME, OP_BAL, 0 AS CL_BAL,"
                  " IIf(VOUCH_TYPE = 'C', Sum(VOUCH_AMT), 0) AS TOT_CR,"
                  " IIf(VOUCH_TYPE = 'D', Sum(VOUCH_AMT), 0) AS TOT_DR"
                  " FROM ALEDGER, ACCOUNT WHERE ALEDGER.PARTY_CD = ACCOUNT.ACC_CD"
                  " GROUP BY ACC_CD, ACC_NAME, GROUP_CD, VOUCH_TYPE, OP_BAL");
    for (const db::Row& total :
         books.query("SELECT ACC_CD, Sum(TOT_DR), Sum(TOT_CR) FROM T_ACLST GROUP BY ACC_CD"))
        moveBalance(books, total[0].text(), toPaise(total[1].number() - total[2].number()));
    recalculation.commit();
}

} // namespace accounts
