#include "sample_reports.h"

#include "platform/values/error.h"
#include "reportout/printed_report.h"

#include <QRegularExpression>

namespace reportout {
namespace {

using testing::Contains;
using testing::IsSupersetOf;

/// Notes each text as "x y size[b] text" and each line as "x1 y1 x2 y2".
class Recorder : public desktop::Printer {
public:
    struct Page {
        QStringList texts;
        QStringList lines;
    };

    void beginDocument(const QString&, bool turned) override {
        landscape = turned;
        newPage();
    }
    double pageWidth() const override { return landscape ? 16000 : 11000; }
    void setFont(const desktop::PrinterFont& font) override {
        EXPECT_EQ(font.face, "Calibri");
        m_font = QString::number(font.points) + (font.bold ? "b" : "");
    }
    /// Every character is half as wide as the font is high.
    double textWidth(const desktop::PrinterFont& font, QStringView text) const override {
        return static_cast<double>(text.size()) * font.points * 10;
    }
    void printText(double x, double y, QStringView text) override {
        pages.back().texts << QString("%1 %2 %3 %4").arg(x).arg(y).arg(m_font, text);
    }
    void drawLine(double x1, double y1, double x2, double y2) override {
        pages.back().lines << QString("%1 %2 %3 %4").arg(x1).arg(y1).arg(x2).arg(y2);
    }
    void newPage() override { pages.emplace_back(); }
    void endDocument() override { ended = true; }

    bool landscape = false;
    bool ended = false;
    std::vector<Page> pages;

private:
    QString m_font;
};

Recorder printed(const ReportTable& table) {
    Recorder recorder;
    printReport(recorder, table, table.columns(), kCompany);
    EXPECT_TRUE(recorder.ended);
    return recorder;
}

TEST(PrintedReport, TheHeaderNamesTheReportAndBoxesTheHeadings) {
    // 5000 twips, from 3000 on; a statement without voucher numbers leaves out column 0 like this.
    const auto page =
        printed(reportOf({{{"V.No.", 0}, {"Name of the customer", 1250}, {"Amount", 3750, true}}}))
            .pages.at(0);
    // The top's lines are centred on the page by their widths; a column that is left out has no heading, and
    // a heading too wide for its column is made smaller.
    EXPECT_EQ(page.texts,
              (QStringList{"4780 100 12b Asha Traders", "5140 450 9b Register", "8500 750 9 Page No.: 1",
                           "4015 750 9 From : 01/04/2024 To : 31/03/2025",
                           "3000 1100 6.05 Name of the customer", "7160 1100 9 Amount"}));
    EXPECT_EQ(page.lines.size(), 3 + 15);
    EXPECT_THAT(page.lines,
                IsSupersetOf({"2980 450 7980 450", "2980 1100 7980 1100", "2980 1400 7980 1400",
                              "2980 1100 2980 1400", "4230 1100 4230 1400", "7980 1100 7980 1400"}));
}

TEST(PrintedReport, CellsAreSteppedShortenedAndCutByTheirColumns) {
    // The columns begin at 3000, 4000, 5000 (twice) and 6500.
    ReportTable table =
        reportOf({{{"A", 1000}, {"B", 1000}, {"Hidden", 0}, {"D", 1500, true}, {"E", 1500, false, true}}});
    table.addRow(RowKind::Entry, {u"123456789", u"1234567890", u"x", u"1.5", u"7"});
    table.addRow(RowKind::Entry, {u"15/12/2026", u"abcdefghijklmnopqrst"});

    const auto page = printed(table).pages.at(0);
    EXPECT_EQ(page.texts.sliced(page.texts.size() - 8),
              (QStringList{"3000 1400 10 123456789", "4000 1400 8 1234567890", "6300 1400 10 5",
                           "6200 1400 10 .", "6100 1400 10 1", "7800 1400 10 7", "3000 1650 10 15/12/26",
                           "4000 1650 6 abcdefghijklmnop"}));
    EXPECT_THAT(page.lines,
                IsSupersetOf({"2980 1900 7980 1900", "4980 1650 4980 1950", "7980 1650 7980 1950"}));
}

TEST(PrintedReport, AmountsAndInvoiceNumbersTooWideForTheirColumnsArePrintedJustSmallEnough) {
    // The columns begin at 2900, 4100, 4900 and 6100. An amount that cannot be stepped within its column
    // ends where a stepped one does, 100 twips before the column's end; an invoice number 40 twips before.
    const auto page = printed(croresReport()).pages.at(0);
    const QStringList body = page.texts.sliced(page.texts.indexOf("2900 1400 8 MT/26-27/0001"));
    EXPECT_EQ(body.filter(QRegularExpression(" \\S\\S+$")),
              (QStringList{"2900 1400 8 MT/26-27/0001", "6100 1400 10 Gita",
                           "2900 1650 7.25 MT/2026-27/00012", "4100.07 1650 6.363 35714287.50",
                           "4900.07 1650 8.461 -999999999.99", "6100 1650 10 Ravi", "2900 1900 6 MT/2026-27/",
                           "2900 2150 6 000123456", "4100.04 1900 5.833 999999999.99",
                           "4900.07 1900 8.461 1999999999.98", "6100 1900 10 Total"}));
    // The amounts of the first row fit, and are stepped at full size.
    EXPECT_EQ(body.filter(QRegularExpression("^\\S+ 1400 10 \\S$")).size(), 5 + 11);
    // The invoice number that does not fit at 6 points goes on onto a second line, which its row makes room
    // for.
    EXPECT_THAT(page.lines, IsSupersetOf({"2880 1900 2880 2450", "2880 2400 8080 2400"}));
    EXPECT_THAT(page.lines, testing::Not(Contains("2880 2150 8080 2150")));
}

TEST(PrintedReport, ARemarkGoesOnAtItsBlanksAndANameIsCutAtAWord) {
    // The columns begin at 3750, 4750 and 6250. At 8 points a character takes 80 twips, and a line of the
    // remark 1460.
    ReportLayout columns{{{"Name", 1000}, {"Remarks", 1500}, {"Amount", 1000, true}}};
    columns[1].wraps = true;
    ReportTable table = reportOf(columns);
    table.addRow(RowKind::Entry, {u"SHREE MAHALAXMI STORES", u"NEFT REF HDFC00012345 FROM SURAT", u"5.00"});
    table.addRow(RowKind::Entry, {u"ASHA", u"CASH", u"1.00"});

    const auto page = printed(table).pages.at(0);
    EXPECT_EQ(page.texts.filter(QRegularExpression("^\\S+ (1[4-9]|2\\d)\\d\\d \\S+ \\S\\S")),
              (QStringList{"3750 1400 8 SHREE", "4750 1400 8 NEFT REF", "4750 1650 8 HDFC00012345 FROM",
                           "4750 1900 8 SURAT", "3750 2150 10 ASHA", "4750 2150 10 CASH"}));
    EXPECT_THAT(page.lines,
                IsSupersetOf({"3730 2150 7230 2150", "4730 1400 4730 2200", "3730 2400 7230 2400"}));
}

TEST(PrintedReport, AWordTooWideForItsColumnIsPrintedSmallerAndCutOnlyBelowSixPoints) {
    // The column begins at 4550 and leaves a word 860 twips: "MAHARASHTRA" takes 880 at 8 points.
    ReportTable table = reportOf({{{"City", 900}, {"Amount", 1000, true}}});
    for (const QStringView city : {u"MAHARASHTRA", u"NEW MAHARASHTRA", u"SURAT", u"ABCDEFGHIJKLMNOPQRSTU"})
        table.addRow(RowKind::Entry, {city, u"1"});
    EXPECT_EQ(printed(table).pages.at(0).texts.filter(QRegularExpression("^4550 (1[4-9]|2\\d)\\d\\d ")),
              (QStringList{"4550 1400 7.818 MAHARASHTRA", "4550 1650 8 NEW", "4550 1900 10 SURAT",
                           "4550 2150 6 ABCDEFGHIJKLMN"}));
}

TEST(PrintedReport, AStarMakesItsCellAndItsAmountsBold) {
    ReportLayout columns;
    std::fill_n(columns.begin(), 9, Column{"", 1000});
    columns[5].numeric = columns[7].numeric = true;
    ReportTable table = reportOf(columns);
    table.addRow(RowKind::Entry, {u"*a", u"b", u"c", u"d", u"*e", u"f", u"g", u"*", u"*i"});
    table.addRow(RowKind::Entry, {u"j", u"*k", u"l", u"m", u"n", u"o"});

    QStringList bold = printed(table).pages.at(0).texts.filter(" 10b ");
    for (QString& text : bold)
        text = text.section(' ', 3);
    EXPECT_EQ(bold.join(' '), "*a b *e f g *i *k l");
}

TEST(PrintedReport, TheFirstPageTakesOneRowMoreThanTheOthers) {
    const struct {
        double width;
        int rows;
        std::vector<qsizetype> rowsOnPages;
    } cases[] = {{10800, 0, {0}}, {10800, 55, {55}}, {10800, 110, {55, 54, 1}}, {10801, 70, {35, 34, 1}}};
    for (const auto& [width, rows, expected] : cases) {
        const Recorder recorder = printed(numberedReport(rows, width));
        std::vector<qsizetype> rowsOnPages;
        for (const Recorder::Page& page : recorder.pages) {
            rowsOnPages.push_back(page.texts.filter("Party").size());
            EXPECT_EQ(page.texts.filter(QString("Page No.: %1").arg(rowsOnPages.size())).size(), 1);
        }
        EXPECT_EQ(rowsOnPages, expected);
        EXPECT_EQ(recorder.landscape, width > 10800);
    }
    EXPECT_THAT(printed(numberedReport(36, 15000)).pages.at(1).texts, Contains("1500 1400 10 Party 36"));
    EXPECT_THROW(printed(numberedReport(1, 15001)), values::Error);
}

TEST(PrintedReport, AGroupsTotalGoesOverToTheNextPageWithTheGroupsLastRow) {
    // The first page takes 55 rows: the 55th would leave its group's total to begin the next page.
    ReportTable table = numberedReport(55);
    table.addRow(RowKind::Subtotal, {u"Total : ", u"", u"55.50"});
    table.addEmptyRow();
    table.addRow(RowKind::Total, {u"Total :", u"", u"1567.50"});
    const Recorder recorder = printed(table);
    ASSERT_EQ(recorder.pages.size(), 2);
    EXPECT_EQ(recorder.pages[0].texts.filter("Party").size(), 54);
    EXPECT_THAT(recorder.pages[1].texts, IsSupersetOf({"2000 1400 10 Party 55", "1000 1650 10 Total : "}));
}

TEST(PrintedReport, ATopTooWideForThePageGoesOnOntoFurtherLinesThatTakeTheirRoomFromTheRows) {
    ReportTable table = numberedReport(110);
    // 300 characters: 18000 twips at 6 points, two lines of the page's 10800.
    table.setCaption(QString("ab ").repeated(100).trimmed());
    const Recorder recorder = printed(table);
    const QStringList top = recorder.pages.at(0).texts.filter(" 6b ab ab");
    ASSERT_EQ(top.size(), 2);
    for (const QString& line : top) {
        const double x = line.section(' ', 0, 0).toDouble();
        EXPECT_GE(x, 0);
        EXPECT_LE(x + static_cast<double>(line.section(' ', 3).size()) * 60, 11000);
    }
    EXPECT_EQ(top[1].section(' ', 1, 1), "594");
    // The headings and the rows stand a 6-point line lower, and each page has one row fewer.
    EXPECT_THAT(recorder.pages.at(0).texts, Contains("2000 1244 9 Name"));
    EXPECT_THAT(recorder.pages.at(0).texts, Contains("2000 1544 10 Party 1"));
    std::vector<qsizetype> rowsOnPages;
    for (const Recorder::Page& page : recorder.pages)
        rowsOnPages.push_back(page.texts.filter("Party").size());
    EXPECT_EQ(rowsOnPages, (std::vector<qsizetype>{54, 53, 3}));
}

} // namespace
} // namespace reportout
