/*
 * Rebuilds CAL by setting each selected customer's receipts against the debts, from the oldest on.
 * ON_AC_RECEIVABLES picks the customers and holds the transaction; addOpenDebts works through one
 * customer's opening balance and bills, and has a row written for each debt that the receipts do
 * not cover. Sums are compared and subtracted in paise and turned back into rupees as a row is
 * written.
 */
#include "reports/receivables.h"

#include "platform/values/number.h"
#include "reports/listing.h"

namespace reports {
namespace {

using values::Paise;
using values::toPaise;
using values::toRupees;

/// The size of CAL.PARTY_BL; the ledger's references may be longer.
constexpr int kReferenceLength = 50;

/// An opening balance or a debit row of the ledger.
struct Debt {
    Paise amount;
    QDate date;
    db::Value number;
    db::Value book;
    QString reference;
    db::Value narration;
};

// The indexes follow the SELECT in addOpenDebts and must change with it. A bill without a
// reference gets a full stop for one.
Debt debtOf(const db::Row& bill) {
    const QString reference = bill[4].text().left(kReferenceLength);
    QString narration = bill[5].text();
    narration.removeIf([](QChar c) { return QStringView(u",'()%@").contains(c); });
    return {toPaise(bill[0].number()),
            bill[1].date(),
            bill[2],
            bill[3],
            reference.isEmpty() ? "." : reference,
            narration};
}

// DATE_DIF is the debt's age on the last day: from 1 April to 30 April it is 29.
void addOpenDebt(db::Connection& books, const QString& party, const Debt& debt, Paise paid, QDate lastDay) {
    books.execute(
        "INSERT INTO CAL (VOUCH_NO, VOUCH_DT, PARTY_BL, BOOK_CD, PARTY_CD, CR, DR, CL_BAL, DATE_DIF,"
        " NARRATION) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {debt.number, debt.date, debt.reference, debt.book, party, toRupees(debt.amount), toRupees(paid),
         toRupees(debt.amount - paid), debt.date.daysTo(lastDay), debt.narration});
}

void addOpenDebts(db::Connection& books, const QString& party, Paise opening, const Request& request) {
    const QDate lastDay = request.period.to;
    const db::Value receipts =
        books.scalar("SELECT Sum(VOUCH_AMT) FROM ALEDGER WHERE PARTY_CD = ? AND VOUCH_TYPE = 'C'", {party});
    const db::Value bills = books.scalar(
        "SELECT Sum(VOUCH_AMT) FROM ALEDGER WHERE PARTY_CD = ? AND VOUCH_TYPE = 'D' AND VOUCH_DT <= ?",
        {party, lastDay});
    if (opening + toPaise(bills.number()) <= toPaise(receipts.number()))
        return;

    // Once the credit has run out every later bill is listed whole, a negative one too, so that the rows
    // always add up to what the customer owes.
    Paise credit = toPaise(receipts.number()) - std::min<Paise>(opening, 0);
    // Not the same as a credit of 0: a bill may use up the credit exactly, and a negative bill
    // after it must still add to the credit instead of being listed.
    bool exhausted = false;
    // With an opening balance of 100, receipts of 250 and bills of 120, 80 and 50, the opening
    // balance and the first bill are absorbed and leave a credit of 30. The 80 is written with 30
    // paid and 50 due, the 50 with nothing paid. The rows come to 100, which is 350 less 250.
    const auto settle = [&](Paise amount, const auto& describe) {
        if (exhausted ? amount == 0 : amount <= credit) {
            credit -= amount;
            return;
        }
        addOpenDebt(books, party, describe(), std::exchange(credit, 0), lastDay);
        exhausted = true;
    };
    // A negative opening balance is already part of the credit above, so only a positive one is a
    // debt.
    if (opening > 0)
        settle(opening, [&] { return Debt{opening, request.yearStart, 0, "OP", " OP"}; });
    // The order by date is what makes the oldest bill take the credit first.
    books.forEachRow("SELECT VOUCH_AMT, VOUCH_DT, VOUCH_NO, BOOK_CD, PARTY_BL, NARRATION FROM ALEDGER"
                     " WHERE PARTY_CD = ? AND VOUCH_TYPE = 'D' AND VOUCH_DT <= ? ORDER BY VOUCH_DT, PARTY_BL",
                     {party, lastDay}, [&](const db::Row& bill) {
                         settle(toPaise(bill[0].number()), [&] { return debtOf(bill); });
                     });
}

} // namespace

bool ON_AC_RECEIVABLES(db::Connection& books, const Request& request) {
    // Less than half a paisa is no balance.
    const Condition customers = conditionOf({.always = "(GROUP_CD = 85 OR GROUP_CD = 86) AND CL_BAL > 0.005",
                                             .filters = {{Party, "ACC_CD", Filter::Trimmed},
                                                         {Area, "AREA", Filter::Trimmed},
                                                         {City, "CITY", Filter::Trimmed},
                                                         {Category, "GROUP_CD", Filter::Number}}},
                                            request);
    db::Transaction build(books);
    books.execute("DELETE FROM CAL");
    const db::Recordset accounts = books.query(
        "SELECT ACC_CD, OP_BAL FROM ACCOUNT" + customers.sql + " ORDER BY ACC_CD", customers.params);
    for (const db::Row& account : accounts)
        addOpenDebts(books, account[0].text(), toPaise(account[1].number()), request);
    build.commit();
    // Tells whether customers were selected, not whether CAL has rows: one whose bills up to the
    // last day are covered gets none.
    return !accounts.isEmpty();
}

} // namespace reports
