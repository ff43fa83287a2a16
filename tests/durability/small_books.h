#pragma once

#include "platform/db/connection.h"
#include "sales/invoice.h"

#include <QStringList>

namespace durability {

/// A key in the raw form, which spares each of thousands of openings the stretching of a password.
inline constexpr auto kKey = "x'000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f'";

/// Makes a company-year with two parties, two items, invoices 1 to 3 and receipt 1, and closes it.
void makeSmallBooks(const QString& path);

/// Saves an invoice, in place of any of that number. Its party, lines and transporter go by `variant`.
void putInvoice(db::Connection& books, int number, int variant);
/// Likewise a receipt.
void putReceipt(db::Connection& books, int number, int variant);

/// Every row of the tables that vouchers are written to.
QStringList vouchersOf(db::Connection& books);
/// Every table with its columns and rows, every key and every stored query.
QStringList everythingOf(db::Connection& books);

/// Whether the debits equal the credits, and the closing balances are those that a re-post would give.
bool isBalanced(db::Connection& books);

} // namespace durability
