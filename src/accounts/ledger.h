#pragma once

#include "platform/db/connection.h"

#include <vector>

/// The one way into the double-entry ledger, ALEDGER.
///
/// Two things hold before and after every call: each voucher's debits equal its credits, and each account's
/// CL_BAL is its OP_BAL plus its debits less its credits.
namespace ledger {

/// The most that a row's narration holds; a longer one is cut.
inline constexpr int kNarrationLength = 200;

/// A voucher is known by its book and its number.
struct Voucher {
    QString book;
    double number = 0;
    /// Not needed to remove a voucher.
    QDate date;
};

enum class Side { Debit, Credit };

/// One side of an entry. A column that is left out stays Null.
struct Posting {
    Side side = Side::Debit;
    /// The account whose balance moves.
    QString account;
    /// The other side of the entry, whose name a statement shows as the particulars.
    QString contra;
    /// In rupees; it may be 0 or negative.
    double amount = 0;
    /// PARTY_BL: the bill, challan or receipt number.
    db::Value reference;
    db::Value narration;
    /// The columns that only some books fill, such as SUB_DESC and CHQ_NO.
    db::Fields extras;
};
using Postings = std::vector<Posting>;

/// Puts `postings` in the place of the voucher's rows, or removes them when there are none, and moves the
/// closing balance of every account that the old or the new rows name. Call it inside the transaction that
/// writes the voucher. Throws values::Error, and changes nothing, when debits and credits differ.
void replace(db::Connection& books, const Voucher& voucher, const Postings& postings);

} // namespace ledger
