#pragma once

#include "platform/db/connection.h"

#include <functional>

/// The full re-post: the ledger and the closing balances, made again from the stored vouchers.
namespace accounts {

enum class RepostStep { Receipts, Sales, Challans, Balances };

/// Rows of amount 0 move no balance. Opening a company keeps them; the posting window clears them away.
enum class ZeroRows { Keep, Remove };

/// Empties the ledger, posts all receipts, sales invoices and challans, and recomputes every balance, in one
/// transaction: when it throws, the old ledger and balances stand. `starting` is told of each step before it
/// runs; it may repaint, but must not touch the books.
void repost(db::Connection& books, ZeroRows zeroRows, const std::function<void(RepostStep)>& starting = {});

/// What opening a company does: leaves the ledger and the closing balances as repost() with ZeroRows::Keep
/// would, row for row and to the last bit, but writes only the vouchers whose rows differ from those that it
/// would write, and only the balances that differ, in one transaction. Rows of vouchers that no longer exist
/// go. T_ACLST is left as it was.
void repostChanged(db::Connection& books, const std::function<void(RepostStep)>& starting = {});

} // namespace accounts
