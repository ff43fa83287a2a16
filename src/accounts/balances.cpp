/*
 * Works out each account's closing balance from its opening balance and its ledger rows, and
 * stores it in ACCOUNT.CL_BAL. The database sums debits and credits in paise, movementOf() turns a
 * pair of sums into one signed movement, and storable() checks a balance before it is written. One
 * account is either moved by a known difference or summed afresh, while the two routines for the
 * whole books share totalsSql() and closingOf() and so arrive at the same values. Those two gather
 * their faults and throw before committing, so that one bad account holds back the whole run.
 */
#include "accounts/balances.h"

#include <QHash>

#include <cmath>

namespace accounts {
namespace {

using values::Paise;
using values::toPaise;

constexpr auto kStoreBalance = "UPDATE ACCOUNT SET CL_BAL = ? WHERE ACC_CD = ?";

/// A balance that could not be read back to the paisa is refused, with the entry that would cause it.
double storable(Paise balance) {
    return values::toRupees(toPaise(values::toRupees(balance)));
}

void storeBalance(db::Connection& books, const QString& account, Paise balance) {
    books.execute(kStoreBalance, {storable(balance), account});
}

/// The sums of the debit and of the credit rows, Null where there are none. They are in paise, since whole
/// numbers add up without error.
constexpr auto kSideSums =
    "Sum(IIf(VOUCH_TYPE = 'D', VOUCH_AMT * 100, NULL)), Sum(IIf(VOUCH_TYPE = 'C', VOUCH_AMT * 100, NULL))";

// The sums arrive in paise and toPaise() takes rupees, hence the division: debits of 12550 and
// credits of 5000 make 75.50 rupees, which is 7550 paise.
Paise movementOf(const db::Value& debits, const db::Value& credits) {
    return toPaise((debits.number() - credits.number()) / 100);
}

/// Each account's sums, from the ledger rows that name it.
QString totalsSql() {
    return QString("SELECT PARTY_CD, %1 FROM ALEDGER GROUP BY PARTY_CD").arg(kSideSums);
}

/// What RecalcClosingBalances stores for an account with ledger rows, whose sums these are; nothing when the
/// balance would pass what the books keep, which is then noted among the faults.
std::optional<double> closingOf(const db::Row& account, const db::Value& opening, const db::Row& sums,
                                QStringList& faults) {
    try {
        return storable(toPaise(opening.number()) + movementOf(sums[1], sums[2]));
    } catch (const values::Error&) {
        // Worked in plain doubles, because the sum in paise has just been refused; the figure
        // serves the message alone and is never stored.
        const double closing = opening.number() + (sums[1].number() - sums[2].number()) / 100;
        faults << QString(
                      "The balance of account %1 (%2) cannot be worked out: it would come to %3, more than "
                      "the books keep.")
                      .arg(account["ACC_CD"].text(), account["ACC_NAME"].text(),
                           values::fixedNumber(closing, 2));
        return std::nullopt;
    }
}

// Takes the account's cells by position, so the caller's SELECT must keep the order ACC_CD,
// ACC_NAME, GROUP_CD, OP_BAL. An account with rows on both sides gets two rows here, one for each
// total.
void noteTotal(db::Connection& books, const db::Row& account, const QString& column, const db::Value& sum) {
    if (!sum.isNull())
        books.insert("T_ACLST", {{"ACC_CD", account[0]},
                                 {"ACC_NAME", account[1]},
                                 {"GROUP_CD", account[2]},
                                 {"OP_BAL", account[3]},
                                 {column, values::roundHalfEven(sum.number() / 100)}});
}

/// How many faults a message names; it counts the others.
constexpr qsizetype kNamedFaults = 5;

// Seven faults give five lines and "And 2 more."; exactly five give no extra line.
QString listed(const QStringList& faults) {
    QStringList lines = faults.mid(0, kNamedFaults);
    if (faults.size() > kNamedFaults)
        lines << QString("And %1 more.").arg(faults.size() - kNamedFaults);
    return lines.join('\n');
}

} // namespace

Unpostable::Unpostable(const QStringList& faults) : values::Error(listed(faults)), m_faults(faults) {}

std::optional<Paise> keptPaise(const db::Value& cell) {
    // The comparison is negated rather than turned round so that NaN, which is not less than
    // anything, is refused too.
    if (!cell.isNumber() || !(std::abs(cell.number()) < kAmountLimit))
        return std::nullopt;
    return toPaise(cell.number());
}

QString caseBlind(const QString& code) {
    QString blind = code;
    // QChar::toUpper() on every letter would also fold accented ones, and so join codes that the
    // books keep apart.
    for (QChar& letter : blind) {
        if (letter >= 'a' && letter <= 'z')
            letter = letter.toUpper();
    }
    return blind;
}

int signOf(const QString& type) {
    if (type.size() != 1)
        return 0;
    const QChar letter = type.front().toUpper();
    return (letter == 'D') - (letter == 'C');
}

void moveBalance(db::Connection& books, const QString& account, Paise movement) {
    if (movement == 0)
        return;
    // A CL_BAL that cannot be read gives no base to add to, so the account is summed afresh. The
    // ledger rows must therefore be changed before this call; the fresh sum then already holds the
    // movement, which is not added again.
    const std::optional<Paise> balance =
        keptPaise(books.scalar("SELECT CL_BAL FROM ACCOUNT WHERE ACC_CD = ?", {account}));
    if (balance)
        storeBalance(books, account, *balance + movement);
    else
        AccountBalance(books, account);
}

Paise movementWithin(db::Connection& books, const QString& account, QDate from, QDate before) {
    QString sql = QString("SELECT %1 FROM ALEDGER WHERE PARTY_CD = ?").arg(kSideSums);
    db::Params params{account};
    for (const auto& [bound, condition] :
         {std::pair{from, " AND VOUCH_DT >= ?"}, {before, " AND VOUCH_DT < ?"}}) {
        // Each condition is appended together with its parameter, which keeps the placeholders and
        // the values in the same order after the account.
        if (bound.isValid()) {
            sql += condition;
            params.emplace_back(bound);
        }
    }
    // An aggregate without GROUP BY yields one row even when no ledger row matches, so row 0 is
    // there to read.
    const db::Recordset sums = books.query(sql, params);
    return movementOf(sums.at(0)[0], sums.at(0)[1]);
}

void AccountBalance(db::Connection& books, const QString& account) {
    const db::Value opening = books.scalar("SELECT OP_BAL FROM ACCOUNT WHERE ACC_CD = ?", {account});
    storeBalance(books, account, toPaise(opening.number()) + movementWithin(books, account));
}

void RecalcClosingBalances(db::Connection& books) {
    db::Transaction recalculation(books);
    books.execute("DELETE FROM T_ACLST");
    // Copies CL_BAL as it stood, so this has to run before the next statement overwrites it.
    books.execute("INSERT INTO T_ACLST SELECT ACC_CD, ACC_NAME, GROUP_CD, OP_BAL, CL_BAL FROM ACCOUNT");
    // Gives accounts without ledger rows their final balance, since the loop below visits only
    // codes that occur in the ledger.
    books.execute("UPDATE ACCOUNT SET CL_BAL = IIf(OP_BAL IS NULL, 0, OP_BAL)");
    QStringList faults;

    for (const db::Row& sums : books.query(totalsSql())) {
        const auto account = books.firstRow(
            "SELECT ACC_CD, ACC_NAME, GROUP_CD, OP_BAL FROM ACCOUNT WHERE ACC_CD = ?", {sums[0]});
        if (!account)
            continue;
        noteTotal(books, *account, "TOT_DR", sums[1]);
        noteTotal(books, *account, "TOT_CR", sums[2]);
        if (const std::optional<double> closing = closingOf(*account, (*account)["OP_BAL"], sums, faults))
            recalculation.executeInBulk(kStoreBalance, {*closing, sums[0]});
    }
    if (!faults.isEmpty())
        throw Unpostable(faults);
    recalculation.commit();
}

void mendClosingBalances(db::Connection& books) {
    QHash<QString, db::Row> totals;
    for (const db::Row& sums : books.query(totalsSql())) {
        // Keyed as the books compare codes, so that a ledger code "ab1" finds the account "AB1"
        // without a query for each account.
        if (sums[0].isText())
            totals.insert(caseBlind(sums[0].text()), sums);
    }
    db::Transaction mending(books);
    QStringList faults;
    for (const db::Row& account : books.query("SELECT ACC_CD, OP_BAL, CL_BAL, ACC_NAME FROM ACCOUNT")) {
        const db::Value& opening = account[1];
        const auto sums = totals.constFind(caseBlind(account[0].text()));
        // With no ledger rows the closing balance is the opening one, and a Null opening counts as
        // 0, as in the UPDATE of RecalcClosingBalances. When closingOf() reports a fault this
        // becomes empty, and the account is skipped.
        std::optional<db::Value> closing = opening.isNull() ? db::Value(0) : opening;
        if (sums != totals.cend())
            closing = closingOf(account, opening, *sums, faults);
        // The very value that RecalcClosingBalances stores, and not merely the same paise.
        if (closing && *closing != account[2])
            mending.executeInBulk(kStoreBalance, {*closing, account[0]});
    }
    if (!faults.isEmpty())
        throw Unpostable(faults);
    mending.commit();
}

} // namespace accounts
