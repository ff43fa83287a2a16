/*
 * Exports report tables to a workbook on disk, then opens the file in a spreadsheet application
 * and compares what that reads back. Cells are addressed as row and column from 1: the company,
 * address, caption and period fill rows 1 to 5, the headings row 6, and the first entry stands in
 * row 7. The later tests make the export fail and check the message thrown.
 */
#include "sample_reports.h"

#include "platform/spreadsheet/workbook.h"
#include "reportout/workbook_report.h"

#include <QTemporaryDir>

namespace reportout {
namespace {

using spreadsheet::Block;
using spreadsheet::Sheet;
using testing::ThrowsMessage;

class WorkbookReport : public testing::Test {
protected:
    void write(const ReportSource& source, const ReportLayout& columns,
               const Letterhead& company = kCompany) {
        writeWorkbookReport(path, source, columns, company);
    }
    Sheet exported(const ReportTable& table, const Letterhead& company = kCompany) {
        write(table, table.columns(), company);
        // Emplacing ends the application of an earlier call before a new one starts, so a test may
        // export repeatedly to the same path.
        return calc.emplace().open(path).firstSheet();
    }

    // Must stay the first member: the path is built from it, and being destroyed last it outlives
    // the application that has a file in it open.
    QTemporaryDir folder;
    QString path = folder.filePath("report.xls");
    std::optional<spreadsheet::Application> calc;
};

TEST_F(WorkbookReport, HasTheReportsCellsFormatsAndPageSetup) {
    ReportTable table = reportOf({{{"No.", 1200, true},
                                   {"Date", 1200},
                                   {"Bill", 1200},
                                   {"Due", 2400},
                                   {"Hidden", 0, true},
                                   {"2024", 4401, true}}});
    // Only the numeric column turns "7" into a number; "0123" keeps its zero. In binary 2.675 lies
    // just under the half, yet -2.675 must become -2.68, not -2.67.
    table.addRow(RowKind::Entry, {u"7", u"01/04/2023", u"0123", u"05/Apr/2023", u"9", u"-2.675"});
    table.addEmptyRow();
    // "=1+1" must come back as text, not as a formula's 2, and "SA" must survive in a numeric
    // column.
    table.addRow(RowKind::Total, {u"Total :", u"1/4/23", u"=1+1", u"12", u"", u"SA"});
    const Sheet sheet = exported(table);

    EXPECT_TRUE(contentsOf(path).startsWith("PK")) << "the newer format, whatever the name says";
    EXPECT_EQ(sheet.read({{1, 1}, {5, 1}}), (Block{{"Asha Traders"},
                                                   {"12 Market Road, Pune"},
                                                   {{}},
                                                   {"Register"},
                                                   {"From : 01/Apr/2024 To : 31/Mar/2025"}}));
    EXPECT_EQ(sheet.read({{6, 1}, {9, 6}}), (Block{{"No.", "Date", "Bill", "Due", {}, "2024"},
                                                   {7.0, "01/04/23", "0123", "05/Apr/23", {}, -2.68},
                                                   {{}, {}, {}, {}, {}, {}},
                                                   {"Total :", "1/4/23", "=1+1", "12", {}, "SA"}}));
    for (int row = 1; row <= 5; ++row) {
        // The short address leaves row 3 empty, and an empty line is not merged across the table.
        EXPECT_EQ(sheet.mergedRange({row, 1}).last.column, row == 3 ? 1 : 6) << row;
        EXPECT_EQ(sheet.style({row, 1}).align, spreadsheet::Align::Centre) << row;
    }
    EXPECT_TRUE(sheet.style({3, 6}).bottom.has_value());
    EXPECT_EQ(sheet.text({7, 6}), "(2.68)");
    EXPECT_EQ(sheet.style({500, 15}).numberFormat, "@");
    EXPECT_EQ(sheet.style({7, 2}).shrinkToFit, true);
    // 2400 twips at 120 to a character make 20.
    EXPECT_NEAR(sheet.columnWidth(4), 20, 0.1);
    EXPECT_EQ(sheet.columnWidth(5), 0);
    EXPECT_EQ(sheet.columnWidth(15), 0);
    // These columns add up to 10401 twips, which turns the page to landscape; the 10400 of the
    // address test stay upright.
    EXPECT_EQ(sheet.pageSetup(),
              (spreadsheet::PageSetup{.landscape = true, .centredHorizontally = true, .gridlines = true}));
}

TEST_F(WorkbookReport, ALongAddressIsPartedAtABlankFromItsMiddleOn) {
    const auto letters = [](int count) { return QString(count, 'x'); };
    // Fifty characters stay on one line. Of 53, the blank at the 25th is passed over and the cut
    // falls after the one at the 26th. With 51 and the only blank at the 25th there is no cut, and
    // the whole address moves to the second line.
    const std::pair<QString, QString> cases[] = {{letters(25) + ' ' + letters(24), ""},
                                                 {letters(24) + "  ", letters(5) + ' ' + letters(21)},
                                                 {"", letters(24) + ' ' + letters(26)}};
    for (const auto& [first, second] : cases) {
        const Sheet sheet = exported(numberedReport(0, 10400), {"Asha Traders", first + second});
        EXPECT_EQ(sheet.text({2, 1}), first);
        EXPECT_EQ(sheet.text({3, 1}), second);
        EXPECT_EQ(sheet.mergedRange({3, 1}).last.column, second.isEmpty() ? 1 : 3);
        EXPECT_FALSE(sheet.pageSetup().landscape);
    }
}

TEST_F(WorkbookReport, RowsBeyondAnExcel97SheetAreAllWrittenWhileTheWindowsArePaused) {
    // With six rows above them the entries end at row 65,537, one past the 65,536 of an Excel 97
    // sheet.
    const int rows = 65'531;
    ReportTable table = reportOf({{{"No.", 1000, true}}});
    Block expected;
    for (int row = 1; row <= rows; ++row) {
        table.addRow(RowKind::Entry, Cells{QString::number(row)});
        expected.push_back({static_cast<double>(row)});
    }
    int pauses = 0;
    writeWorkbookReport(path, table, table.columns(), kCompany, [&] { ++pauses; });
    EXPECT_GE(pauses, rows / 5000);
    EXPECT_TRUE(calc.emplace().open(path).firstSheet().read({{7, 1}, {rows + 6, 1}}) == expected);
}

TEST_F(WorkbookReport, AReportThatNoSheetCanHoldIsRefused) {
    struct : ReportTable {
        // The count includes the heading row, so 0 means not even headings, unlike a report
        // without entries, which is exported.
        int rowCount() const override { return rows; }
        int rows = 0;
    } report;
    EXPECT_THAT([&] { write(report, {}); },
                ThrowsMessage<values::Error>("Conversion succesfully not completed"));
    // Five rows stand above the headings, so the last row would be 1,048,577, one more than a
    // sheet has.
    report.rows = 1'048'572;
    EXPECT_THAT([&] { write(report, {}); },
                ThrowsMessage<values::Error>(testing::HasSubstr("more than a sheet")));
}

TEST_F(WorkbookReport, AWorkbookThatCannotBeSavedIsNotPassedOver) {
    // A plain file takes the folder's name, so the system itself refuses the path beneath it.
    writeFile(folder.filePath("reports"), "a file where the folder should be");
    const ReportTable table = numberedReport(1);
    const QString underAFile = folder.filePath("reports/report.xls");
    EXPECT_THAT(
        [&] { writeWorkbookReport(underAFile, table, table.columns(), kCompany); },
        ThrowsMessage<values::Error>((underAFile + " could not be written: Not a directory").toStdString()));
}

TEST_F(WorkbookReport, AnOpenWorkbookStopsTheExportButALockLeftByACrashDoesNot) {
    const ReportTable table = numberedReport(1);
    writeFile(path, "earlier");
    writeFile(folder.filePath(".~lock.report.xls#"), ",asha,shop,01.04.2024 10:00,;");
    QFile inCalc(path);
    // Opening for reading and writing does not truncate, so "earlier" is still there to show that
    // the refused export left the file alone.
    ASSERT_TRUE(inCalc.open(QIODevice::ReadWrite));
    EXPECT_THAT([&] { write(table, table.columns()); },
                ThrowsMessage<values::Error>("Excel File is Already Openned By Another User"));
    EXPECT_EQ(contentsOf(path), "earlier");

    // The lock file stays in place; only the open handle goes, and the export then succeeds.
    inCalc.close();
    EXPECT_EQ(exported(table).text({7, 2}), "Party 1");
}

} // namespace
} // namespace reportout
