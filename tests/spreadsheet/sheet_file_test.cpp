#include "platform/spreadsheet/sheet_file.h"
#include "support/printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace spreadsheet {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

/// The general-purpose flags of the zip entry of that name: bits 1 and 2 say how hard it was packed.
int packingOf(const QByteArray& zip, const QByteArray& entry) {
    for (qsizetype at = zip.indexOf("PK\x03\x04"); at >= 0; at = zip.indexOf("PK\x03\x04", at + 4)) {
        const auto byte = [&](qsizetype offset) { return static_cast<quint8>(zip.at(at + offset)); };
        const int nameLength = byte(26) | byte(27) << 8;
        if (zip.mid(at + 30, nameLength) == entry)
            return (byte(6) >> 1) & 3;
    }
    return -1;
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
        file.merge({{1, 1}, {1, 3}});
        const std::vector<CellValue> heading{"₹ मूल्य & <Sons>", {}};
        file.writeRow(1, heading, {.align = Align::Centre, .bottom = Line{}});
        const std::vector<CellValue> row{"0123", -12.5, "hidden"};
        file.writeRow(2, row);
        file.writeRow(1'048'576, row);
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
    EXPECT_EQ(sheet.text({2, 2}), "(12.50)");
    EXPECT_EQ(sheet.mergedRange({1, 1}).last.column, 3);
    EXPECT_EQ(sheet.style({1, 2}).align, Align::Centre);
    EXPECT_EQ(sheet.style({1, 2}).bottom, Line{});
    EXPECT_EQ(sheet.style({2, 2}).bottom, std::nullopt);
    EXPECT_EQ(sheet.style({2, 2}).align, Align::Standard);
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

    SheetFile missing(folder.filePath("missing/report.xls"));
    missing.writeRow(1, row);
    EXPECT_THAT([&] { missing.save(); }, ThrowsMessage<Error>(HasSubstr("report.xls could not be written")));

    // The writer's thread finds it, and the caller hears of it by the time the file is saved.
    SheetFile backwards(folder.filePath("report.xls"));
    backwards.writeRow(2, row);
    backwards.writeRow(1, row);
    EXPECT_THAT([&] { backwards.save(); },
                ThrowsMessage<Error>(HasSubstr("report.xls could not be written")));
    EXPECT_THAT([&] { backwards.writeRow(1'048'577, row); }, ThrowsMessage<Error>(HasSubstr("row 1048577")));
    EXPECT_THAT(filesIn(folder.path()), testing::IsEmpty());
}

} // namespace
} // namespace spreadsheet
