#include "reportout/page_fit.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace reportout {
namespace {

/// Every character is as wide as the size.
double widthAt(QStringView text, double size) {
    return static_cast<double>(text.size()) * size;
}

QString joined(const std::vector<QStringView>& lines) {
    QStringList texts;
    for (const QStringView line : lines)
        texts << line.toString();
    return texts.join('|');
}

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
    for (const auto& [text, room, lines] : cases)
        EXPECT_EQ(joined(breakLines(QString(text), 10, room, widthAt)), lines) << text;
}

TEST(PageFit, AWholeTextShrinksToSixPointsAndThenGoesOn) {
    const FittedText shrunk = fitWhole(u"MT/2026-27/00012", 10, 120, widthAt);
    EXPECT_EQ(shrunk.size, 7.5);
    EXPECT_EQ(joined(shrunk.lines), "MT/2026-27/00012");

    const FittedText broken = fitWhole(u"MT/2026-27/000123456", 10, 100, widthAt);
    EXPECT_EQ(broken.size, kSmallestPoints);
    EXPECT_EQ(joined(broken.lines), "MT/2026-27/|000123456");

    // A remark keeps its size where each word fits, and shrinks only for a word that does not.
    EXPECT_EQ(wrapWhole(u"NEFT REF HDFC", 10, 80, widthAt).size, 10);
    EXPECT_EQ(wrapWhole(u"NEFT REF HDFC00012345", 10, 90, widthAt).size, 7.5);
    EXPECT_EQ(wrapWhole(u"NEFT REF HDFC00012345", 10, 60, widthAt).size, kSmallestPoints);
}

TEST(PageFit, ANameIsCutAtAWord) {
    EXPECT_EQ(cutAtWord(u"SHREE MAHALAXMI STORES", 1100, 80).toString(), "SHREE");
    EXPECT_EQ(cutAtWord(u"SHREE MAHALAXMI STORES", 1200, 80).toString(), "SHREE MAHALAXMI");
    EXPECT_EQ(cutAtWord(u"SHREE MAHALAXMI STORES", 1600, 80).toString(), "SHREE MAHALAXMI");
    EXPECT_EQ(cutAtWord(u"MAHALAXMIELECTRICALS", 800, 80).toString(), "MAHALAXMIE");
    EXPECT_EQ(cutAtWord(u"ASHA", 800, 80).toString(), "ASHA");
}

} // namespace
} // namespace reportout
