/*
 * Checks how a text is broken, shrunk or cut to the room it has, and how rows are shared out over
 * pages. The fitting functions take their measure of width as an argument, so a made-up one lets
 * the expected results be worked out by hand: at size 10, a room of 100 holds ten characters.
 * Lines and pages are joined with bars into one string, which shows where the breaks fall.
 */
#include "reportout/page_fit.h"
#include "reportout/report_table.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace reportout {
namespace {

/// Every character is as wide as the size.
double widthAt(QStringView text, double size) {
    return static_cast<double>(text.size()) * size;
}

// No line at all and a single empty line both give "", so the cases with an empty text accept
// either.
QString joined(const std::vector<QStringView>& lines) {
    QStringList texts;
    for (const QStringView line : lines)
        texts << line.toString();
    return texts.join('|');
}

// A text may fill its room exactly: "DADRA  AND" is ten characters in 100. The blank at a break is
// dropped, while a slash or hyphen stays on the upper line. Where not even one character fits, as
// in a room of 5, a line still takes one, so the breaking always moves on.
TEST(PageFit, ATextGoesOnAtABlankASlashOrAHyphenAndWithinAWordOnlyWhereItMust) {
    const struct {
        const char* text;
        double room;
        const char* lines;
    } cases[] = {
        {"NEFT REF HDFC00012345", 100, "NEFT REF|HDFC000123|45"},
        {"NEFT REF HDFC0001234", 130, "NEFT REF|HDFC0001234"},
        {"MT/2026-27/000123456", 120, "MT/2026-27/|000123456"},
        {"MT/2026-27/000123456", 100, "MT/2026-|27/|000123456"},
        {"DADRA  AND NAGAR", 100, "DADRA  AND|NAGAR"},
        {"SHORT", 100, "SHORT"},
        {"", 100, ""},
        {"WIDE", 5, "W|I|D|E"},
    };
    // The lines are views into the temporary QString, which lives until the whole expression has
    // been evaluated.
    for (const auto& [text, room, lines] : cases)
        EXPECT_EQ(joined(breakLines(QString(text), 10, room, widthAt)), lines) << text;
}

TEST(PageFit, AWholeTextShrinksToSixPointsAndThenGoesOn) {
    // Sixteen characters in 120 give 120 / 16 = 7.5, still above the smallest size, so the text
    // stays on one line.
    const FittedText shrunk = fitWhole(u"MT/2026-27/00012", 10, 120, widthAt);
    EXPECT_EQ(shrunk.size, 7.5);
    EXPECT_EQ(joined(shrunk.lines), "MT/2026-27/00012");

    // Twenty characters in 100 would need size 5. At 6 a line holds sixteen, and the last break
    // within that is after the second slash.
    const FittedText broken = fitWhole(u"MT/2026-27/000123456", 10, 100, widthAt);
    EXPECT_EQ(broken.size, kSmallestPoints);
    EXPECT_EQ(joined(broken.lines), "MT/2026-27/|000123456");

    // A remark keeps its size where each word fits, and shrinks only for a word that does not.
    EXPECT_EQ(wrapWhole(u"NEFT REF HDFC", 10, 80, widthAt).size, 10);
    // The longest word decides: twelve characters in 90 give 7.5. In 60 they would need 5, so the
    // size stops at the smallest.
    EXPECT_EQ(wrapWhole(u"NEFT REF HDFC00012345", 10, 90, widthAt).size, 7.5);
    EXPECT_EQ(wrapWhole(u"NEFT REF HDFC00012345", 10, 60, widthAt).size, kSmallestPoints);
}

TEST(PageFit, ANameIsCutAtAWord) {
    // At 80 a character, "SHREE MAHALAXMI" takes exactly 1200, so 1100 leaves only the first word.
    EXPECT_EQ(cutAtWord(u"SHREE MAHALAXMI STORES", 1100, 80).toString(), "SHREE");
    EXPECT_EQ(cutAtWord(u"SHREE MAHALAXMI STORES", 1200, 80).toString(), "SHREE MAHALAXMI");
    EXPECT_EQ(cutAtWord(u"SHREE MAHALAXMI STORES", 1600, 80).toString(), "SHREE MAHALAXMI");
    // The first word is kept even where it is wider than the room, here 1600 in 800.
    EXPECT_EQ(cutAtWord(u"MAHALAXMIELECTRICALS", 800, 80).toString(), "MAHALAXMIELECTRICALS");
    EXPECT_EQ(cutAtWord(u"MAHALAXMIELECTRICALS STORES", 800, 80).toString(), "MAHALAXMIELECTRICALS");
    EXPECT_EQ(cutAtWord(u"ASHA", 800, 80).toString(), "ASHA");
}

// Words are dropped before the size is touched: "NEW AHMEDABAD" becomes "NEW" at full size. A
// first word that is still too wide is then shrunk, nine characters in 80 giving 80 / 9. In 50
// that would fall below 6, so the word is cut to the eight characters that take 48.
TEST(PageFit, AWordTooWideForItsRoomIsDrawnSmallerAndCutOnlyBelowSixPoints) {
    const struct {
        const char* text;
        double room;
        const char* shown;
        double size;
    } cases[] = {
        {"AHMEDABAD", 100, "AHMEDABAD", 10},
        {"AHMEDABAD", 80, "AHMEDABAD", 80.0 / 9},
        {"AHMEDABAD CITY", 80, "AHMEDABAD", 80.0 / 9},
        {"NEW AHMEDABAD", 80, "NEW", 10},
        {"AHMEDABAD", 50, "AHMEDABA", kSmallestPoints},
        {"", 50, "", 10},
    };
    for (const auto& [text, room, shown, size] : cases) {
        // The lines are views of the text, which must outlive them.
        const QString whole(text);
        const FittedText fitted = cutToRoom(whole, 10, room, widthAt);
        EXPECT_EQ(joined(fitted.lines), shown) << text << " in " << room;
        EXPECT_NEAR(fitted.size, size, 0.001) << text << " in " << room;
    }
}

/// Lays `table` out on pages of `lines` lines, a row a line, and returns each page's first texts, joined.
QStringList pagesOf(const ReportTable& table, int lines) {
    PageRows rows(table, table.columns());
    QStringList pages{""};
    const auto fit = [](int) { return FittedRow{}; };
    // Cells are read through the PageRows and not the table, as the "(Contd.)" mark is not in the
    // table's own text.
    const auto draw = [&](int row, const FittedRow&) {
        pages.back() += (pages.back().isEmpty() ? "" : "|") + rows.cellText(row, 0).toString() +
                        rows.cellText(row, 1).toString();
    };
    layOutPages(rows, lines, lines, fit, draw, [&] { pages << ""; });
    return pages;
}

TEST(PageFit, AGroupStandsOnOnePageOrGoesOnUnderItsFirstRowMarkedAsContinued) {
    ReportTable table({{{"Name", 2000}, {"Amount", 1000, true}}});
    const auto group = [&](const QString& name, int lines) {
        table.addRow(RowKind::Entry, {name, u"9.00"});
        for (int line = 1; line <= lines; ++line)
            table.addRow(RowKind::Detail, {name.toLower() + QString::number(line)});
        table.addRow(RowKind::Subtotal, {"T" + name});
    };
    // On pages of five lines, A takes four and B three, so B moves to a new page whole. C needs
    // nine and has to be split; its repeated first row takes a line of the next page and leaves
    // out the amount.
    group("A", 2);
    group("B", 1);
    group("C", 7);
    table.addRow(RowKind::Entry, {u"D", u"1.00"});
    table.addEmptyRow();
    table.addRow(RowKind::Total, {u"Total"});
    EXPECT_EQ(pagesOf(table, 5), (QStringList{"A9.00|a1|a2|TA", "B9.00|b1|TB", "C9.00|c1|c2|c3|c4",
                                              "(Contd.) C|c5|c6|c7|TC", "D1.00||Total"}));
}

} // namespace
} // namespace reportout
