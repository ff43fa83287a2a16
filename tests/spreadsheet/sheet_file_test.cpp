/*
 * Writes workbooks with SheetFile, which produces the file itself, and reads them back through the
 * engine to see that values, styles, merges and widths arrive. Rows are handed over one by one,
 * and most failures surface only in save(), so the failure tests expect the exception there and
 * then look for leftovers in the folder. A full disk is imitated by a limit on the size of files,
 * which holds for the whole process while a FullDisk lives.
 */
#include "platform/spreadsheet/sheet_file.h"
#include "support/printers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <csignal>

#include <sys/resource.h>

namespace spreadsheet {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

// A file that cannot be opened gives empty contents, on which the checks below fail in the
// ordinary way.
QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Hidden files are listed too, so a leftover whose name begins with a dot is noticed.
QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

/// The general-purpose flags of the zip entry of that name: bits 1 and 2 say how hard it was packed.
int packingOf(const QByteArray& zip, const QByteArray& entry) {
    // Each entry begins with this signature, followed by its flags at offset 6, the length of its
    // name at 26 and the name at 30. Packed data may hold the same four bytes by chance; comparing
    // the name passes over them.
    for (qsizetype at = zip.indexOf("PK\x03\x04"); at >= 0; at = zip.indexOf("PK\x03\x04", at + 4)) {
        // Where char is signed, a byte from 0x80 up would turn negative and spoil the number put
        // together below.
        const auto byte = [&](qsizetype offset) { return static_cast<quint8>(zip.at(at + offset)); };
        // The low byte comes first: "xl/worksheets/sheet1.xml" has 24 characters, stored as 24 and
        // 0, which gives 24 | 0 << 8 = 24.
        const int nameLength = byte(26) | byte(27) << 8;
        // Flags of 6 have bits 1 and 2 set: (6 >> 1) & 3 = 3, the mark of the fastest packing.
        if (zip.mid(at + 30, nameLength) == entry)
            return (byte(6) >> 1) & 3;
    }
    // Outside the range 0 to 3 of a real answer, so a missing entry cannot pass for a way of
    // packing.
    return -1;
}

/// A disk that is full beyond `bytes` of any file, for as long as it lasts.
class FullDisk {
public:
    // By default SIGXFSZ ends the process. Ignored, it lets the write fail with EFBIG instead,
    // which the writer can report. It is ignored before the limit is lowered.
    explicit FullDisk(rlim_t bytes) : m_handler(std::signal(SIGXFSZ, SIG_IGN)) {
        ::getrlimit(RLIMIT_FSIZE, &m_usual);
        // Only the soft limit is lowered. An ordinary process may not raise its hard limit again,
        // so the destructor could not undo that.
        const rlimit full{bytes, m_usual.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &full);
    }
    // In the reverse order of the constructor: the limit goes first, so no write can meet the
    // signal's default action while it is still in force.
    ~FullDisk() {
        ::setrlimit(RLIMIT_FSIZE, &m_usual);
        std::signal(SIGXFSZ, m_handler);
    }
    // A copy would restore the limit and the handler a second time, perhaps while another FullDisk
    // is meant to be in force.
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit m_usual{};
    void (*m_handler)(int);
};

/// A sheet of a heading merged over three columns, a styled row and `rows` rows of a text and a number.
void writeSheet(const QString& path, int rows) {
    // The order matters: columns are set before the first row, and rows come in ascending order.
    // Merges and the page setup may follow the rows. With 30'000 rows the last is row 30'001,
    // holding "PARTY 30001 & SONS" and 37501.25.
    SheetFile file(path);
    file.setColumn(1, 20, {.numberFormat = "@"});
    file.setColumn(2, 10, {.numberFormat = "0.00_);[Red](0.00)"});
    const std::vector<CellValue> heading{"Asha Traders"};
    file.writeRow(1, heading, {.align = Align::Centre, .bottom = Line{}});
    for (int row = 2; row <= rows + 1; ++row) {
        const std::vector<CellValue> cells{QString("PARTY %1 & SONS").arg(row), row * 1.25};
        file.writeRow(row, cells);
    }
    file.merge({{1, 1}, {1, 3}});
    file.setPageSetup({.landscape = true});
    file.save();
}

TEST(SheetFile, KeepsValuesStylesMergesAndWidthsAsCalcReadsThem) {
    const QTemporaryDir folder;
    const QString path = folder.filePath("report.xls");
    const PageSetup page{.landscape = true, .centredHorizontally = true, .gridlines = true};
    {
        SheetFile file(path);
        file.setColumn(1, 20, {.numberFormat = "@", .shrinkToFit = true});
        file.setColumn(2, 10, {.numberFormat = "0.00_);[Red](0.00)", .shrinkToFit = true});
        file.setColumn(3, 0, {.numberFormat = "@"});
        // One merge is asked for before its rows are written and the other, further down, after
        // them; both have to reach the file.
        file.merge({{1, 1}, {1, 3}});
        const std::vector<CellValue> heading{"₹ मूल्य & <Sons>", {}};
        file.writeRow(1, heading, {.align = Align::Centre, .bottom = Line{}});
        const std::vector<CellValue> row{"0123", -12.5, "hidden"};
        file.writeRow(2, row);
        // The literal is split because a hex escape takes in every hex digit that follows: "\x01B"
        // in one piece would be the single character 0x1B.
        const std::vector<CellValue> controls{QString("A\x01"
                                                      "B\nC")};
        file.writeRow(3, controls);
        // The last row that a sheet can have, written straight after row 3: rows may be skipped as
        // long as they ascend.
        file.writeRow(1'048'576, row);
        file.merge({{2, 2}, {3, 3}});
        file.setPageSetup(page);
        file.save();
    }
    EXPECT_THAT(filesIn(folder.path()), testing::ElementsAre("report.xls"));
    EXPECT_TRUE(contentsOf(path).startsWith("PK"));
    EXPECT_EQ(packingOf(contentsOf(path), "xl/worksheets/sheet1.xml"), 3) << "at the fastest level";

    Application calc;
    const Sheet sheet = calc.open(path).firstSheet();
    EXPECT_EQ(sheet.read({{1, 1}, {2, 3}}), (Block{{"₹ मूल्य & <Sons>", {}, {}}, {"0123", -12.5, "hidden"}}));
    EXPECT_EQ(sheet.read({{1'048'576, 2}, {1'048'576, 2}}), (Block{{-12.5}}));
    EXPECT_EQ(sheet.read({{3, 1}, {3, 1}}), (Block{{QString("A\x01"
                                                            "B\nC")}}));
    // The cell still holds -12.5, as read above; the brackets and the second decimal come from the
    // column's number format.
    EXPECT_EQ(sheet.text({2, 2}), "(12.50)");
    EXPECT_EQ(sheet.mergedRange({1, 1}).last.column, 3);
    EXPECT_EQ(sheet.mergedRange({2, 2}).last.row, 3) << "merged after its rows were written";
    EXPECT_EQ(sheet.mergedRange({2, 2}).last.column, 3);
    EXPECT_EQ(sheet.style({1, 2}).align, Align::Centre);
    EXPECT_EQ(sheet.style({1, 2}).bottom, Line{});
    EXPECT_EQ(sheet.style({2, 2}).bottom, std::nullopt);
    EXPECT_EQ(sheet.style({2, 2}).align, Align::Standard);
    // Row 9000 was never written, so what is found there can only come from the column.
    EXPECT_EQ(sheet.style({9000, 1}).numberFormat, "@");
    EXPECT_EQ(sheet.style({9000, 2}).shrinkToFit, true);
    EXPECT_NEAR(sheet.columnWidth(1), 20, 0.1);
    EXPECT_NEAR(sheet.columnWidth(2), 10, 0.1);
    EXPECT_EQ(sheet.columnWidth(3), 0);
    EXPECT_NEAR(sheet.columnWidth(4), calc.add().firstSheet().columnWidth(4), 0.1) << "as in a new sheet";
    EXPECT_EQ(sheet.pageSetup(), page);
}

TEST(SheetFile, TellsWhatCouldNotBeWrittenAndLeavesNothingBehind) {
    const QTemporaryDir folder;
    const std::vector<CellValue> row{"text"};

    // The folder "missing" does not exist. Neither the constructor nor writeRow() may throw for
    // it, as only save() is expected to.
    SheetFile missing(folder.filePath("missing/report.xls"));
    missing.writeRow(1, row);
    EXPECT_THAT([&] { missing.save(); }, ThrowsMessage<Error>(HasSubstr("report.xls could not be written")));

    // The writer's thread finds it, and the caller hears of it by the time the file is saved.
    SheetFile backwards(folder.filePath("report.xls"));
    backwards.writeRow(2, row);
    backwards.writeRow(1, row);
    EXPECT_THAT([&] { backwards.save(); },
                ThrowsMessage<Error>(HasSubstr("report.xls could not be written")));
    // A row beyond the last is refused by writeRow() at once, with its number, and does not wait
    // for save().
    EXPECT_THAT([&] { backwards.writeRow(1'048'577, row); }, ThrowsMessage<Error>(HasSubstr("row 1048577")));

    SheetFile late(folder.filePath("report.xls"));
    late.writeRow(1, row);
    late.setColumn(1, 10, {});
    EXPECT_THAT([&] { late.save(); },
                ThrowsMessage<Error>(HasSubstr("column 1 was set after the first row")));
    // The three writers are still alive here, so the folder has to be empty after the failed saves
    // and not just after their destructors.
    EXPECT_THAT(filesIn(folder.path()), testing::IsEmpty());
}

// The disk fills up at each step of the file: its fixed parts, the rows, the styles after them, the package's
// table of contents and its last byte. Each time the cause is told and nothing is left; with room for the
// file it is whole.
TEST(SheetFile, ADiskThatFillsUpAtAnyStepLeavesNoFileAndSaysSo) {
    const QTemporaryDir folder;
    const QString path = folder.filePath("report.xls");
    const int rows = 30'000;
    writeSheet(path, rows);
    // The steps below are reckoned from this size, so writing the same sheet again must not give a
    // longer file.
    const qint64 whole = QFileInfo(path).size();
    ASSERT_TRUE(QFile::remove(path));

    for (const qint64 room : {qint64(0), qint64(600), whole / 2, whole - 400, whole - 1}) {
        {
            // The inner block lifts the limit before the folder is looked at and the next round
            // begins.
            const FullDisk disk(room);
            EXPECT_THAT([&] { writeSheet(path, rows); },
                        ThrowsMessage<Error>((path + " could not be written: File too large").toStdString()))
                << room << " of " << whole << " bytes";
        }
        EXPECT_THAT(filesIn(folder.path()), testing::IsEmpty()) << room << " of " << whole << " bytes";
    }
    {
        // The limit is the largest size allowed, so a file of exactly `whole` bytes still fits,
        // while one byte less failed above.
        const FullDisk disk(whole);
        writeSheet(path, rows);
    }
    // Made only after the limit is lifted, since a process started under it would inherit it.
    Application calc;
    const Sheet sheet = calc.open(path).firstSheet();
    EXPECT_EQ(sheet.read({{rows + 1, 1}, {rows + 1, 2}}),
              (Block{{QString("PARTY %1 & SONS").arg(rows + 1), (rows + 1) * 1.25}}));
    EXPECT_EQ(sheet.mergedRange({1, 1}).last.column, 3);
}

} // namespace
} // namespace spreadsheet
