#pragma once

#include "platform/db/connection.h"
#include "platform/values/number.h"

/// The closing balances, ACCOUNT.CL_BAL: the opening balance plus the debits less the credits, so that a
/// positive one is a debit balance. A code that names no account is passed over.
namespace accounts {

/// What a ledger row of this VOUCH_TYPE adds to its account: a debit its amount, a credit the negative.
values::Paise movementOf(const QString& type, double amount);

/// Follows a change of the account's ledger rows, in a time that does not depend on how many it has.
void moveBalance(db::Connection& books, const QString& account, values::Paise movement);

/// Sums one account's ledger rows afresh.
void AccountBalance(db::Connection& books, const QString& account);

/// Sums every account's ledger rows afresh, and leaves the totals in T_ACLST.
void RecalcClosingBalances(db::Connection& books);

} // namespace accounts
