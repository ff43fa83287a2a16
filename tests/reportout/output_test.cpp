/*
 * Sends sample reports out as a PDF, to a printer, as a workbook and onto a grid, and checks what
 * comes of it. Results are judged by what is left behind: files in the fixture's folder are read
 * back as text, and opened paths and told messages are taken from the fixture. Taking them also
 * empties them, so a later call in the same test gives only what has come since. The clock, the
 * default printer and the stamped file name are shared state, and have to be set before the call
 * that reads them.
 */
#include "sample_reports.h"

#include "app/state.h"
#include "platform/desktop/system_printer.h"
#include "platform/forms/grid.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/values/clock.h"
#include "reportout/output.h"
#include "reportout/report_grid.h"
#include "support/pdf_text.h"
#include "support/window_test.h"

#include <QDir>

namespace reportout {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ReportOutput : public support::WindowTest {
protected:
    // The printer and the clock are set through free functions and outlast the test object; left
    // alone, they would pass this test's printer and fixed time on to the next one.
    ~ReportOutput() override {
        desktop::setDefaultPrinter(nullptr);
        values::setClock(std::nullopt);
    }

    // Sixty rows are enough for a second page: the first printed page takes 55, so row 56 begins
    // the next.
    const ReportTable table = numberedReport(60);
};

TEST_F(ReportOutput, ThePdfIsNamedForTheMinuteAndAnotherOfThatMinuteTakesTheNextFreeName) {
    // Month, day and minute have a single digit here, so the expected 250102_0005 also shows that
    // the stamp is padded with zeros.
    values::setClock(QDateTime(QDate(2025, 1, 2), QTime(0, 5)));
    // With the folder gone, it has to be made again before the first PDF can be written.
    QDir(folder() + "/BILLS").removeRecursively();
    StampFileName("RPT");
    // StampFileName has left the bare name in app::gPdfPath; the folder and ".pdf" are added on
    // the way to the file.
    ReportToPdf(app::gPdfPath, table, table.columns());
    const QString first = folder() + "/BILLS/RPT250102_0005.pdf";
    EXPECT_THAT(takeOpened(), ElementsAre(first));
    // value(1) is the second page, and gives an empty string where there is none, so a PDF of one
    // page fails here without stopping the test.
    EXPECT_TRUE(pdfPages(first).value(1).startsWith(app::gCompName + "\nRegister"));
    const QByteArray firstFile = contentsOf(first);

    // The second of the minute, and a third for which a folder has taken the second free name.
    const ReportTable other = numberedReport(3);
    ReportToPdf(StampFileName("RPT"), other, other.columns());
    EXPECT_EQ(app::gPdfPath, "RPT250102_0005_2");
    QDir(folder()).mkpath("BILLS/RPT250102_0005_3.pdf");
    ReportToPdf(StampFileName("RPT"), other, other.columns());
    EXPECT_EQ(app::gPdfPath, "RPT250102_0005_4");

    EXPECT_THAT(takeOpened(), ElementsAre(folder() + "/BILLS/RPT250102_0005_2.pdf",
                                          folder() + "/BILLS/RPT250102_0005_4.pdf"));
    EXPECT_EQ(contentsOf(first), firstFile);
    // Three rows fill one page where the first report took at least two, so the page count tells
    // which report the file holds.
    EXPECT_EQ(pdfPages(folder() + "/BILLS/RPT250102_0005_4.pdf").size(), 1);
    EXPECT_THAT(takeMessages(), IsEmpty());
}

TEST_F(ReportOutput, ThePrinterGetsEveryPage) {
    const QString path = folder() + "/printed.pdf";
    desktop::setDefaultPrinter(desktop::filePrinter(path));
    ReportToPrinter(table, table.columns());

    const QStringList pages = pdfPages(path);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_THAT(pages[1].toStdString(), testing::HasSubstr("Page No.: 2\nNo. Name Amount\n56 Party 56 56"));
}

TEST_F(ReportOutput, OnPaperAmountsAndInvoiceNumbersTooWideForTheirColumnsReadWholeInTheirPlaces) {
    const QString path = folder() + "/printed.pdf";
    desktop::setDefaultPrinter(desktop::filePrinter(path));
    const ReportTable crores = croresReport();
    ReportToPrinter(crores, crores.columns());

    // The fourth column begins 3200 twips, 160 points, right of the first. The amounts of the first row are
    // printed a character at a time, and so read back as characters.
    const std::vector<Word> words = wordsOf(path);
    // The table is centred, so its left edge depends on its total width and is worked back from a
    // word whose column start is known.
    const double tableLeft = wordOf(words, u"Gita")->left - 160;
    // Row 1 holds the amounts that read back as single characters, which a search for whole words
    // would not find.
    for (int row = 2; row < crores.rowCount(); ++row) {
        double columnLeft = tableLeft;
        for (int column = 0; column < 4; ++column) {
            // Too wide even at 6 points, the last invoice number goes on onto a second line after its slash.
            const QStringView text = row == 3 && column == 0 ? u"MT/2026-27/" : crores.cellText(row, column);
            const std::optional<Word> word = wordOf(words, text);
            // Widths are in twips, 20 to a point, and words are read back in points: 1200 twips
            // make 60 points. The right edge then serves as the next column's left.
            const double columnRight = columnLeft + crores.columns()[column].width / 20;
            ASSERT_TRUE(word) << text.toString().toStdString();
            EXPECT_GE(word->left, columnLeft - 0.05) << text.toString().toStdString();
            EXPECT_LE(word->right, columnRight - 1) << text.toString().toStdString();
            columnLeft = columnRight;
        }
    }
}

TEST_F(ReportOutput, APrintThatStopsMidwaySendsNoPage) {
    const QString path = folder() + "/printed.pdf";
    {
        // The block destroys the printer before the file is looked for. endDocument is not called,
        // so the pages drawn so far must be dropped and not written.
        const auto printer = desktop::filePrinter(path);
        printer->beginDocument("Register", false);
        printer->printText(0, 0, u"The first page");
        printer->newPage();
    }
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(ReportOutput, TheWorkbookIsWrittenWithoutASpreadsheetProgramAndShown) {
    spreadsheet::resetEngine();
    ReportToExcel(table, table.columns());
    // Asked before the workbook is opened below, so that nothing the reading starts can count
    // against the export.
    EXPECT_EQ(spreadsheet::engineProcessId(), 0);

    const QString path = folder() + "/report.xls";
    EXPECT_THAT(takeOpened(), ElementsAre(path));
    EXPECT_EQ(spreadsheet::Application().open(path).firstSheet().text({1, 1}), app::gCompName);
}

TEST_F(ReportOutput, EachFailureIsToldAndNothingIsShown) {
    QDir(folder() + "/BILLS").removeRecursively();
    // A plain file standing where the folder belongs keeps the PDF from being written.
    writeFile(folder() + "/BILLS", "not a folder");
    ReportToPdf("RPT", table, table.columns());
    const QStringList told = takeMessages();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith(folder() + "/BILLS/RPT.pdf")) << told[0].toStdString();
    EXPECT_EQ(lastTitle(), "Tamrin Message");
    EXPECT_EQ(lastSign(), "");

    // The folder "missing" does not exist, so the file printer has nowhere to write.
    desktop::setDefaultPrinter(desktop::filePrinter(folder() + "/missing/printed.pdf"));
    ReportToPrinter(table, table.columns());
    // One column of 15001 twips replaces the table's own columns, and is one twip over the widest
    // table a page takes.
    ReportToPrinter(table, {{{"Wide", 15001}}});
    EXPECT_THAT(takeMessages(),
                ElementsAre("The printer did not take the pages.",
                            "Columns are More than Page Width\r\nPress Excel Button To View In "
                            "Excel\r\nThen You Can Resize and Print From Excel"));

    // A folder of the workbook's name makes the write fail, which is told as the file being open
    // elsewhere.
    QDir(folder()).mkpath("report.xls");
    ReportToExcel(table, table.columns());
    EXPECT_THAT(takeMessages(), ElementsAre("Excel File is Already Openned By Another User"));
    EXPECT_EQ(lastTitle(), "Error");
    EXPECT_EQ(lastSign(), "Stop");
    // Opened paths have not been taken before in this test, so this covers the PDF and the
    // workbook alike.
    EXPECT_THAT(takeOpened(), IsEmpty());
}

TEST_F(ReportOutput, TheGridColoursRowsByTheirKind) {
    const auto shown = std::make_shared<ReportTable>(
        ReportLayout{{{"Name", 3000}, {"Hidden", 0}, {"Amount", 1500, false, true}}});
    shown->addRow(RowKind::Entry, {u"Asha", u"", u"-1.00"});
    shown->addRow(RowKind::Detail, {u"-5", u"", u"-1.00"}, 0b1);
    shown->addRow(RowKind::Total, {u"Total :"});
    forms::Grid grid(nullptr);
    showReport(grid, shown);
    const auto cell = [&](int row, int column, int role) {
        return grid.model()->index(row, column).data(role);
    };

    EXPECT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.cellText(2, 0), "Total :");
    // A width of 0 hides the column but keeps its index, so Amount is still column 2.
    EXPECT_TRUE(grid.isColumnHidden(1));
    EXPECT_TRUE(cell(0, 2, Qt::TextAlignmentRole).toInt() & Qt::AlignRight);
    EXPECT_EQ(cell(1, 0, Qt::BackgroundRole), QColor(0xFFF0E0));
    // The total row was given its first cell only, yet its colour reaches the last column.
    EXPECT_EQ(cell(2, 2, Qt::BackgroundRole), QColor(0xE0E0FF));
    EXPECT_EQ(cell(1, 2, Qt::ForegroundRole), QColor(0x0000FF));
    // Text colour depends on row and column: -1.00 is coloured in the Detail row but not in the
    // Entry row, and the -5 under Name stays plain.
    EXPECT_FALSE(cell(0, 2, Qt::ForegroundRole).isValid() || cell(1, 0, Qt::ForegroundRole).isValid());
    EXPECT_LT(cell(1, 0, Qt::FontRole).value<QFont>().pointSizeF(), grid.font().pointSizeF());
}

} // namespace
} // namespace reportout
