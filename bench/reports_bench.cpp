/*
 * Times a list of reports against plain SQL that fetches comparable rows, then takes the detailed
 * sales register through the grid, the PDF and the workbook. Reports are built by run(), which
 * works on the program's open connection, so a bench::Year has to be alive before it is called.
 * The row counts and file sizes that are checked along the way keep an empty or partial result
 * from passing as a fast one.
 */
#include "app/state.h"
#include "bench/bench.h"
#include "platform/forms/grid.h"
#include "platform/spreadsheet/workbook.h"
#include "reportout/pdf_report.h"
#include "reportout/report_grid.h"
#include "reportout/workbook_report.h"
#include "reports/report.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>

namespace {

using Table = std::shared_ptr<reportout::ReportTable>;

// Takes the operator's place while a report runs. Each question gets the one fixed answer, and a
// warning fails the benchmark, so a run that was cut short by one is not timed as a good one.
struct Answering : reports::Dialogue {
    explicit Answering(bool answer) : yes(answer) {}
    bool ask(const QString&) override { return yes; }
    void warn(const QString& message) override { bench::require(false, message); }

    bool yes;
};

// Builds the report for `key` and hands back its table; `yes` answers whatever the report asks.
// The pointer is tested before the row count, so a report that returns no table fails under its
// key instead of being dereferenced. More than four rows are demanded because the sales register
// has four even beyond its invoices.
Table run(const QString& key, values::Period period, bool yes = false) {
    Answering dialogue(yes);
    Table table = reports::reportOf(key).run(app::gConn, {period, {}, app::gPeriodFrom}, dialogue).table;
    bench::require(table && table->rowCount() > 4, key);
    return table;
}

// One line of the comparison. The key picks the report and the name only labels the result, so two
// cases can share a key and differ in `yes` alone, as the two price lists do.
struct Case {
    const char* name;
    const char* key;
    /// The same rows in the engine's own SQL: the entries, and then all their lines at once.
    QStringList plain;
    // Whether the report is timed for a single month as well; the lists and balances are not.
    bool dated = true;
    // The answer to the report's questions, which selects the variant, such as the outstanding
    // list with bills.
    bool yes = false;
};

std::vector<Case> cases() {
    // The placeholder takes the test on the GSTIN's length. A generated party without one has a
    // dot there, of length 1, so "<= 1" finds the unregistered and "> 1" the registered. Grouping
    // by the rates gives an invoice with goods at three tax rates three rows.
    const QString gstr1 =
        "SELECT BILL_NO, S.VOUCH_DT, ACC_NAME, GSTINNO, STATECD, CITY, sum(AMOUNT), IGSTRT, sum(IGSTAMT),"
        " CGSTRT, sum(CGSTAMT), SGSTRT, sum(SGSTAMT), sum(NET_AMOUNT) FROM SALE S"
        " LEFT JOIN ACCOUNT ON PARTY_CD = ACC_CD"
        " LEFT JOIN SALEITM L ON S.VOUCH_NO = L.VOUCH_NO AND S.BOOK_CD = L.BOOK_CD"
        " WHERE S.GSTPOST = 1 AND length(GSTINNO) %1"
        " GROUP BY S.VOUCH_DT, BILL_NO, S.VOUCH_NO, IGSTRT, CGSTRT, SGSTRT";
    const QString quotations =
        "SELECT VOUCH_NO, VOUCH_DT, ACC_NAME, TOTQTY, ITEM_AMT, TCGST, TSGST, TIGST, NET_AMT FROM QUOT"
        " LEFT JOIN ACCOUNT ON PARTY_CD = ACC_CD ORDER BY VOUCH_NO";
    const QString challans =
        "SELECT VOUCH_NO, VOUCH_DT, ACC_NAME, NO_OF_ITEM, ITEM_AMT, CHRGS, DISC_AMT, NET_AMT FROM CHLN"
        " LEFT JOIN ACCOUNT ON PARTY_CD = ACC_CD ORDER BY VOUCH_NO";
    // Serves both price lists, so the one by category is measured against the same rows sorted by
    // name.
    const QString prices =
        "SELECT ITEM_CD, ITEM_NAME, DEPT_NAME, SIZE_CD, I.HSNCODE, I.RATEOFTAX, SALE_RATE1, SALE_DISC"
        " FROM ITEM I JOIN ITEMDTL USING (ITEM_CD) JOIN DEPTMENT USING (DEPT_CD) ORDER BY ITEM_NAME, SIZE_CD";
    // What is open follows from the customers' ledger rows, oldest first.
    const QString customersLedger =
        "SELECT ACC_NAME, AREA, PHONE1, VOUCH_NO, VOUCH_DT, BOOK_CD, PARTY_BL, VOUCH_TYPE, VOUCH_AMT, "
        "NARRATION"
        " FROM ACCOUNT JOIN ALEDGER ON PARTY_CD = ACC_CD WHERE GROUP_CD IN (85, 86) AND CL_BAL > 0"
        " ORDER BY ACC_CD, VOUCH_DT, PARTY_BL";
    // Trailing members left out keep their defaults: dated, and answered with no. In the closing
    // balances total() gives 0 where sum() would give NULL, so a party without ledger rows keeps
    // its opening balance; with 2,500 at the opening, a debit of 1,000 and a credit of 300 it
    // comes to 3,200. Adding 0 to TNO makes the lines sort as numbers, with 10 after 9.
    return {
        {"Party list",
         "accmastADD",
         {"SELECT ACC_CD, ACC_NAME, ADD1, ADD2, AREA, CITY, PHONE1, GSTINNO, BANK_NAME FROM ACCOUNT"
          " WHERE GROUP_CD = 85 ORDER BY ACC_NAME"},
         false},
        {"Category list",
         "dept",
         {"SELECT DEPT_CD, DEPT_NAME, HSNCODE, ITEMDESC, RATEOFTAX FROM DEPTMENT"},
         false},
        {"Price list", "priclstprn", {prices}, false},
        {"Price list by category", "priclstprn", {prices}, false, true},
        {"Closing balance list",
         "accmastclbl",
         {"SELECT ACC_CD, ACC_NAME, AREA, PHONE1, OP_BAL + total(MOVED) FROM ACCOUNT LEFT JOIN"
          " (SELECT PARTY_CD, sum(CASE VOUCH_TYPE WHEN 'D' THEN VOUCH_AMT ELSE -VOUCH_AMT END) AS MOVED"
          " FROM ALEDGER WHERE VOUCH_DT <= '2027-03-31' GROUP BY PARTY_CD) ON PARTY_CD = ACC_CD"
          " WHERE GROUP_CD = 85 GROUP BY ACC_NAME, ACC_CD"},
         false},
        {"GSTR-1, registered", "GSTR1-RD", {gstr1.arg("> 1")}},
        {"GSTR-1, unregistered", "GSTR1-URD", {gstr1.arg("<= 1")}},
        {"Sales register",
         "SALEBILLSUMMARY",
         {"SELECT BILL_NO, VOUCH_DT, ACC_NAME, AREA, GSTINNO, ITEM_AMT, TCGSTRT, TSGSTRT, TIGSTRT, ROUND_OFF,"
          " NET_AMT FROM SALE LEFT JOIN ACCOUNT ON PARTY_CD = ACC_CD ORDER BY VOUCH_DT, VOUCH_NO"}},
        {"Detailed sales register",
         "slblreg",
         {"SELECT VOUCH_NO, VOUCH_DT, BILL_NO, ACC_NAME, AREA, NO_OF_ITEM, ITEM_AMT, NET_AMT FROM SALE"
          " LEFT JOIN ACCOUNT ON PARTY_CD = ACC_CD ORDER BY VOUCH_DT, VOUCH_NO",
          "SELECT HSNCODE, L.DESC1, ITEM_NAME, ITEM_DESC, QUANTITY, RATE, SALE_DISC,"
          " NET_AMOUNT - CGSTAMT - SGSTAMT - IGSTAMT FROM SALEITM L LEFT JOIN ITEM USING (ITEM_CD)"
          " ORDER BY VOUCH_NO, BOOK_CD, SR_NO"}},
        {"Quotation register", "QUOTREG", {quotations}},
        {"Detailed quotation register",
         "QUOTREGDTL",
         {quotations, "SELECT VOUCH_NO, VOUCH_DT, ITEM_NAME || ' ' || SIZE_CD, QUANTITY, AMOUNT, CGSTAMT,"
                      " SGSTAMT, IGSTAMT, AMOUNT FROM QUOTITM ORDER BY VOUCH_NO, TNO + 0"}},
        {"Challan register", "CHLNRPT", {challans}},
        {"Detailed challan register",
         "CHLNRPTDTL",
         {challans, "SELECT VOUCH_NO, VOUCH_DT, ITEM_NAME, SIZE_CD, QUANTITY, RATE, SALE_DISC, NET_AMOUNT"
                    " FROM CHLNITM LEFT JOIN ITEM USING (ITEM_CD) ORDER BY VOUCH_NO, SR_NO"}},
        {"Receipt register",
         "recipt",
         {"SELECT VOUCH_NO, VOUCH_DT, ACC_NAME, AREA, AMOUNT, NARRATION FROM RPTPAY"
          " LEFT JOIN ACCOUNT ON PARTY_CD = ACC_CD ORDER BY VOUCH_DT, VOUCH_NO, REF_NO"}},
        {"Outstanding list", "ONACRCV", {customersLedger}, false},
        {"Outstanding list with bills", "ONACRCV", {customersLedger}, false, true},
    };
}

} // namespace

// The year is declared first and so outlives the plain connection, and one copy of it serves all
// the cases.
BENCHMARK(all_reports) {
    const bench::Year year(bench::Size::Large);
    bench::PlainSql plain(year);
    // June is 30 of the 365 days over which the vouchers are spread, about 8,200 of 100,000
    // invoices. The ratio of a sixth set for a month is about twice that share, which leaves room
    // for the costs that do not shrink with the period.
    const values::Period june{QDate(2026, 6, 1), QDate(2026, 6, 30)};
    for (const Case& report : cases()) {
        const auto wholeYear = [&] { run(report.key, app::accountingPeriod(), report.yes); };
        const auto [ours, theirs] = bench::race(wholeYear, [&] {
            // The queries run one after the other, so a detailed report is held against the sum of
            // its entries and its lines.
            for (const QString& sql : report.plain)
                plain.fetch(sql);
        });
        bench::report(report.name, ours, {"plain SQL", theirs}, {.ratio = 2, .orUnder = 0.05});
        if (report.dated) {
            const auto [month, whole] = bench::race([&] { run(report.key, june); }, wholeYear);
            bench::report(report.name + QString(", a month"), month, {"the year", whole}, {.ratio = 1.0 / 6});
        }
    }
}

BENCHMARK(largest_report) {
    const bench::Year year(bench::Size::Large);
    const Table table = run("slblreg", app::accountingPeriod());
    // Seven rows an invoice, five of them its lines, and four more for the whole: 700,004 for the
    // large year's 100,000 invoices.
    bench::require(table->rowCount() == 7 * year.counts().invoices + 4, "all rows of the register");

    forms::Grid grid(nullptr);
    grid.resize(1600, 800);
    grid.show();
    // grab() paints the grid at once; without it the painting would wait for the event loop and
    // fall outside the measured time.
    const double shown = bench::seconds([&] {
        reportout::showReport(grid, table);
        grid.grab();
    });
    bench::report("Detailed sales register, first page", shown, {}, {.limit = 0.2});
    int jump = 0;
    // The jumps go on from call to call, to row 33,000, then 66,000 and at last 693,000, still
    // inside the table, so each one paints rows that the view has not just shown.
    const double scrolled = bench::medianSeconds(21, [&] {
        grid.setCurrentRow(++jump * 33'000);
        grid.grab();
    });
    bench::report("Detailed sales register, scrolling", scrolled, {}, {.limit = 0.05});
    bench::reportMemory("Detailed sales register, peak memory", bench::peakMiB(), 400);
}

/// Alt+D on the year's register, in the program alone: the time from the table to the finished file, and
/// the file's size, which a page's top drawn once and no draw of an empty cell keep small.
BENCHMARK(largest_pdf) {
    const bench::Year year(bench::Size::Large);
    const QString path = year.folder() + "/register.pdf";
    const reportout::Letterhead company{app::gCompName, app::gCompAddress};
    const Table table = run("slblreg", app::accountingPeriod());
    bench::require(table->rowCount() == 7 * year.counts().invoices + 4, "all rows of the register");
    // The previous file is removed before the clock starts, so only the writing is timed.
    const auto once = [&] {
        QFile::remove(path);
        return bench::seconds([&] { reportout::writePdfReport(path, *table, table->columns(), company); });
    };
    const double written = std::min({once(), once(), once()});
    // Read while the third run's file still exists; the removal has to come after it.
    const double megabytes = static_cast<double>(QFileInfo(path).size()) / 1e6;
    QFile::remove(path);
    // For 700,004 rows this is under 30 bytes each, a low floor that only a badly shortened file
    // would miss.
    bench::require(megabytes > 20, "the register's PDF");
    bench::report("Detailed sales register to a PDF", written, {}, {.limit = 120});
    std::printf("Detailed sales register to a PDF, file size: %.1f MB\n", megabytes);
}

/// Alt+E on the two largest reports of the year, in the program alone: the time is what the operator waits
/// for, and the memory no more than the Show of the register takes. The register's PDF, which is written on
/// the same rows, is the yardstick.
BENCHMARK(largest_workbooks) {
    const bench::Year year(bench::Size::Large);
    const QString path = year.folder() + "/report.xls";
    const QString pdf = year.folder() + "/report.pdf";
    const reportout::Letterhead company{app::gCompName, app::gCompAddress};
    // Takes the table as a parameter because `table` is given a second report further down.
    const auto toWorkbook = [&](const Table& table) {
        reportout::writeWorkbookReport(path, *table, table->columns(), company);
    };

    Table table = run("slblreg", app::accountingPeriod());
    bench::require(table->rowCount() == 7 * year.counts().invoices + 4, "all rows of the register");
    toWorkbook(table);
    bench::require(QFileInfo(path).size() > 20'000'000, "the register's workbook");
    // Read before the race, where drawing the PDF would count in the peak as well.
    bench::reportMemory("Detailed sales register to the workbook, peak memory", bench::peakMiB(), 280);
    // writePdfReport's result goes straight to QFile::remove, so the path is free for the next
    // run; the removal counts in the PDF's time.
    const auto [written, printed] = bench::race(
        [&] { toWorkbook(table); },
        [&] { QFile::remove(reportout::writePdfReport(pdf, *table, table->columns(), company)); });
    bench::report("Detailed sales register to the workbook", written, {"its PDF", printed},
                  {.ratio = 2, .limit = 5});

    // The new report is built before the register is let go, so both are in memory for a while.
    // The peak has been read by then.
    table = run("GSTR1-RD", app::accountingPeriod());
    // The best of three, as a race has it, since other work on the machine can only slow it.
    const double gstr1 =
        std::min({bench::seconds([&] { toWorkbook(table); }), bench::seconds([&] { toWorkbook(table); }),
                  bench::seconds([&] { toWorkbook(table); })});
    bench::report("GSTR-1, registered, to the workbook", gstr1, {}, {.limit = 5});
    // Shows that the exports above left no spreadsheet engine running.
    bench::require(spreadsheet::engineProcessId() == 0, "no spreadsheet program at work");
}
