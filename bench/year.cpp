/*
 * Keeps generated years on disk and gives each benchmark a scratch copy of one. keptYear()
 * generates a year only when none is kept for its size and edition; Year then copies that file
 * into a temporary folder and points the program's globals at it. Since those globals are shared,
 * a second Year made while one is alive would take them over.
 */
#include "bench/year.h"

#include "app/state.h"
#include "bench/bench.h"
#include "bench/year_generator.h"
#include "support/test_books.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLockFile>

#include <array>
#include <cstdio>
#include <unistd.h>

namespace bench {
namespace {

using support::TestBooks;

// The environment variable wins over the folder that was set at build time.
QDir dataFolder() {
    const QDir folder(qEnvironmentVariable("TOLVANE_BENCH_DATA", TOLVANE_BENCH_DATA));
    folder.mkpath(".");
    return folder;
}

/// Changes whenever the schema, its indexes or the generator do.
const QString& edition() {
    // Worked out once, since it needs a blank database. The generator counts only through
    // kGeneratorVersion: raise that when the generated data changes, or the old years stay in use.
    static const QString hash = [] {
        const TestBooks blank;
        const QString schema =
            PlainSql(blank.path())
                .text("SELECT group_concat(sql) FROM (SELECT sql FROM sqlite_master ORDER BY name)");
        const QByteArray source = schema.toUtf8() + QByteArray::number(kGeneratorVersion);
        return QString(QCryptographicHash::hash(source, QCryptographicHash::Sha1).toHex().left(8));
    }();
    return hash;
}

// The names, like the scales in countsOf(), stand in the order of Size.
QString keptYear(Size size) {
    const QString name = std::array{"small", "medium", "large", "huge"}[static_cast<int>(size)];
    QDir folder = dataFolder();
    const QString path = folder.filePath(name + "-" + edition() + ".mdb");
    QLockFile lock(folder.filePath("lock"));
    // Zero keeps a lock from going stale by age, as making a big year may take long. Whoever
    // waited for it then finds the file in place.
    lock.setStaleLockTime(0);
    lock.lock();
    if (QFile::exists(path))
        return path;

    std::fprintf(stderr, "Making the %s year...\n", qPrintable(name));
    for (const QString& outdated : folder.entryList({name + "-*.mdb"}))
        folder.remove(outdated);
    // Built in a file of its own and copied when complete, so a generation that breaks off leaves
    // nothing under `path`.
    TestBooks year;
    generateYear(year.books(), countsOf(size));
    require(QFile::copy(year.path(), path), "writing " + path);
    return path;
}

} // namespace

Counts countsOf(Size size) {
    const int scale = std::array{1, 10, 100, 300}[static_cast<int>(size)];
    return {.parties = 50 * scale,
            .items = 50 * scale,
            .invoices = 1000 * scale,
            .receipts = 500 * scale,
            .quotations = 100 * scale,
            .challans = 100 * scale};
}

QString partyCode(int number) {
    return QString::asprintf("A%05d", number);
}

QString itemCode(int number) {
    return QString::asprintf("I0%06d", number);
}

Year::Year(Size size) : m_counts(countsOf(size)), m_folder(dataFolder().filePath("scratch-XXXXXX")) {
    QFile copy(path());
    require(QFile::copy(keptYear(size), path()) && copy.open(QIODevice::ReadOnly), "copying the year");
    // Or the first save would pay for writing the whole copy to the disk.
    fsync(copy.handle());

    app::gConn.open(path(), TestBooks::password());
    app::gAppPath = folder();
    app::gDataPath = path();
    app::gCompId = TestBooks::companyId();
    app::gCompName = TestBooks::companyName();
    // The generator's home state: its parties in 24 are charged CGST and SGST, those in 27 IGST.
    app::gCompStateCd = "24";
    app::gDataNm = TestBooks::stamps().dataNm;
    app::gMobNoCo = TestBooks::stamps().mobNoCo;
    app::gPeriodFrom = TestBooks::period().from;
    app::gPeriodTo = TestBooks::period().to;
    app::gFromYearText = QString::number(app::gPeriodFrom.year());
    app::gToYearText = QString::number(app::gPeriodTo.year());
}

// The body runs before m_folder is destroyed, so the database is closed by the time its folder is
// deleted.
Year::~Year() {
    app::gConn.close();
}

db::Connection& Year::books() const {
    return app::gConn;
}

void prepareYears() {
    keptYear(Size::Small);
    keptYear(Size::Large);
}

} // namespace bench
