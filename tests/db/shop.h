/*
 * Gives each test a new database in a temporary folder, with helpers that turn rows and errors
 * into text to compare. The constructor creates the file and fills it in one transaction, so a
 * test starts with `books` open and nothing pending. `rows` and `refusal` work on that connection,
 * and `refusal` gets its text through `errorOf`.
 */
#pragma once

#include "platform/db/catalogue.h"
#include "support/printers.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>

/// The error that `work` throws; the test fails when there is none.
inline db::Error errorOf(const std::function<void()>& work) {
    try {
        work();
    } catch (const db::Error& error) {
        return error;
    }
    // Not a `db::Error`, so a test that expects one cannot take it for the error it wanted.
    throw std::logic_error("There was no error.");
}

/// A file with two parties, two items and three sales, of which the last has no lines and an unknown party.
class Shop : public testing::Test {
protected:
    // The apostrophe makes any place that forgets to quote the password fail.
    static constexpr const char* kPassword = "it's secret";

    Shop() {
        books.create(path, kPassword);
        db::Transaction fill(books);
        // The rows test more than they seem to: 'p1' differs in case from its party's code, the
        // lines go in out of key order, and 'GONE' matches no party or item.
        for (const char* sql : {
                 "CREATE TABLE PARTY (CODE Text(6), NAME Text(12) WITH COMPRESSION, BAL Double DEFAULT 0)",
                 "CREATE TABLE ITEM (CODE Text(6), NAME Text(12))",
                 "CREATE TABLE SALE (NO Double, DT DATE, PARTY_CD Text(6), BILL Text(4), DAYS INTEGER)",
                 "CREATE TABLE LINE (NO Double, SR Double, ITEM_CD Text(6), RATE Double, AMT Double)",
                 "ALTER TABLE PARTY ADD PRIMARY KEY (CODE)",
                 "ALTER TABLE ITEM ADD PRIMARY KEY (CODE)",
                 "ALTER TABLE SALE ADD PRIMARY KEY (NO)",
                 "ALTER TABLE LINE ADD PRIMARY KEY (NO, SR)",
                 "INSERT INTO PARTY VALUES ('P1', 'Zaveri', 10.5)",
                 "INSERT INTO PARTY (CODE, NAME) VALUES ('P2', 'amin')",
                 "INSERT INTO ITEM VALUES ('I1', 'Bolt')",
                 "INSERT INTO ITEM VALUES ('I2', 'Nut')",
                 "INSERT INTO SALE VALUES (1, #30/Apr/2026#, 'p1', '9', 30)",
                 "INSERT INTO SALE VALUES (2, #02/May/2026#, 'P2', '10', NULL)",
                 "INSERT INTO SALE VALUES (3, #01/Jan/2027#, 'GONE', NULL, 0)",
                 "INSERT INTO LINE VALUES (1, 2, 'I2', 18, 2.675)",
                 "INSERT INTO LINE VALUES (1, 1, 'I1', 18, 100)",
                 "INSERT INTO LINE VALUES (1, 3, 'GONE', 5, 40)",
                 "INSERT INTO LINE VALUES (2, 1, 'I1', 18, 7)",
             })
            books.execute(sql);
        fill.commit();
    }

    /// Rows parted by "|" and cells by ","; a text is in quotes and a date between number signs.
    static QString shown(const db::Recordset& rows) {
        QStringList lines;
        for (const db::Row& row : rows) {
            QStringList cells;
            for (int at = 0; at < row.size(); ++at) {
                const QString mark = row[at].isText() ? "'" : row[at].isDate() ? "#" : "";
                cells << (row[at].isNull() ? "null" : mark + row[at].text() + mark);
            }
            lines << cells.join(',');
        }
        return lines.join('|');
    }

    QString rows(const QString& sql, const db::Params& params = {}) {
        return shown(books.query(sql, params));
    }

    std::string refusal(const QString& sql, const db::Params& params = {}) {
        return errorOf([&] {
                   // Only a statement that starts with SELECT in capitals is run as a query. The
                   // count gives both branches a number, which is not used.
                   sql.startsWith("SELECT") ? books.query(sql, params).count() : books.execute(sql, params);
               })
            .what();
    }

    // The members are made in this order, each from the one before, and destroyed in reverse, so
    // the connection is gone before the folder is removed.
    QTemporaryDir folder;
    QString path = folder.filePath("Shop.mdb");
    db::Connection books;
    db::Catalogue catalogue{books};
};
