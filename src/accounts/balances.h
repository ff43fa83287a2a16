#pragma once

#include "platform/db/connection.h"
#include "platform/values/error.h"
#include "platform/values/number.h"

#include <QStringList>

#include <optional>

/// The closing balances, ACCOUNT.CL_BAL: the opening balance plus the debits less the credits, so that a
/// positive one is a debit balance. A code that names no account is passed over.
namespace accounts {

/// The least amount in rupees that the books cannot keep to the paisa, which values::toPaise() refuses.
inline constexpr double kAmountLimit = 1e13;

/// What the books hold that no posting can take as it stands: a voucher, or an account, that another program
/// left so. It is found before anything is written, so that the ledger and the balances stand as they were;
/// the message names the first few, and says how many more there are.
class Unpostable : public values::Error {
public:
    explicit Unpostable(const QStringList& faults);
    /// Each voucher or account, and why, as a sentence.
    const QStringList& faults() const { return m_faults; }

private:
    QStringList m_faults;
};

/// The amount in a cell, unless the cell holds no number that the books can keep, as another program may
/// have left it.
std::optional<values::Paise> keptPaise(const db::Value& cell);

/// A code as the books compare codes, which mind no case of the letters A to Z alone.
QString caseBlind(const QString& code);

/// What a ledger row of this VOUCH_TYPE does to its account: 1 for a debit, -1 for a credit, else 0.
int signOf(const QString& type);

/// Follows a change of the account's ledger rows, in a time that does not depend on how many it has.
void moveBalance(db::Connection& books, const QString& account, values::Paise movement);

/// The account's debits less its credits, from the first day up to but without the second. An invalid day is
/// no bound.
values::Paise movementWithin(db::Connection& books, const QString& account, QDate from = {},
                             QDate before = {});

/// Sums one account's ledger rows afresh.
void AccountBalance(db::Connection& books, const QString& account);

/// Sums every account's ledger rows afresh, and leaves the totals in T_ACLST.
void RecalcClosingBalances(db::Connection& books);

/// Stores what RecalcClosingBalances would in each account whose CL_BAL differs from it, and writes nothing
/// else.
void mendClosingBalances(db::Connection& books);

} // namespace accounts
