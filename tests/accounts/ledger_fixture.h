#pragma once

#include "reportout/report_source.h"
#include "support/printers.h"
#include "support/test_books.h"

#include <gmock/gmock.h>

namespace support {

/// ASHA STORES (A00001, owing 1000 at the start of the year) and BHAVIN & CO (A00002).
void addCustomers(db::Connection& books);

/// The rows below the headings, with "|" between their cells and without their empty cells at the end.
QStringList rowsOf(const reportout::ReportSource& table);

double balanceOf(db::Connection& books, const QString& account);

/// Every ledger row with every cell as it is stored (its type, a text's case, a number to the last bit),
/// each as often as it stands, and every account's closing balance likewise; in a fixed order.
QStringList exactBooks(db::Connection& books);

class LedgerFixture : public testing::Test {
protected:
    LedgerFixture() { addCustomers(books); }

    QStringList rows(const QString& sql) { return rowsOf(books, sql); }
    double balance(const QString& account) { return balanceOf(books, account); }
    void fromOutside(const QString& sql) { writeFromOutside(year.path(), sql); }

    TestBooks year;
    db::Connection& books = year.books();
};

} // namespace support
