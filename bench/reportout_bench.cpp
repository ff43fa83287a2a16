/*
 * Times the export of a made-up sales register to PDF and to a workbook, racing each against a
 * barer way of writing the same texts. Both benchmarks build their table through one helper, write
 * into a temporary folder of their own and check the result before they report a speed. In the PDF
 * benchmark the first write is also the memory measurement, so it has to run ahead of the race.
 */
#include "bench/bench.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/values/number.h"
#include "reportout/pdf_report.h"
#include "reportout/report_table.h"
#include "reportout/workbook_report.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

namespace {

using namespace reportout;

const Letterhead kCompany{"Asha Traders", "12 Market Road, Pune"};

ReportTable salesRegister(int rows) {
    ReportTable table({{{"V.No.", 900},
                        {"Date", 1200},
                        {"Bill No.", 1100},
                        {"Party", 2800},
                        {"Amount", 1200, true},
                        {"CGST", 1000, true},
                        {"SGST", 1000, true},
                        {"Net", 1200, true}}});
    table.setCaption("SALE Bill Register");
    table.setDates("01/04/2024", "31/03/2025");
    for (int row = 1; row <= rows; ++row) {
        // The remainder repeats the amounts every 9,973 rows: row 10,000 gets 27 * 7.31 = 197.37,
        // and row 9,973 gets 0.
        const double amount = row % 9973 * 7.31;
        table.addRow(RowKind::Entry,
                     Cells{QString::number(row), QDate(2024, 4, 1).addDays(row % 365).toString(u"dd/MM/yyyy"),
                           QString("B%1").arg(row), QString("Party %1 and Sons").arg(row % 5000),
                           values::amountText(amount), values::amountText(amount * 0.09),
                           values::amountText(amount * 0.09), values::amountText(amount * 1.18)});
    }
    return table;
}

/// The same texts and rules, 54 rows to a page under the headings, in points.
void writeWithQt(const QString& path, const ReportTable& table) {
    QPdfWriter file(path);
    file.setPageSize(QPageSize(QPageSize::A4));
    file.setResolution(72);
    QPainter painter(&file);
    painter.setFont(QFont("Times New Roman", 9));
    painter.setPen(QPen(Qt::black, 0.01));
    const QFontMetricsF metrics(painter.font(), &file);
    // At 72 dots per inch a painter unit is one point, and the division by 20 turns a column of
    // 900 into 45 points.
    const auto edge = [&](int column) { return 30 + widthOf(table.columns(), column) / 20; };
    const auto drawRow = [&](int row, double y) {
        for (int column = 0; column < table.columnCount(); ++column) {
            const QString text = table.cellText(row, column).toString();
            const bool numeric = table.columns().at(column).numeric;
            const double x =
                numeric ? edge(column + 1) - 10 - metrics.horizontalAdvance(text) : edge(column) + 4;
            painter.drawText(QPointF(x, y), text);
        }
        painter.drawLine(QLineF(edge(0), y + 4.5, edge(kMaxColumns), y + 4.5));
        for (int column = 0; column < kMaxColumns; ++column)
            painter.drawLine(QLineF(edge(column), y - 10.5, edge(column), y + 4.5));
    };

    for (int row = 1; row < table.rowCount(); ++row) {
        const int line = (row - 1) % 54;
        if (line == 0 && row > 1)
            file.newPage();
        if (line == 0)
            drawRow(0, 86);
        drawRow(row, 101 + 12.5 * line);
    }
}

BENCHMARK(pdf) {
    const QTemporaryDir folder;
    const QString path = folder.filePath("report.pdf");
    const ReportTable table = salesRegister(100'000);
    // A report never replaces a file, so each run makes room for the next.
    const auto write = [&] {
        QFile::remove(path);
        writePdfReport(path, table, table.columns(), kCompany);
    };

    // Building the table has already raised the peak; the reset and the reading before the write
    // keep that out of the difference.
    bench::resetPeakMemory();
    const double before = bench::peakMiB();
    write();
    bench::reportMemory("PDF of 100,000 rows, beyond the table", bench::peakMiB() - before, 4);
    // A floor of 500 bytes a row, 50 MB in all, which a file cut well short would miss.
    bench::require(QFileInfo(path).size() > 100'000 * 500, "writing every row");

    const auto [ours, theirs] = bench::race(
        write, [&] { writeWithQt(folder.filePath("qt.pdf"), table); }, 2);
    bench::report("PDF of 100,000 rows", ours, {"QPdfWriter", theirs}, {.ratio = 1.0 / 3});
}

BENCHMARK(workbook) {
    const QTemporaryDir folder;
    const QString path = folder.filePath("report.xls");
    const ReportTable table = salesRegister(10'000);
    const auto write = [&] { writeWorkbookReport({path}, table, table.columns(), kCompany); };

    write();
    // Rows 6 to 10,006 make 10,001 rows: with voucher 10000 in the last, voucher 1 stands on row
    // 7.
    const spreadsheet::Block cells =
        spreadsheet::Application().open(path).firstSheet().read({{6, 1}, {10'006, table.columnCount()}});
    bench::require(cells.back().front() == spreadsheet::CellValue("10000"), "exporting every row");

    // The rival gets cells that were already read back, so it pays for no layout, but starting its
    // engine counts in its time.
    const auto [ours, theirs] = bench::race(write, [&] {
        spreadsheet::Application engine;
        spreadsheet::Workbook bare = engine.add();
        bare.firstSheet().write({1, 1}, cells);
        bare.saveAs(folder.filePath("bare.xls"), spreadsheet::FileFormat::Excel97);
    });
    bench::report("Workbook of 10,000 rows", ours, {"bare setDataArray and save", theirs}, {.ratio = 2});
}

} // namespace
