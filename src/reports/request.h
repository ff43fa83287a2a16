#pragma once

#include "platform/values/date.h"

#include <QString>

#include <array>

/// The lists and registers, and the one window that shows them all.
namespace reports {

/// The filter fields. The operator knows `Area` as the city and `City` as the state, here as in the account
/// master. `Category` holds an account group in the reports on accounts. No report reads `Salesman`.
enum Field { Party, Area, City, Item, Category, Salesman, FieldCount };

/// What the operator asks a report for, and what a report has to know of the company.
struct Request {
    values::Period period;
    /// As typed. An empty field leaves nothing out.
    std::array<QString, FieldCount> fields;
    /// The first day of the accounting period, on which the opening balances stand.
    QDate yearStart;
    QString companyGstin;
    /// Where the shop is, which is where a counter sale is supplied.
    double companyStateCode = 0;
    QString companyCity;
};

} // namespace reports
