#pragma once

#include "platform/values/date.h"
#include "platform/values/error.h"
#include "sales/invoice_rows.h"

/// Numbering, checking, saving, finding and deleting the invoices of a company-year.
namespace sales {

/// What a refusal is about.
enum class Field { VoucherNo, Date, Party, Consignee, BillNo, Lines };
using Refusal = values::Refusal<Field>;

double nextVoucherNo(db::Connection& books);
/// The first bill number after that of the type's latest invoice that no invoice of the year has.
QString nextBillNo(db::Connection& books, const QString& billType);

// What Enter checks box by box, and the save once more. Each throws a Refusal.
void checkNewVoucherNo(db::Connection& books, double number);
void checkDate(QDate date, const values::Period& period);
/// A bill number is unique in the year, whatever the bill type. The type and number that the saved form of
/// this same invoice bears are no duplicate.
void checkBillNo(db::Connection& books, const Invoice& invoice);

/// Checks the invoice and writes its header, its kept lines and its ledger rows, all or nothing. The totals
/// are those of the lines. `recalledNo` is the number of the saved invoice that is being modified; without it
/// the invoice is a new one.
void saveInvoice(db::Connection& books, Invoice invoice, const values::Period& period,
                 const app::Stamps& stamps, std::optional<double> recalledNo = std::nullopt);

/// Removes the invoice's header, lines and ledger rows, all or nothing.
void deleteInvoice(db::Connection& books, double number);

bool hasInvoices(db::Connection& books);
std::optional<SavedInvoice> findInvoice(db::Connection& books, double number);

/// Whether a saved invoice was taxed within the company's state: as the split of its lines says; where none
/// of them is taxed, as the place of supply that was kept for it says; else as the master places its party.
bool wasTaxedWithinState(db::Connection& books, const SavedInvoice& invoice);

/// The party's last six sales of an item in a unit, newest first.
db::Recordset rateHistory(db::Connection& books, const QString& party, const QString& itemCode,
                          const QString& unit);

} // namespace sales
