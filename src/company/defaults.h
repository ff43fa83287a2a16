#pragma once

#include "platform/db/connection.h"
#include "platform/values/date.h"

/// The rows that every company-year counts on. Each is added only where it is missing, and one that the file
/// refuses is passed over, so that damaged books still open and can be checked.
namespace company {

/// The parameter rows whose flag is cleared when no other copy of the program has the books open.
inline constexpr int kFirstInUseRow = 221;
inline constexpr int kLastInUseRow = 226;

/// What the parameter rows say.
struct Parameters {
    /// Where the file has no parameter table, these stay.
    values::Period period{QDate(2023, 4, 1), QDate(2034, 3, 31)};
    int invoiceDesign = 1;
    int quotationDesign = 7;
    int challanDesign = 8;
};

/// Adds the parameter rows, the system accounts, the account groups and the tax codes, in this order and each
/// only if its table exists, and writes nothing that is there already. The years are the financial year's,
/// in four digits. Each row that the books' structure or rows refuse is passed over, so that it throws only
/// when the file fails.
Parameters seedDefaults(db::Connection& books, int firstYear, int lastYear);

Parameters SeedSettings(db::Connection& books, int firstYear, int lastYear);
/// What the parameter rows say, and the standard values of the rows that are missing; writes nothing.
Parameters readParameters(db::Connection& books, int firstYear, int lastYear);
void SeedAccounts(db::Connection& books);
/// Also removes the groups that left the chart, and moves their accounts to groups that are in it.
void SeedGroups(db::Connection& books);
void SeedTaxCodes(db::Connection& books);

/// Adds the print layouts 1 to 9 that are missing. Unlike the others, it passes over no refusal.
void SeedPrintLayouts(db::Connection& books);

} // namespace company
