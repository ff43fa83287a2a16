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
    for (int row = 1; row < table.rowCount(); ++row) {
        QString text;
        for (int column = 0; column < reportout::kMaxColumns; ++column)
            text += table.cellText(row, column).toString() + '|';
        while (text.endsWith('|'))
            text.chop(1);
        rows << text;
    }
    return rows;
}

double balanceOf(db::Connection& books, const QString& account) {
    return books.scalar("SELECT CL_BAL FROM ACCOUNT WHERE ACC_CD = ?", {account}).number();
}

} // namespace support
