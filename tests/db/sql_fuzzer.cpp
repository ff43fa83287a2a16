// Runs any text as a statement on a small file; the only outcomes allowed are a result and a db::Error.
//
//   CXX=clang++ cmake --preset sanitize -B build-fuzz -DTOLVANE_FUZZ=ON
//   cmake --build build-fuzz --target sql_fuzzer
//   build-fuzz/bin/sql_fuzzer -max_total_time=300 <a folder of sample statements, one to a file>

#include "platform/db/catalogue.h"

#include <QTemporaryDir>

#include <algorithm>

namespace {

struct Sample {
    Sample() {
        books.create(folder.filePath("Sample.mdb"), "password");
        for (const char* sql : {
                 "CREATE TABLE PARTY (CODE Text(6), NAME Text(12), BAL Double DEFAULT 0)",
                 "CREATE TABLE SALE (NO Double, DT DATE, PARTY_CD Text(6), BILL Text(4), DAYS INTEGER)",
                 "CREATE TABLE LINE (NO Double, SR Double, ITEM_CD Text(6), RATE Double, AMT Double)",
                 "CREATE TABLE ITEM",
                 "ALTER TABLE SALE ADD PRIMARY KEY (NO)",
                 "INSERT INTO PARTY VALUES ('P1', 'Zaveri', 1E300)",
                 "INSERT INTO SALE VALUES (1, #30/Apr/2026#, 'p1', '9', NULL)",
                 "INSERT INTO LINE VALUES (1, 2, '', -18, 2.675)",
             })
            books.execute(sql);
        db::Catalogue(books).createQuery("TOT", "SELECT NO, SUM(AMT) AS T FROM LINE GROUP BY NO");
    }

    QTemporaryDir folder;
    db::Connection books;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const char* data, size_t size) {
    static Sample sample;
    const QString sql = QString::fromUtf8(data, static_cast<qsizetype>(size));
    const db::Params kinds{1.5, "text", QDate(2026, 12, 14), {}};
    db::Params params;
    std::generate_n(std::back_inserter(params), sql.count('?'),
                    [&] { return kinds[params.size() % kinds.size()]; });

    const db::Transaction undone(sample.books);
    try {
        if (sql.startsWith("SELECT", Qt::CaseInsensitive))
            sample.books.query(sql, params);
        else
            sample.books.execute(sql, params);
    } catch (const db::Error&) {
        return 0;
    }
    return 0;
}
