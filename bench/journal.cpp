/*
 * Turns the ledger rows of a year into a text journal and has the ledger tool sum it, as a
 * yardstick for posting and opening. The two steps are apart so that a benchmark can time the
 * second alone.
 */
#include "bench/journal.h"

#include "bench/bench.h"
#include "bench/year.h"
#include "platform/values/number.h"

#include <QFile>
#include <QProcess>
#include <QTextStream>

namespace bench {

QString writeJournal(const Year& year) {
    QFile file(year.folder() + "/year.journal");
    require(file.open(QIODevice::WriteOnly), "writing the journal");
    QTextStream journal(&file);
    QString voucher;
    // Debits are positive and credits negative, so a balanced voucher adds up to zero, as the tool
    // demands of a transaction. The order keeps the rows of one voucher together.
    year.books().forEachRow(
        "SELECT BOOK_CD, VOUCH_NO, VOUCH_DT, PARTY_CD, IIf(VOUCH_TYPE = 'D', VOUCH_AMT, -VOUCH_AMT) FROM "
        "ALEDGER"
        " ORDER BY BOOK_CD, VOUCH_NO",
        {}, [&](const db::Row& row) {
            // exchange stores the new name and compares the old one, so a heading is written only
            // when the voucher changes, the first row included.
            if (const QString name = row[0].text() + row[1].text(); std::exchange(voucher, name) != name)
                journal << '\n' << row[2].date().toString(Qt::ISODate) << ' ' << name << '\n';
            journal << "    " << row[3].text() << "  " << values::amountText(row[4].number()) << '\n';
        });
    return file.fileName();
}

void balanceJournal(const QString& journal) {
    QProcess program;
    program.setStandardOutputFile(QProcess::nullDevice());
    program.start("ledger", {"-f", journal, "bal"});
    // Waits without a time limit; a tool that cannot be started also fails here.
    require(program.waitForFinished(-1) && program.exitCode() == 0, "ledger bal");
}

} // namespace bench
