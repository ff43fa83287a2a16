#pragma once

#include "platform/db/connection.h"
#include "platform/values/error.h"

#include <span>

namespace masters {

/// The fields of the three masters. A refusal names one, and the windows number their boxes by them.
enum Field {
    Code,
    Name,
    Group,
    Person,
    Address1,
    Address2,
    City,
    State,
    PinCode,
    Phone,
    Email,
    Gstin,
    StateCode,
    Pan,
    CreditDays,
    OpeningBalance,
    Hsn,
    Description,
    TaxRate,
    CessRate,
    ShortName,
    CategoryCode,
    Unit,
    SaleRate,
    Discount,
    PurchaseRate,
    OpeningStock,
    /// The name that a window shows beside a group's or a category's code.
    NameOfChoice
};
using Refusal = values::Refusal<Field>;

enum class Saving { New, Change };

/// A place where a record may be in use.
struct Use {
    /// "a sales invoice"
    const char* user;
    /// A table and its condition, with a `?` for each value of the record's key.
    const char* from;
};

/// Throws a Refusal that says "<what> ... it is used by <user>" while one of `uses` holds the key.
void refuseWhileUsed(db::Connection& books, std::span<const Use> uses, const db::Params& key, Field field,
                     const QString& what);

/// Throws a Refusal unless the percentage lies from 0 to 100.
void checkPercentage(double percentage, Field field, const QString& caption);

/// The table of one master, whose rows are found by a code.
struct MasterTable {
    /// What the operator calls a record.
    QString noun;
    QString table;
    QString codeColumn;
    QString codePrefix;
    int codeDigits;

    /// The code after the highest one in use; when the digits run out, the first that is free.
    QString nextCode(db::Connection& books) const;
    /// Refuses an empty code or name, a new record under a code that exists, and a change of one that is
    /// gone.
    void check(db::Connection& books, Saving saving, const QString& code, const QString& name) const;
    /// Adds the row with `fields` and `whenNew`, or changes only its `fields`.
    void write(db::Connection& books, Saving saving, const QString& code, db::Fields fields,
               const db::Fields& whenNew) const;
    void erase(db::Connection& books, const QString& code, std::span<const Use> uses) const;
};

} // namespace masters
