/*
 * Gives ledger tests two known customers and turns reports and stored books into lists of plain
 * strings, so that a test can compare whole contents at once.
 */
#include "accounts/ledger_fixture.h"

namespace support {

void addCustomers(db::Connection& books) {
    addParty(books, {.code = "A00001", .name = "ASHA STORES", .openingBalance = 1000},
             {{"ADD1", "4 MILL ROAD"},
              {"ADD2", "GATE 2"},
              {"AREA", "NARODA"},
              {"PHONE1", "98250 12345"},
              {"EMAIL", "."}});
    addParty(books, {.code = "A00002", .name = "BHAVIN & CO"});
}

QStringList rowsOf(const reportout::ReportSource& table) {
    QStringList rows;
    // Row 0 holds the headings; a table with nothing else gives an empty list.
    for (int row = 1; row < table.rowCount(); ++row) {
        QString text;
        for (int column = 0; column < reportout::kMaxColumns; ++column)
            text += table.cellText(row, column).toString() + '|';
        // Only the bars at the end go: cells A, empty, B give "A||B", so the inner gap still
        // shows.
        while (text.endsWith('|'))
            text.chop(1);
        rows << text;
    }
    return rows;
}

double balanceOf(db::Connection& books, const QString& account) {
    // Reads the stored closing balance and does not add up the ledger.
    return books.scalar("SELECT CL_BAL FROM ACCOUNT WHERE ACC_CD = ?", {account}).number();
}

QStringList exactBooks(db::Connection& books) {
    // Seventeen digits tell any two different doubles apart: 0.1 becomes 0.10000000000000001. The
    // quotes keep the text '5' from the number 5, and an empty text from Null.
    const auto exactly = [](const db::Value& cell) {
        return cell.isNull()     ? QString("Null")
               : cell.isNumber() ? QString::number(cell.number(), 'g', 17)
               : cell.isDate()   ? "#" + cell.date().toString(Qt::ISODate) + ' ' + cell.time().toString()
                                 : "'" + cell.text() + "'";
    };
    QStringList state;
    for (const char* sql : {"SELECT * FROM ALEDGER", "SELECT ACC_CD, CL_BAL FROM ACCOUNT"}) {
        for (const db::Row& row : books.query(sql)) {
            QStringList cells;
            for (int i = 0; i < row.size(); ++i)
                cells << exactly(row[i]);
            state << cells.join('|');
        }
    }
    // The queries ask for no order, so sorting makes two states comparable; repeated rows remain.
    state.sort();
    return state;
}

} // namespace support
