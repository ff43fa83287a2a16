#pragma once

#include "app/stamps.h"
#include "platform/db/connection.h"
#include "platform/values/date.h"

#include <QTemporaryDir>

namespace support {

/// A temporary folder holding the open company-year M00126.mdb: TEST TRADERS, 2026-27. It has the whole
/// schema and the default rows, but no company details, party or item.
class TestBooks {
public:
    TestBooks();
    /// Opens the file on a connection of the caller's, such as app::gConn, and closes it at the end.
    explicit TestBooks(db::Connection& connection);
    ~TestBooks();
    TestBooks(const TestBooks&) = delete;
    TestBooks& operator=(const TestBooks&) = delete;

    db::Connection& books() { return m_books; }
    QString folder() const { return m_folder.path(); }
    QString path() const { return m_folder.filePath("M00126.mdb"); }

    static QString password() { return "test password"; }
    static QString companyId() { return "M001"; }
    static QString companyName() { return "TEST TRADERS"; }
    static values::Period period() { return {QDate(2026, 4, 1), QDate(2027, 3, 31)}; }
    /// Of a row written at 10:30 on 14 December 2026.
    static app::Stamps stamps() { return {"", "9090909090", "M00126", QDate(2026, 12, 14), QTime(10, 30)}; }

private:
    QTemporaryDir m_folder;
    db::Connection m_own;
    db::Connection& m_books;
};

/// A query's result for comparing: each row as "1|ASHA STORES|2026-12-14|Null".
QStringList rowsOf(db::Connection& books, const QString& sql, const db::Params& params = {});

// Masters by plain inserts, as their windows would store them. `more` sets any other column, or overrides
// one.

/// A trader in Ahmedabad, Gujarat (state code 24), with GSTIN 24ABCDE1234F1Z5 and a bank account.
void addCompanyDetails(db::Connection& books, const db::Fields& more = {});

struct Party {
    QString code;
    QString name;
    int stateCode = 24;
    QString gstin = ".";
    int group = 85;
    /// Positive for a debit.
    double openingBalance = 0;
    QString city = "AHMEDABAD";
    int creditDays = 0;
};
void addParty(db::Connection& books, const Party& party, const db::Fields& more = {});

struct Category {
    QString code = "E001";
    QString name = "GENERAL";
    QString hsn = "8471";
    double taxRate = 18;
};
void addCategory(db::Connection& books, const Category& category = {}, const db::Fields& more = {});

struct Item {
    QString code;
    QString name;
    double taxRate = 18;
    double saleRate = 100;
    QString unit = "NOS";
    QString category = "E001";
    QString hsn = "8471";
};
/// Adds the item and its one unit; `more` is for the ITEM row.
void addItem(db::Connection& books, const Item& item, const db::Fields& more = {});
void addUnit(db::Connection& books, const QString& itemCode, const QString& unit, double saleRate,
             const db::Fields& more = {});

/// Runs SQL on the file with the stock shell, as another program would, past every check of ours: a text
/// stays a text in a column of numbers, and 9e999 is kept as a number without end.
void writeFromOutside(const QString& path, const QString& sql);

} // namespace support
