/*
 * Builds a company-year file in a temporary folder and fills it with masters for tests.
 * Constructing a TestBooks writes the schema and the default rows; the add functions then insert
 * into whichever open connection they are given. Each starts from its own defaults, stamps them,
 * and hands them to insert(), where the caller's fields have the last word. Results are read back
 * as plain text, and a separate process can change the file behind the connection's back.
 */
#include "support/test_books.h"

#include "app/codes.h"
#include "company/blank_files.h"
#include "company/defaults.h"
#include "platform/values/text.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace support {
namespace {

// A field of `more` first removes the default for its column, so no column is named twice: CITY
// given to addParty() replaces AHMEDABAD. When `more` itself repeats a column, the later value
// wins.
void insert(db::Connection& books, const QString& table, db::Fields fields, const db::Fields& more) {
    for (const db::Field& field : more) {
        std::erase_if(fields,
                      [&](const db::Field& own) { return values::sameText(own.column, field.column); });
        fields.push_back(field);
    }
    books.insert(table, fields);
}

/// `fields` with a single dot in each of `columns`.
db::Fields withDots(db::Fields fields, const QStringList& columns) {
    // The dots are appended without a look at what is there, so `columns` must not name a column
    // that `fields` already has. A caller's `more` can still replace a dot, as insert() runs
    // afterwards.
    for (const QString& column : columns)
        fields.push_back({column, "."});
    return fields;
}

} // namespace

// Only a reference to m_own is passed on here, as m_own is not yet constructed. The other
// constructor initialises it before its body first uses m_books.
TestBooks::TestBooks() : TestBooks(m_own) {}

TestBooks::TestBooks(db::Connection& connection) : m_books(connection) {
    m_books.create(path(), password());
    // Outside a transaction SQLite makes each statement one of its own, with its own write to
    // disk, so the whole build shares a single one.
    db::Transaction build(m_books);
    company::buildBlankBooks(m_books);
    company::seedDefaults(m_books, period().from.year(), period().to.year());
    build.commit();
}

TestBooks::~TestBooks() {
    // This runs before m_folder removes its directory. A caller's connection outlives this object
    // and would otherwise keep the file open.
    m_books.close();
}

QStringList rowsOf(db::Connection& books, const QString& sql, const db::Params& params) {
    QStringList rows;
    for (const db::Row& row : books.query(sql, params)) {
        QStringList cells;
        for (int i = 0; i < row.size(); ++i) {
            const db::Value& cell = row[i];
            // Null is tested first so that it differs from an empty text, which gives an empty
            // cell: a null followed by an empty text reads "Null|".
            cells << (cell.isNull()   ? "Null"
                      : cell.isDate() ? cell.date().toString(Qt::ISODate)
                                      : cell.text());
        }
        rows << cells.join('|');
    }
    return rows;
}

void addCompanyDetails(db::Connection& books, const db::Fields& more) {
    const db::Fields details{{"COMPNM", TestBooks::companyName()},
                             {"ADDRS", "12 MARKET ROAD"},
                             {"CITY", "AHMEDABAD"},
                             {"CPIN", "380001"},
                             {"STATE", "GUJARAT"},
                             {"STATECD", "24"},
                             {"GSTINNO", "24ABCDE1234F1Z5"},
                             {"PLA_NO", "ABCDE1234F"},
                             {"ph1", "9800000001"},
                             {"ph2", "9800000002"},
                             {"C_EMAIL", "office@example.com"},
                             {"C_BANK_NAME", "TEST BANK"},
                             {"C_BRNCH", "MAIN BRANCH"},
                             {"C_AC_NO", "1234567890"},
                             {"C_IFSC", "TEST0000001"},
                             {"TERMS", 30}};
    insert(books, "COMP_DET",
           TestBooks::stamps().onRow(withDots(details, {"AD1", "AD2", "AREA", "C_PASS", "C_SMTP"})), more);
}

void addParty(db::Connection& books, const Party& party, const db::Fields& more) {
    // OP_BAL and CL_BAL both start from the opening balance. A test that overrides one of them
    // through `more` must give the other too if they are to agree.
    const db::Fields account{{"ACC_CD", party.code},           {"ACC_NAME", party.name},
                             {"GROUP_CD", party.group},        {"STATECD", party.stateCode},
                             {"GSTINNO", party.gstin},         {"CITY", party.city},
                             {"OP_BAL", party.openingBalance}, {"CL_BAL", party.openingBalance},
                             {"CREDIT_DAY", party.creditDays}, {"ANOTHER_CD", app::kSalesman}};
    const QStringList dotted{"PERSON_NM", "ADD1",  "ADD2",    "AREA",      "PINCODE",
                             "PHONE1",    "EMAIL", "REMARK1", "BANK_NAME", "GSTREGTYP"};
    insert(books, "ACCOUNT", TestBooks::stamps().onHeader(withDots(account, dotted)), more);
}

void addCategory(db::Connection& books, const Category& category, const db::Fields& more) {
    const db::Fields row{{"DEPT_CD", category.code},
                         {"DEPT_NAME", category.name},
                         {"HSNCODE", category.hsn},
                         {"RATEOFTAX", category.taxRate},
                         {"NOCOUNT_STK", "N"}};
    insert(books, "DEPTMENT", TestBooks::stamps().onRow(withDots(row, {"GROUPING", "ITEMDESC"})), more);
}

void addItem(db::Connection& books, const Item& item, const db::Fields& more) {
    const db::Fields row{{"ITEM_CD", item.code}, {"ITEM_NAME", item.name},    {"DEPT_CD", item.category},
                         {"UOM", item.unit},     {"RATEOFTAX", item.taxRate}, {"HSNCODE", item.hsn},
                         {"TAX_CD", 1}};
    insert(books, "ITEM", TestBooks::stamps().onHeader(withDots(row, {"ITEM_SNAME", "ITEM_LNAME"})), more);
    // The unit row is built from `item` alone, so an ITEM_CD or UOM overridden in `more` reaches
    // the ITEM row but not this one.
    addUnit(books, item.code, item.unit, item.saleRate);
}

void addUnit(db::Connection& books, const QString& itemCode, const QString& unit, double saleRate,
             const db::Fields& more) {
    insert(books, "ITEMDTL",
           TestBooks::stamps().onRow(
               {{"ITEM_CD", itemCode}, {"SIZE_CD", unit}, {"SALE_RATE1", saleRate}, {"DESC1", "1"}}),
           more);
}

void writeFromOutside(const QString& path, const QString& sql) {
    QProcess shell;
    // With -bail the shell stops at the first statement that fails, and its exit code tells of it.
    shell.start("sqlcipher", {"-bail", path});
    shell.write(("PRAGMA key = " + db::quoted(TestBooks::password()) + ";" + db::kCipherPragmas + sql + ";\n")
                    .toUtf8());
    // The end of its input is what makes the shell quit; without it the wait below would run into
    // its time limit.
    shell.closeWriteChannel();
    // A failed ASSERT leaves only this function: the test is marked as failed, but its caller goes
    // on.
    ASSERT_TRUE(shell.waitForFinished());
    ASSERT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().toStdString();
}

} // namespace support
