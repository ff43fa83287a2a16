#pragma once

#include "app/stamps.h"
#include "challans/challan.h"
#include "platform/db/connection.h"
#include "platform/values/error.h"

/// Challans in the books: a CHLN row, its CHLNITM rows and two ledger rows.
namespace challans {

/// What a refusal is about.
enum class Field { Number, Date, Party, ChallanNo, Lines };
using Refusal = values::Refusal<Field>;

double nextEntryNumber(db::Connection& books);
/// Counts on from the challan of this type that was entered last, not from the type's highest number.
double nextChallanNo(db::Connection& books, const QString& type);

/// Refuses an entry number that a challan has.
void checkNumberIsFree(db::Connection& books, double number);
/// Refuses the challan's type and challan number when any entry but `own` has them.
void checkChallanNoIsFree(db::Connection& books, const Challan& challan, std::optional<double> own);

std::optional<Challan> loadChallan(db::Connection& books, double number);

/// Stores and posts the challan with the lines that are kept (see app::isKeptLine), and returns its totals.
/// The only challan that it may replace is the one numbered `recalled`.
Totals saveChallan(db::Connection& books, Challan challan, const app::Stamps& stamps,
                   std::optional<double> recalled = {});

/// Takes the challan out of the books and the ledger.
void deleteChallan(db::Connection& books, double number);

/// What the party was charged for the item and unit on earlier challans, newest first.
db::Recordset rateHistory(db::Connection& books, const QString& party, const QString& itemCode,
                          const QString& unit);

} // namespace challans
