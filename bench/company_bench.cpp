#include "app/startup.h"
#include "app/state.h"
#include "bench/bench.h"
#include "bench/journal.h"
#include "company/blank_files.h"
#include "company/startup_window.h"
#include "support/test_books.h"
#include "wiring.h"

#include <QTest>

#include <malloc.h>

namespace {

using support::TestBooks;

/// Puts a company list that names the year, and the settings, beside its file.
void install(const bench::Year& year) {
    db::Connection list;
    list.create(year.folder() + '/' + company::kListFile, TestBooks::password());
    company::buildCompanyList(list);
    list.insert("compny", {{"comp_id", app::gCompId},
                           {"comp_name", app::gCompName},
                           {"fromyr", app::gFromYearText},
                           {"toyr", app::gToYearText}});
    QFile settings(year.folder() + "/tolvane.ini");
    bench::require(settings.open(QIODevice::WriteOnly), "writing the settings");
    settings.write("[database]\npassword = " + TestBooks::password().toUtf8());
}

/// From Enter in the company window to the painted main window.
double secondsToOpen(const bench::Year& year) {
    support::Operator desk;
    app::gConn.close();
    bench::require(app::Main(year.folder(), programWiring()), "starting");
    const double taken = bench::seconds([&] {
        desk.type("\n");
        bench::require(QTest::qWaitFor([] { return !forms::loadedForm<company::frmStartup>(); }, 600'000),
                       "posting");
        QApplication::processEvents();
    });
    bench::require(app::frmmain::instance() && desk.takeMessages().isEmpty(), "opening the year");
    delete app::frmmain::instance();
    app::gListConn.close();
    return taken;
}

/// Amounts of one voucher in a hundred of each book, changed with the bare engine, as another program might.
void changeOutside(const bench::Year& year) {
    bench::PlainSql(year).run(
        "BEGIN;"
        "UPDATE SALE SET ITEM_AMT = ITEM_AMT + 1, NET_AMT = NET_AMT + 1 WHERE VOUCH_NO % 100 = 0;"
        "UPDATE RPTPAY SET AMOUNT = AMOUNT + 1 WHERE VOUCH_NO % 100 = 0;"
        "UPDATE CHLN SET NET_AMT = NET_AMT + 1 WHERE VOUCH_NO % 100 = 0;"
        "COMMIT;");
}

/// A year whose vouchers another program wrote, without posting them: no ledger row, no balance.
void emptyLedger(const bench::Year& year) {
    bench::PlainSql(year).run("BEGIN; DELETE FROM ALEDGER; UPDATE ACCOUNT SET CL_BAL = 0; COMMIT;");
}

/// The first opening of a year, as the operator waits for it, beside `ledger bal` on the ledger rows that it
/// ends with. `prepare` writes into the year from outside first.
void reportOpening(const QString& name, bench::Size size, double ratio,
                   void (*prepare)(const bench::Year&) = nullptr) {
    const bench::Year year(size);
    install(year);
    const QString journal = bench::writeJournal(year);
    if (prepare)
        prepare(year);
    // What the preparation held goes back to the system, so that the peak is the opening's own.
    app::gConn.close();
    malloc_trim(0);
    bench::resetPeakMemory();
    const double opening = secondsToOpen(year);
    const double peak = bench::peakMiB();
    const double journalled = bench::seconds([&] { bench::balanceJournal(journal); });
    bench::report("Opening " + name, opening, {"ledger bal", journalled}, {.ratio = ratio});
    bench::reportMemory("Opening " + name + ", peak memory", peak, 250);
}

} // namespace

BENCHMARK(opening) {
    reportOpening("the large year", bench::Size::Large, 0.4);
}

BENCHMARK(opening_changed) {
    reportOpening("the large year, 1% changed by another program", bench::Size::Large, 0.7, changeOutside);
}

BENCHMARK(opening_empty_ledger) {
    reportOpening("the large year, its ledger empty", bench::Size::Large, 1, emptyLedger);
}

BENCHMARK(opening_huge) {
    reportOpening("the year of 300,000 invoices", bench::Size::Huge, 0.5);
}

BENCHMARK(opening_medium) {
    reportOpening("the year of 10,000 invoices", bench::Size::Medium, 1);
}
