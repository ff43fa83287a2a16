#pragma once

#include "app/stamps.h"
#include "masters/lookups.h"
#include "platform/db/connection.h"
#include "platform/values/error.h"
#include "quotations/quotation.h"

/// Quotations in the books: a QUOT row and its QUOTITM rows.
namespace quotations {

/// What a refusal is about.
enum class Field { Number, Date, Party, Lines };
using Refusal = values::Refusal<Field>;

/// Fills in the entry type, billing party and category that rows from older files lack.
void repairOldQuotations(db::Connection& books);

bool hasQuotations(db::Connection& books);
double nextQuotationNumber(db::Connection& books);
/// Counts on from the reference of the quotation with the highest number.
QString nextRefNo(db::Connection& books);

/// Refuses a number that a quotation has.
void checkNumberIsFree(db::Connection& books, double number);

std::optional<Quotation> loadQuotation(db::Connection& books, double number);

/// Stores the quotation with the lines that are kept (see app::isKeptLine) and returns their totals. The only
/// quotation that it may replace is the one numbered `recalled`. A quotation whose grand total is below zero
/// is refused.
Totals saveQuotation(db::Connection& books, Quotation quotation, const app::Stamps& stamps,
                     std::optional<double> recalled = {});

void deleteQuotation(db::Connection& books, double number);

/// The item of this name that has a unit, if there is one.
std::optional<masters::Item> itemNamed(db::Connection& books, const QString& name);

/// The party's invoices that have the item on them, newest first.
db::Recordset earlierSales(db::Connection& books, const QString& party, const QString& itemCode);

} // namespace quotations
