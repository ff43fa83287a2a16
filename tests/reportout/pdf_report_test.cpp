#include "sample_reports.h"

#include "platform/values/error.h"
#include "reportout/pdf_report.h"
#include "support/pdf_text.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <csignal>

namespace reportout {
namespace {

using testing::ElementsAre;
using testing::IsSupersetOf;

class PdfReport : public testing::Test {
protected:
    void write(const ReportTable& table) { writePdfReport(path, table, table.columns(), kCompany); }

    /// The groups of each match in the file, joined by blanks.
    QStringList matches(const QString& pattern) const {
        QStringList found;
        const QString file = QString::fromLatin1(contentsOf(path));
        for (const QRegularExpressionMatch& match : QRegularExpression(pattern).globalMatch(file))
            found << match.capturedTexts().sliced(1).join(' ').trimmed();
        return found;
    }
    /// "x y text" for each text, after "70" where it is squeezed.
    QStringList texts() const { return matches(R"((?:(70) Tz\s+)?BT\s+.* Tf\s+(.*) Td\s+\((.*)\) Tj)"); }

    QTemporaryDir folder;
    QString path = folder.filePath("report.pdf");
};

TEST_F(PdfReport, EveryRowReadsBackUnderItsPagesHeadings) {
    const struct {
        double width;
        int linesPerPage;
        const char* paper;
        QString address;
    } cases[] = {{10400, 54, "595.2 842", ""},
                 {10401, 36, "842 595.2", "12 Market Road, Pune\n"},
                 {15000, 36, "842 595.2", "12 Market Road, Pune\n"}};
    for (const auto& [width, linesPerPage, paper, address] : cases) {
        const int rows = 1081;
        QFile::remove(path);
        write(numberedReport(rows, width));
        EXPECT_TRUE(isSoundPdf(path));
        EXPECT_THAT(matches(R"(/MediaBox \[0 0 (.*?)\])"), ElementsAre(paper));

        QStringList expected;
        for (int row = 1; row <= rows;) {
            QString page =
                "Asha Traders\n" + address + "Register\nFrom : 01/04/2024 To : 31/03/2025\nNo. Name Amount\n";
            for (int line = 0; line < linesPerPage && row <= rows; ++line)
                page += QString("%1 Party %1 %1.50\n").arg(row++);
            expected << page + QString("Pg. %1").arg(expected.size() + 1);
        }
        EXPECT_EQ(pdfPages(path), expected) << width;
        // Each page draws its top once, and no empty text.
        EXPECT_EQ(matches(R"((/Ftrs) Do)").size(), expected.size());
        EXPECT_THAT(matches(R"((\(\)) Tj)"), testing::IsEmpty());
    }
}

TEST_F(PdfReport, CellsAreAlignedSqueezedAndCutByTheirColumns) {
    // 9000 twips: the columns begin at 72.5, 142.5 (twice), 204.5, 262.5 and 342.5, and end at 522.5.
    ReportTable table =
        reportOf({{{"A", 1400}, {"Hidden", 0}, {"C", 1240}, {"D", 1160}, {"E", 1600}, {"1", 3600, true}}});
    table.addRow(RowKind::Entry, {u"123456789", u"x", u"1/4/2024", u"1/4/2024", u"1/4/2024", u"12.50"});
    const QString alphabet = "abcdefghijklmnopqrstuvwxyz";
    table.addRow(RowKind::Total, {u"1234567890", u"", alphabet, alphabet, u"1/24-25"});
    write(table);

    EXPECT_EQ(texts().sliced(3),
              (QStringList{"76.5 756 A", "146.5 756 C", "208.5 756 D", "266.5 756 E", "513 756 1",
                           "556.496 15 Pg. 1", "76.5 741 123456789", "144.5 741 1/4/2024",
                           "208.5 741 1/4/2024", "266.5 741 01/04/24", "492.25 741 12.50",
                           "70 76.5 728.5 1234567890", "70 144.5 728.5 abcdefghijklmnopqrstuvwxyz",
                           "70 208.5 728.5 abcdefghijklmnopqrstuvwxyz", "266.5 728.5 1/24-25"}));
    // A word too wide for its column is drawn smaller, not cut; an empty cell draws nothing.
    EXPECT_THAT(matches(R"(/Fnt1 (\S+) Tf\s+\S+ 728.5 Td)"), ElementsAre("9", "6.818", "6.1", "9"));
    // The top's two row rules and a row rule for each row, and a column rule before each of the five
    // columns and after the last, but none for the hidden one.
    const QStringList rules = matches(R"((.*) m\s+(.*) l\s+S)");
    EXPECT_EQ(rules.size(), 2 + 2 + 3 * 6);
    EXPECT_THAT(rules, IsSupersetOf({"71.5 766 521.5 766", "71.5 751 521.5 751", "141.5 751 141.5 766",
                                     "71.5 736.5 521.5 736.5", "521.5 724 521.5 739"}));
}

TEST_F(PdfReport, AmountsAndInvoiceNumbersTooWideForTheirColumnsAreDrawnJustSmallEnough) {
    const ReportTable table = croresReport();
    write(table);

    // 5200 twips: the columns begin at 167.5, 227.5, 267.5 and 327.5, and their rules 1 point left of that.
    // Amounts end 10 points left of their column's end, and begin no nearer than 2 points to its start.
    const double edges[] = {167.5, 227.5, 267.5, 327.5, 427.5};
    const std::vector<Word> words = wordsOf(path);
    for (int row = 1; row < table.rowCount(); ++row) {
        for (int column = 0; column < 4; ++column) {
            // Too wide even at 6 points, the last invoice number goes on onto a second line after its slash.
            const QStringView text = row == 3 && column == 0 ? u"MT/2026-27/" : table.cellText(row, column);
            const std::optional<Word> word = wordOf(words, text);
            ASSERT_TRUE(word) << text.toString().toStdString();
            EXPECT_GE(word->left, edges[column]) << text.toString().toStdString();
            EXPECT_LE(word->right, edges[column + 1] - 1) << text.toString().toStdString();
            if (table.columns()[column].numeric) {
                EXPECT_NEAR(word->right, edges[column + 1] - 10, 0.01) << text.toString().toStdString();
            }
        }
    }
    // Drawn at full size, or just small enough to fill the room.
    EXPECT_EQ(
        matches(R"(/Fnt1 (\S+) Tf\s+.* Td\s+\((.*)\) Tj)").last(13),
        (QStringList{"8.295 MT/26-27/0001", "9 12.50", "9 10000000.50", "9 Gita", "6.718 MT/2026-27/00012",
                     "5.333 35714287.50", "7.89 -999999999.99", "9 Ravi", "6 MT/2026-27/", "6 000123456",
                     "4.869 999999999.99", "7.68 1999999999.98", "9 Total"}));
    EXPECT_NEAR(wordOf(words, u"35714287.50")->left, edges[1] + 2, 0.01);
    EXPECT_NEAR(wordOf(words, u"000123456")->bottom - wordOf(words, u"MT/2026-27/")->bottom, 12.5, 0.01);
}

TEST_F(PdfReport, ARemarkGoesOnAtItsBlanksAndTheRowMakesRoomForItOnOnePage) {
    ReportLayout columns{{{"Name", 1000}, {"Remarks", 1500}, {"Amount", 1000, true}}};
    columns[1].wraps = true;
    ReportTable table = reportOf(columns);
    for (int row = 1; row <= 52; ++row)
        table.addRow(RowKind::Entry, {u"ASHA", u"CASH", u"1.00"});
    table.addRow(RowKind::Entry,
                 {u"SHREE MAHALAXMI STORES", u"NEFT REF HDFC00012345 FROM SURAT BRANCH", u"5.00"});
    table.addRow(RowKind::Entry, {u"MEHTA", u"CASH", u"2.00"});
    write(table);

    // 54 lines to a page: the remark's three do not fit below the 52 rows, and begin the next page.
    const QStringList pages = pdfPages(path);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_THAT(pages[1].toStdString(),
                testing::HasSubstr("Name Remarks Amount\nSHREE NEFT REF 5.00\nHDFC00012345\n"
                                   "FROM SURAT\nBRANCH\nMEHTA CASH 2.00\nPg. 2"));
}

TEST_F(PdfReport, ATooWideTableIsRefusedBeforeAnyFileIsTouched) {
    writeFile(path, "earlier");
    EXPECT_THAT([&] { write(numberedReport(1, 15001)); },
                testing::ThrowsMessage<values::Error>(
                    "Columns are More than Page Width\r\nPress Excel Button To View In Excel\r\nThen You Can "
                    "Resize and Print From Excel\r\nIf You Continue You Shall Get Page Size Column Data "));
    EXPECT_EQ(contentsOf(path), "earlier");
}

TEST_F(PdfReport, AFullDiskLeavesNoFile) {
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    const rlimit full{100'000, before.rlim_max};
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &full);
    EXPECT_THROW(write(numberedReport(1000)), values::Error);
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, handler);

    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

} // namespace
} // namespace reportout
