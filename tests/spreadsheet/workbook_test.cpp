/*
 * Drives workbooks through the engine: cells, styles and page setups are written, then checked in
 * a saved and reopened file or in the text and word positions of an exported PDF. Each test makes
 * one Application and takes its workbooks and sheets from it. Exports are also tried towards
 * another file system and with no room there, to see that a file arrives whole or not at all. The
 * last test collects failures, among them texts whose error comes only with a later call.
 */
#include "platform/spreadsheet/workbook.h"
#include "support/pdf_text.h"
#include "support/printers.h"

#include <QDir>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <csignal>
#include <functional>
#include <map>
#include <sys/resource.h>

namespace spreadsheet {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(Workbook, KeepsValuesAndFormatsThroughAFileOfEitherFormat) {
    const QTemporaryDir folder;
    // In a URL "#" would begin a fragment and "%" an escape, so this name shows whether the path
    // reaches the engine unaltered.
    const QString path = folder.filePath("a #1 50% रिपोर्ट.xls");
    const PageSetup page{.landscape = true, .leftMargin = 36, .centredHorizontally = true, .gridlines = true};
    Application calc;
    Workbook book = calc.add();
    Sheet sheet = book.firstSheet();
    sheet.setStyle(wholeColumns(3, 3), {.numberFormat = "0.00_);[Red](0.00)", .shrinkToFit = true});
    sheet.setStyle({{5, 1}, {5, 3}}, {.align = Align::Centre, .bottom = Line{}});
    // write() takes "=1+1" as plain text, unlike writeFormulas(), and "0123" keeps its zero. The
    // rows may differ in length; the cells missing from the second read back as empty.
    sheet.write({2, 2}, {{"=1+1", -12.5, "0123"}, {"₹ मूल्य"}});
    sheet.merge({{1, 1}, {1, 4}});
    sheet.setColumnWidth(2, 20);
    sheet.setColumnWidth(5, 0);
    sheet.setPageSetup(page);

    // Both rounds use one path that ends in .xls, so the second save replaces the first file and
    // the format follows from the argument, not from the name.
    for (const FileFormat format : {FileFormat::Excel97, FileFormat::OfficeOpenXml}) {
        book.saveAs(path, format);
        // The Workbook that open() returns is a temporary, gone after this line, while its Sheet
        // is used to the end of the round.
        const Sheet saved = calc.open(path).firstSheet();
        EXPECT_EQ(saved.read({{2, 2}, {3, 4}}), (Block{{"=1+1", -12.5, "0123"}, {"₹ मूल्य", {}, {}}}));
        EXPECT_EQ(saved.text({2, 3}), "(12.50)");
        EXPECT_EQ(saved.style({9000, 3}).shrinkToFit, true);
        EXPECT_EQ(saved.style({5, 2}).align, Align::Centre);
        EXPECT_EQ(saved.style({5, 2}).bottom, Line{});
        EXPECT_EQ(saved.style({5, 2}).left, std::nullopt);
        EXPECT_EQ(saved.mergedRange({1, 1}).last.column, 4);
        EXPECT_NEAR(saved.columnWidth(2), 20, 0.1);
        EXPECT_EQ(saved.columnWidth(5), 0);
        EXPECT_EQ(saved.pageSetup(), page);
        EXPECT_THAT(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), testing::SizeIs(1))
            << "a lock";
    }
}

TEST(Workbook, WritesALongBlockWithoutASeam) {
    Block block;
    // Each row holds its own number, so a row that is lost, doubled or shifted shows up. Beginning
    // at row 7, the 10'001 rows end at 7 + 10'001 - 1 = 10'007.
    for (int row = 1; row <= 10'001; ++row)
        block.push_back({static_cast<double>(row)});
    Application calc;
    Sheet sheet = calc.add().firstSheet();
    sheet.write({7, 1}, block);
    EXPECT_EQ(sheet.read({{7, 1}, {10'007, 1}}), block);
}

TEST(Workbook, ExportsOneSheetWithItsFormulasWorkedOutAndItsHiddenRowsLeftOut) {
    const QTemporaryDir folder;
    Application calc;
    Workbook book = calc.add();
    book.nameSheets({"Data", "Bill", "Notes"});
    // Sheets are found whatever the case of the letters: "DATA" is the sheet named "Data".
    Sheet data = book.sheet("DATA");
    Sheet bill = book.sheet("bill");
    book.sheet("Notes").write({1, 1}, {{"private"}});
    // In the engine's own notation: a dot between sheet and range, a semicolon between arguments.
    // With the values written last it gives 40 + 1 + 1 = 42.
    bill.writeFormulas({1, 1}, {{"=SUM($Data.A1:A9;1)"}, {"hidden"}, {"end"}});
    bill.setPageSetup({});
    data.write({1, 1}, {{500.0}, {500.0}, {500.0}});

    // The new block is shorter than the old. Without clearing, the third 500 would stay and the
    // sum would be 542.
    data.clearContents();
    data.write({1, 1}, {{40.0}, {1.0}});
    bill.hideRows(2, 2);
    bill.exportPdf(folder.filePath("bill.pdf"));
    // One page with two lines: row 2 is hidden, and neither the numbers of "Data" nor the
    // "private" of "Notes" may appear.
    EXPECT_THAT(pdfPages(folder.filePath("bill.pdf")), ElementsAre("42\nend"));
    // The engine writes in a folder of its own, from which the file is moved.
    EXPECT_THAT(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), ElementsAre("bill.pdf"));
}

// A text of several lines is spaced by a blank at the end of each that is as much larger as the spacing asks,
// of whatever script the line ends in; its letters keep their size.
TEST(Workbook, ShowsATextWithItsLinesSpacedAndItsLettersAtTheirSize) {
    struct Case {
        QString text;
        /// A word at the start of each line that shows, which poppler reads as it is.
        QStringList starts;
    };
    // The second text has an empty line, which has no word to find but still takes up its height.
    // The bold letters of the fourth lie outside the Basic Multilingual Plane, so each takes two
    // QChars.
    const Case cases[] = {{"PACKED IN WOODEN\nCRATES AT THE\nREAR GATE", {"PACKED", "CRATES", "REAR"}},
                          {"ONE\n\nTHREE", {"ONE", "THREE"}},
                          {"AB कमल नयन\nCD मूल्य ₹\nEF 50", {"AB", "CD", "EF"}},
                          {"𝐀𝐁 WIDE\nNEXT 1\nLAST 2", {"WIDE", "NEXT", "LAST"}}};
    constexpr double kColumn = 250;
    constexpr double kSpacing = 1.6;
    const QTemporaryDir folder;
    Application calc;
    Sheet sheet = calc.add().firstSheet();
    const int rows = static_cast<int>(std::size(cases));
    sheet.setColumnPoints(1, kColumn);
    sheet.setColumnPoints(2, kColumn);
    sheet.setRowPoints(1, rows, 90);
    sheet.setStyle({{1, 1}, {rows, 2}}, {.wrap = true, .fontSize = 10});
    for (int row = 1; row <= rows; ++row) {
        // The same text twice, first with the default spacing and then with kSpacing, so the left
        // column is the measure for the right one.
        sheet.showText({row, 1}, cases[row - 1].text, 9);
        sheet.showText({row, 2}, cases[row - 1].text, 9, kSpacing);
    }
    sheet.setPageSetup({});
    sheet.exportPdf(folder.filePath("texts.pdf"));

    std::map<QString, QRectF> solid;
    std::map<QString, QRectF> spaced;
    // A word that begins left of the margin plus 250 points is in the first column. The words
    // serve as keys, and emplace() keeps the first box of a word that occurs again.
    for (const PdfWord& word : pdfWords(folder.filePath("texts.pdf")))
        (word.box.left() < PageSetup{}.leftMargin + kColumn ? solid : spaced).emplace(word.text, word.box);
    ASSERT_EQ(spaced.size(), solid.size());
    for (const auto& [text, box] : solid) {
        ASSERT_TRUE(spaced.contains(text)) << qPrintable(text);
        EXPECT_NEAR(spaced.at(text).height(), box.height(), 0.1) << qPrintable(text);
    }
    for (const Case& each : cases) {
        for (qsizetype line = 1; line < each.starts.size(); ++line) {
            const auto below = [&](const std::map<QString, QRectF>& words) {
                return words.at(each.starts[line]).top() - words.at(each.starts[line - 1]).top();
            };
            EXPECT_NEAR(below(spaced) / below(solid), kSpacing, 0.1) << qPrintable(each.starts[line]);
        }
    }
}

/// Where the engine keeps its folder.
QString enginesDisk() {
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    // QStorageInfo can tell the device only of a path that exists, and the cache folder may not
    // have been made yet.
    QDir().mkpath(cache);
    return QStorageInfo(cache).device();
}

// To another disk the file is copied, and the copy is named only when it is whole.
TEST(Workbook, OnAnotherDiskIsCopiedWholeOrNotAtAll) {
    const QTemporaryDir otherDisk("/dev/shm/workbook_test-XXXXXX");
    if (!otherDisk.isValid())
        GTEST_SKIP() << "There is no /dev/shm to be another disk.";
    if (QStorageInfo(otherDisk.path()).device() == enginesDisk())
        GTEST_SKIP() << "/dev/shm is on the disk of the engine's folder, from which files are moved.";
    Application calc;
    Workbook book = calc.add();
    book.firstSheet().write({1, 1}, {{"text"}});
    book.firstSheet().setPageSetup({});
    book.firstSheet().exportPdf(otherDisk.filePath("a.pdf"));
    EXPECT_THAT(pdfPages(otherDisk.filePath("a.pdf")), ElementsAre("text"));
    EXPECT_THAT(QDir(otherDisk.path()).entryList(QDir::Files | QDir::Hidden), ElementsAre("a.pdf"));
    // Removed so that the second export begins with an empty folder and anything found at the end
    // is its own leftover.
    QFile::remove(otherDisk.filePath("a.pdf"));

    // A disk with room for no file but the engine's own, which the file is copied from.
    rlimit usual{};
    ::getrlimit(RLIMIT_FSIZE, &usual);
    // The limit belongs to this process. The engine was started earlier and does not inherit it,
    // so it still writes its file in full, and only the copy stops, at 100 bytes.
    const rlimit full{100, usual.rlim_max};
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &full);
    EXPECT_THAT([&] { book.firstSheet().exportPdf(otherDisk.filePath("a.pdf")); },
                ThrowsMessage<Error>(otherDisk.filePath("a.pdf").toStdString() +
                                     " could not be written: the disk is full in " +
                                     otherDisk.path().toStdString() + '.'));
    ::setrlimit(RLIMIT_FSIZE, &usual);
    std::signal(SIGXFSZ, handler);
    EXPECT_TRUE(QDir(otherDisk.path()).isEmpty());
}

TEST(Workbook, TellsWhatCouldNotBeDone) {
    const QTemporaryDir folder;
    Application calc;
    Workbook book = calc.add();
    book.firstSheet().write({1, 1}, {{"text"}});

    EXPECT_THAT([&] { calc.open(folder.filePath("none.xls")); },
                ThrowsMessage<Error>(HasSubstr("none.xls could not be opened")));
    EXPECT_THAT([&] { book.sheet("BILL"); }, ThrowsMessage<Error>(HasSubstr("no sheet named BILL")));
    // /dev/null is no folder, so no file can be made beneath it, whatever the user's rights.
    EXPECT_THAT([&] { book.firstSheet().exportPdf("/dev/null/a.pdf"); },
                ThrowsMessage<Error>(HasSubstr("a.pdf could not be written")));
    EXPECT_THAT([&] { book.firstSheet().print("No Such Printer"); },
                ThrowsMessage<Error>(HasSubstr("could not be printed on No Such Printer")));

    // A text that is written while a print goes on, and cannot be, is told of by the next call; what was left
    // to be written after it is not written, and the sheet goes on.
    Sheet sheet = book.firstSheet();
    // Two ways to hear of the failure: waiting for the texts on purpose, and an unrelated call
    // that happens to come next.
    const std::function<void()> nextCalls[] = {[&] { sheet.awaitTexts(); }, [&] { sheet.hideRows(2, 2); }};
    for (const auto& next : nextCalls) {
        // This call must not throw, although its row does not exist; the error is kept for `next`.
        sheet.showText({kMostRows + 1, 1}, "beyond the last row", 9);
        sheet.keepTextSizes({{1, 1}});
        sheet.showText({1, 1}, "left after it", 9);
        EXPECT_THAT(next, ThrowsMessage<Error>(HasSubstr("A text could not be written.")));
        // Still the old text, as the one queued after the failure was dropped. That text() does
        // not throw shows that the error is told only once.
        EXPECT_EQ(sheet.text({1, 1}), "text");
    }
    sheet.showText({1, 1}, "shown", 9);
    EXPECT_EQ(sheet.text({1, 1}), "shown");
}

} // namespace
} // namespace spreadsheet
