#include "accounts/repost.h"
#include "app/startup.h"
#include "app/state.h"
#include "bench/bench.h"
#include "company/blank_files.h"
#include "company/startup_window.h"
#include "support/test_books.h"
#include "wiring.h"

#include <QTest>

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

/// On a file that has just been opened, as it is at the start.
double secondsToRepost(const bench::Year& year) {
    app::gConn.close();
    app::gConn.open(year.path(), TestBooks::password());
    return bench::seconds([] { accounts::repost(app::gConn, accounts::ZeroRows::Keep); });
}

} // namespace

BENCHMARK(opening) {
    const bench::Year year(bench::Size::Large);
    install(year);
    std::vector<double> opening;
    std::vector<double> posting;
    for (int round = 0; round < 3; ++round) {
        opening.push_back(secondsToOpen(year));
        posting.push_back(secondsToRepost(year));
    }
    bench::report("From choosing the year to the main window", bench::median(opening),
                  {"the re-post", bench::median(posting)}, {.ratio = 1.2});
}
