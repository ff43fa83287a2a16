/*
 * Brings a company-year's books up to a set of standard rows held in the constant tables below,
 * and reads the period and the designs back from SPSFILE. seedDefaults deals with the parameter
 * rows first, then with accounts, groups and tax codes inside one shared transaction. Their
 * inserts all go through addIfMissing, which looks for the key, drops the columns that the table
 * lacks and works in a transaction of its own, so that a refused row undoes only itself.
 * SeedPrintLayouts stands apart: it inserts directly and seedDefaults does not call it.
 */
#include "company/defaults.h"

#include "app/codes.h"
#include "platform/db/catalogue.h"
#include "platform/values/number.h"
#include "platform/values/text.h"
#include "schema/attempt.h"
#include "schema/structure.h"

#include <algorithm>

namespace company {
namespace {

// Numbers of the parameter rows.
constexpr int kPeriodFromRow = 211;
constexpr int kPeriodToRow = 212;

// A design number that is kept as the quantity of a parameter row. The member that `design` points
// to supplies the quantity of a new row and receives the stored one.
struct DesignRow {
    int number;
    const char* name;
    int Parameters::*design;
};
// In books without these rows, 371 is added with the quantity 1, 372 with 7 and 373 with 8, which
// are the initial values in Parameters.
constexpr DesignRow kDesignRows[] = {
    {371, "Bill Format", &Parameters::invoiceDesign},
    {372, "Quot Format", &Parameters::quotationDesign},
    {373, "Challan Format", &Parameters::challanDesign},
};

// `group` goes into GROUP_CD and has to be a code of kChart. seedDefaults adds the accounts before
// the groups, so in new books the group's own row follows later.
struct Account {
    const char* code;
    const char* name;
    int group;
};
constexpr Account kAccounts[] = {
    {app::account::Sales, "SALES A/C", 21},
    {app::account::SalesTax, "SALES TAX A/C", 132},
    {app::account::Cash, "CASH A/C", 88},
    {app::account::SalesDiscount, "SALES DISCOUNT A/C", 40},
    {app::account::Packing, "PACKING & FORWARDING CHARGES", 51},
    {app::account::RoundOff, "ROUND OFF", 40},
    {app::account::Cgst, "OUTPUT CGST", 132},
    {app::account::Sgst, "OUTPUT SGST", 132},
    {app::account::Igst, "OUTPUT IGST", 132},
};

// `account` and `accountName` repeat the code and the name of a row in kAccounts, so the two
// tables have to be changed together.
struct TaxCode {
    int code;
    const char* name;
    const char* account;
    const char* accountName;
};
constexpr TaxCode kTaxCodes[] = {
    {31, "CGST", app::account::Cgst, "OUTPUT CGST"},
    {32, "SGST", app::account::Sgst, "OUTPUT SGST"},
    {33, "IGST", app::account::Igst, "OUTPUT IGST"},
};

// A `parent` of 0 marks a top group. Any other is the code of another row: 37 lies under 35, which
// lies under 3.
struct Group {
    int code;
    const char* name;
    int parent;
};
/// Codes from 10 to 51 are trading and profit-and-loss groups, those from 75 on balance-sheet groups.
// clang-format off
constexpr Group kChart[] = {
    {1, "TRADING EXPENSE", 0},
    {2, "TRADING INCOME", 0},
    {3, "P&L EXPENSE", 0},
    {4, "P&L INCOME", 0},
    {5, "ASSETS", 0},
    {6, "CAPITAL & LIABILITY", 0},
    {10, "OPENING STOCK", 1},
    {11, "PURCHASE ACCOUNTS", 1},
    {13, "DIRECT EXPENSES", 1},
    {15, "STOCK IN", 1},
    {16, "WASTAGE", 1},
    {21, "SALES ACCOUNTS", 2},
    {22, "SALES CHARGES", 2},
    {25, "STOCK OUT", 2},
    {26, "WASTAGE GOODS OUT", 2},
    {33, "INDIRECT EXPENSES", 3},
    {35, "ADMINISTRATIVE EXPENSES", 3},
    {37, "SALARY EXPENSES", 35},
    {40, "MISC. EXPENSES", 3},
    {51, "MISC. INCOMES", 4},
    {75, "FIXED ASSETS", 5},
    {76, "INVESTMENTS", 5},
    {77, "DEPOSITS - ASSET", 5},
    {78, "CURRENT ASSETS", 5},
    {81, "LOANS & ADVANCES - ASSET", 78},
    {85, "SUNDRY DEBITORS", 78},
    {87, "BANK ACCOUNTS", 78},
    {88, "CASH ACCOUNTS", 78},
    {95, "PRE-OPERATIVE EXPENSES", 5},
    {121, "CAPITAL ACCOUNTS", 6},
    {122, "EQUITY", 6},
    {125, "LOANS - LIABILITY", 6},
    {127, "BANK O/D ACCOUNTS", 125},
    {128, "SECURED LOANS", 125},
    {129, "UNSECURED LOANS", 125},
    {130, "CURRENT LIABILITY ", 6},
    {132, "DUTIES & TAXES", 130},
    {133, "PROVISIONS", 130},
    {135, "SUNDRY CreditORS", 130},
};
/// The groups that read otherwise when they are put back into a table in use.
constexpr Group kRestoredGroups[] = {
    {51, "MISC. INCOME", 4},
    {77, "DEPOSITS - ASSETS", 5},
    {81, "LOANS & ADVANCES - ASSETS", 5},
    {87, "BANK ACCOUNTS", 5},
    {88, "CASH ACCOUNTS", 5},
    {130, "CURRENT LIABILITY", 6},
};
// clang-format on
constexpr int kRetiredGroup = 31;
// Where accounts go when their group is taken away: to 33 from an INDIRECT EXPENSES under a code
// outside the chart, to 133 from kRetiredGroup.
constexpr int kIndirectExpenses = 33;
constexpr int kProvisions = 133;

// One row of HIDELINESET. `document` fills both PRNNAME and BTNNM; the columns that are 1 for
// every layout are written by SeedPrintLayouts itself.
struct PrintLayout {
    int number;
    const char* document;
    const char* file;
    const char* sheet;
    const char* query;
    int headerLines;
    int footerLines;
    int pageLines;
    int pages;
};
// The initial designs in Parameters, 1, 7 and 8, are here the numbers of a GST INVOICE, the
// QUOTATION and a CHALLAN.
constexpr PrintLayout kPrintLayouts[] = {
    {1, "GST INVOICE", "INVGST1", "BILL", "GSTBLPRN", 16, 12, 24, 3},
    {2, "GST INVOICE", "INVGST2", "BILL", "GSTBLPRN", 21, 14, 22, 3},
    {3, "GST INVOICE", "INVGST3", "BILL", "GSTBLPRN", 17, 14, 22, 7},
    {4, "GST INVOICE", "INVGST4", "BILL", "GSTBLPRN", 15, 16, 20, 2},
    {5, "GST INVOICE", "INVGST5", "BILL", "GSTBLPRN", 21, 14, 22, 3},
    {6, "GST INVOICE", "INVGST6", "BILL", "GSTBLPRN", 17, 14, 22, 7},
    {7, "QUOTATION", "QUOTITM", "QUOT", "QUOTPRN", 15, 14, 22, 7},
    {8, "CHALLAN", "INVGEN1", "D_C", "CHLNPRN", 4, 4, 17, 6},
    {9, "CHALLAN", "INVGEN2", "D_C", "CHLNPRN", 6, 4, 26, 3},
};

/// Runs a step as a whole or not at all, and says nothing when the file's structure or rows rule it out.
void quietly(db::Connection& books, const std::function<void()>& step) {
    // The transaction lives inside the attempt, so a step that throws is rolled back before the
    // failure is either passed over or let through.
    schema::attempt([&] {
        db::Transaction whole(books);
        step();
        whole.commit();
    });
}

/// Whether the table lacks the row whose key is the first of `row`'s fields.
bool lacks(db::Connection& books, const QString& table, const db::Fields& row) {
    // The key has to be the first field of every row handed in, and the list must not be empty.
    // Nothing else is compared: a row with the same key and other contents counts as present and
    // is left alone.
    const db::Field& key = row.front();
    return !books.firstRow(QString("SELECT %2 FROM %1 WHERE %2 = ?").arg(table, key.column), {key.value});
}

/// Adds the row with those of its columns that the table has.
void addIfMissing(db::Connection& books, const QString& table, db::Fields row) {
    quietly(books, [&] {
        if (!lacks(books, table, row))
            return;
        const std::vector<db::Column> columns = db::Catalogue(books).columns(table);
        // Books with a narrower table still get the row: an SPSFILE without VOUCH_FLAG takes the
        // other six columns. `row` is passed by value because fields are struck from it here.
        std::erase_if(row, [&](const db::Field& field) {
            return std::ranges::none_of(columns, [&](const db::Column& column) {
                return values::sameText(column.name, field.column);
            });
        });
        books.insert(table, row);
    });
}

/// Whether the parameter rows that are missing are added, or only read.
enum class Missing { Added, Left };

/// Makes sure of a parameter row, if asked to, and returns one of its columns; Null when the books' structure
/// or rows rule that out.
db::Value parameter(db::Connection& books, Missing missing, int number, const QString& column, QDate date,
                    const QString& name, int quantity = 0) {
    // VOUCH_NO leads because lacks() takes the first field as the key. `date`, `name` and
    // `quantity` count only for a row that is added; one that is there keeps its own.
    const db::Fields row{{"VOUCH_NO", number},    {"VOUCH_DT", date}, {"VOUCH_CD", ""}, {"VOUCH_NM", name},
                         {"VOUCH_QTY", quantity}, {"VOUCH_AMT", 0},   {"VOUCH_FLAG", 0}};
    db::Value value;
    // A failure of the file itself is never passed over: it would only come again at the next statement.
    schema::attempt([&] {
        // A row that is there needs no wait for another program's lock.
        if (missing == Missing::Added && lacks(books, "SPSFILE", row))
            addIfMissing(books, "SPSFILE", row);
        // A column name cannot be bound like a value, so it is joined into the statement; the
        // callers pass literals. A row that is still missing leaves the result Null, which they
        // replace with the standard value.
        value = books.scalar("SELECT " + column + " FROM SPSFILE WHERE VOUCH_NO = ?", {number});
    });
    return value;
}

// A stored value that gives no valid date yields to `standard` in the result only; the row in the
// file is not corrected.
QDate dateParameter(db::Connection& books, Missing missing, int number, const QString& name, QDate standard) {
    const QDate stored = parameter(books, missing, number, "VOUCH_DT", standard, name).date();
    return stored.isValid() ? stored : standard;
}

Parameters settings(db::Connection& books, Missing missing, int firstYear, int lastYear) {
    Parameters parameters;
    // The standard period runs from 1 April of the first year to 31 March of the last: 2023 and
    // 2024 give 1 April 2023 to 31 March 2024.
    parameters.period = {dateParameter(books, missing, kPeriodFromRow, "Period From", QDate(firstYear, 4, 1)),
                         dateParameter(books, missing, kPeriodToRow, "Period To", QDate(lastYear, 3, 31))};
    // The rows added below are dated with the start as stored, which may differ from the standard
    // one.
    const QDate start = parameters.period.from;

    if (missing == Missing::Added) {
        // Only the presence of these six rows, 221 to 226, matters here. The flag that comes back
        // is dropped, which is why a mere reading skips the loop.
        for (int number = kFirstInUseRow; number <= kLastInUseRow; ++number)
            parameter(books, missing, number, "VOUCH_FLAG", start, "In Use");
    }

    for (const DesignRow& row : kDesignRows) {
        // A reference into `parameters`: it still holds the initial value when it is passed as the
        // quantity of a new row, and keeps it if the stored value is Null.
        int& design = parameters.*row.design;
        const db::Value stored = parameter(books, missing, row.number, "VOUCH_QTY", start, row.name, design);
        // Rounds half to even and then limits to the 16-bit range: 2.5 becomes 2, and 40000
        // becomes 32767. The limit has to come before the cast, since converting a double that
        // does not fit an int is undefined.
        if (!stored.isNull())
            design =
                static_cast<int>(std::clamp(values::roundHalfEven(stored.number(), 0), -32768.0, 32767.0));
    }
    return parameters;
}

// Shared by addGroup and the comparison below, so that the comparison looks for exactly what an
// insert would write.
db::Fields groupRow(const Group& group) {
    return {{"GROUP_CD", group.code}, {"GROUP_NAME", group.name}, {"SUB_GROUP", group.parent}};
}

void addGroup(db::Connection& books, const Group& group) {
    addIfMissing(books, "GRP", groupRow(group));
}

/// Whether the one row named INDIRECT EXPENSES is the group of the chart, exactly as adding it writes it,
/// with its other columns at their defaults. Deleting it and adding it again would then change nothing.
bool isOnlyTheChartsIndirectExpenses(db::Connection& books) {
    const db::Recordset named = books.query("SELECT * FROM GRP WHERE GROUP_NAME = 'INDIRECT EXPENSES'");
    // With no such row the caller's DELETE finds nothing; with several, all of them go and
    // SeedGroups adds the chart's one again.
    if (named.count() != 1)
        return false;
    // 33 has to stay in kChart, because the row found is used without a test for the end.
    const db::Fields added = groupRow(*std::ranges::find(kChart, kIndirectExpenses, &Group::code));
    // Goes through the table's columns and not the row's, so that columns unknown to groupRow are
    // compared as well; one without a default has to be Null. A group 33 whose parent is 5 instead
    // of 3 fails here and is written anew.
    for (const db::Column& column : db::Catalogue(books).columns("GRP")) {
        const auto field = std::ranges::find_if(
            added, [&](const db::Field& field) { return values::sameText(field.column, column.name); });
        const db::Value written = field != added.end()  ? field->value
                                  : column.defaultValue ? db::Value(*column.defaultValue)
                                                        : db::Value();
        if (named.at(0)[column.name] != written)
            return false;
    }
    return true;
}

// A Null `from` moves nothing, since a comparison with Null is not true in SQL. Without an ACCOUNT
// table the groups can still be put in order.
void moveAccounts(db::Connection& books, const db::Value& from, int to) {
    if (schema::TableExists(books, "ACCOUNT"))
        books.execute("UPDATE ACCOUNT SET GROUP_CD = ? WHERE GROUP_CD = ?", {to, from});
}

void removeRetiredGroups(db::Connection& books) {
    books.execute("DELETE GRP.* FROM GRP WHERE GROUP_CD = ?", {kRetiredGroup});
    // Does not depend on the DELETE having found a row: accounts that still carry 31 are moved
    // even if the group itself went earlier.
    moveAccounts(books, kRetiredGroup, kProvisions);

    // A code of the chart comes back, under its right name, and so keeps its accounts.
    for (const db::Row& group :
         books.query("SELECT GROUP_CD FROM GRP WHERE GROUP_NAME = 'INDIRECT EXPENSES'")) {
        // If INDIRECT EXPENSES stands under 60, which the chart lacks, its accounts move to 33. If
        // it stands under 35, they stay, and SeedGroups adds 35 again as ADMINISTRATIVE EXPENSES.
        if (std::ranges::find(kChart, group[0].number(), &Group::code) == std::end(kChart))
            moveAccounts(books, group[0], kIndirectExpenses);
    }
    // Has to follow the loop, which reads the codes from the very rows that go here.
    if (!isOnlyTheChartsIndirectExpenses(books))
        books.execute("DELETE GRP.* FROM GRP WHERE GROUP_NAME = 'INDIRECT EXPENSES'");
}

} // namespace

Parameters seedDefaults(db::Connection& books, int firstYear, int lastYear) {
    Parameters parameters;
    // Kept outside the transaction below, so that a refusal there does not undo the parameter
    // rows.
    if (schema::TableExists(books, "SPSFILE"))
        parameters = SeedSettings(books, firstYear, lastYear);
    // One wait for the disk, and not one for each row.
    quietly(books, [&] {
        if (schema::TableExists(books, "ACCOUNT"))
            SeedAccounts(books);
        if (schema::TableExists(books, "GRP"))
            SeedGroups(books);
        if (schema::TableExists(books, "DISCHTAX"))
            SeedTaxCodes(books);
    });
    return parameters;
}

Parameters SeedSettings(db::Connection& books, int firstYear, int lastYear) {
    return settings(books, Missing::Added, firstYear, lastYear);
}

// Without SPSFILE the years are not used: the result is then the fixed period and designs of
// Parameters, just as in seedDefaults.
Parameters readParameters(db::Connection& books, int firstYear, int lastYear) {
    return schema::TableExists(books, "SPSFILE") ? settings(books, Missing::Left, firstYear, lastYear)
                                                 : Parameters();
}

// An account is known by ACC_CD alone, so one that was renamed or moved to another group stays as
// it is.
void SeedAccounts(db::Connection& books) {
    for (const Account& account : kAccounts) {
        addIfMissing(books, "ACCOUNT",
                     {{"ACC_CD", account.code},
                      {"ACC_NAME", account.name},
                      {"GROUP_CD", account.group},
                      {"AREA", "."},
                      {"CITY", "."},
                      {"PINCODE", "."},
                      {"OP_BAL", 0},
                      {"CL_BAL", 0},
                      {"CREDIT_DAY", 0},
                      {"ANOTHER_CD", app::kSalesman}});
    }
}

// Removal and refilling share one transaction. If the removal is refused, for instance because GRP
// has no GROUP_NAME, the chart is not filled in either; a single refused group is merely left out.
void SeedGroups(db::Connection& books) {
    quietly(books, [&] {
        removeRetiredGroups(books);
        // The group INDIRECT EXPENSES that was left in place counts as gone, as it would have been deleted.
        const bool inUse =
            books
                .scalar(
                    "SELECT COUNT(*) FROM GRP WHERE GROUP_NAME IS NULL OR GROUP_NAME <> 'INDIRECT EXPENSES'")
                .number() > 0;
        // `inUse` is settled before this loop, because the first group added would make an empty
        // table look used.
        for (const Group& group : kChart) {
            // A missing 87 comes back under 5 in a table in use, but under 78 in an empty one.
            const Group* restored = std::ranges::find(kRestoredGroups, group.code, &Group::code);
            addGroup(books, inUse && restored != std::end(kRestoredGroups) ? *restored : group);
        }
    });
}

// RATE starts at 0. A rate entered later survives, as a CODE that is there is not written again.
void SeedTaxCodes(db::Connection& books) {
    for (const TaxCode& tax : kTaxCodes) {
        addIfMissing(books, "DISCHTAX",
                     {{"CODE", tax.code},
                      {"NAME", tax.name},
                      {"RATE", 0},
                      {"tax_acc", tax.account},
                      {"tax_acnm", tax.accountName}});
    }
}

void SeedPrintLayouts(db::Connection& books) {
    for (const PrintLayout& layout : kPrintLayouts) {
        const db::Fields row{{"SRNO", layout.number},
                             {"PRNNAME", layout.document},
                             {"FILENM", layout.file},
                             {"SHEETNM", layout.sheet},
                             {"QUERYNM", layout.query},
                             {"HDLINES", layout.headerLines},
                             {"FTLINES", layout.footerLines},
                             {"INVLINES", layout.pageLines},
                             {"ITMLINES", 1},
                             {"BLPGS", layout.pages},
                             {"PRNCPY", 1},
                             {"BTNNM", layout.document}};
        // Bypasses addIfMissing, so no column is dropped and no transaction is opened here: the
        // first refusal reaches the caller, and undoing the rows before it is up to a transaction
        // of the caller's.
        if (lacks(books, "HIDELINESET", row))
            books.insert("HIDELINESET", row);
    }
}

} // namespace company
