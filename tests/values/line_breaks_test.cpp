// Where a text goes on to another line, measured here at one unit a character.

#include "platform/values/line_breaks.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace values {
namespace {

QString brokenAt(const QString& text, double width, bool inWords = true) {
    const auto widthOf = [](QStringView line) { return static_cast<double>(line.size()); };
    QStringList lines;
    for (const QStringView line : breakLines(text, width, widthOf, inWords))
        lines << line.toString();
    return lines.join('|');
}

TEST(LineBreaks, BetweenWordsAndANumberInGroupsOnALineWhereALineHoldsIt) {
    const struct {
        const char* text;
        double width;
        bool inWords;
        const char* lines;
    } cases[] = {
        {"SURAT, GUJARAT · Phone 0261 2345678", 40, true, "SURAT, GUJARAT · Phone 0261 2345678"},
        // The number goes on whole, though its first group would fit after the word before it.
        {"GUJARAT · Phone 0261 2345678", 20, true, "GUJARAT · Phone|0261 2345678"},
        {"+91 98250 12345 or 0261 2345678", 16, true, "+91 98250 12345|or 0261 2345678"},
        // Too wide for a line, it goes on between its groups.
        {"Phone 0261 2345678", 8, true, "Phone|0261|2345678"},
        // Blanks between words stay; those at a break go with it.
        {"A  B   C", 4, true, "A  B|C"},
        {"MT/2026-27/000123456", 10, true, "MT/2026-|27/|000123456"},
        // A word too wide is broken where the line is full, or else stands alone.
        {"GSTIN 24AAACT1234A1Z5", 10, true, "GSTIN|24AAACT123|4A1Z5"},
        {"GSTIN 24AAACT1234A1Z5", 10, false, "GSTIN|24AAACT1234A1Z5"},
        // A text's own lines stay, an empty one too.
        {"14 RING ROAD\n\nSURAT", 20, true, "14 RING ROAD||SURAT"},
        {"", 5, true, ""},
        {"WIDE", 0, true, "W|I|D|E"},
    };
    for (const auto& [text, width, inWords, lines] : cases)
        EXPECT_EQ(brokenAt(text, width, inWords), lines) << text;
}

} // namespace
} // namespace values
