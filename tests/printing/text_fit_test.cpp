// How a text is fitted to its box, measured by the fonts that the print uses.

#include "printing/text_fit.h"

#include <gtest/gtest.h>

namespace printing {
namespace {

TEST(TextFit, AValueThatFitsKeepsItsSizeAndOnlyOneThatDoesNotGoesSmallerOrOntoMoreLines) {
    const Face face("Carlito", false);
    // A short value, as it stands, at the box's own size.
    const Fitted ordinary = fitText("BAG", face, 8.5, {40, 18});
    EXPECT_DOUBLE_EQ(ordinary.size, 8.5);
    EXPECT_EQ(ordinary.text, "BAG");
    // A unit of one word of twenty characters in a column of 45 points, broken within the word.
    const Fitted word = fitText("ABCDEFGHIJKLMNOPQRST", face, 8.5, {42, 18});
    EXPECT_GE(word.size, kLeastSize);
    EXPECT_TRUE(word.whole);
    EXPECT_EQ(QString(word.text).remove('\n'), "ABCDEFGHIJKLMNOPQRST");
    EXPECT_TRUE(word.text.contains('\n'));
    // Blanks between words stay as they are on a line.
    EXPECT_EQ(fitText("A  ·  B", face, 8.5, {200, 12}).text, "A  ·  B");
    // Lines that the text breaks itself stay, and each fits across.
    const Fitted stack = fitText("14 RING ROAD\nSURAT 395002", face, 8.5, {50, 40});
    for (const QString& line : stack.text.split('\n'))
        EXPECT_LE(face.width(line, stack.size), 50) << qPrintable(line);
    EXPECT_TRUE(stack.text.startsWith("14 RING"));
}

TEST(TextFit, WhatTheLeastSizeDoesNotHoldIsCutAtAWord) {
    const Face face("Carlito", true);
    const Fitted cut = fitText(QString("WORD ").repeated(60).trimmed(), face, 9, {100, 16});
    EXPECT_FALSE(cut.whole);
    EXPECT_DOUBLE_EQ(cut.size, kLeastSize);
    EXPECT_EQ(cut.text.count('\n'), 1);
    for (const QString& line : cut.text.split('\n'))
        EXPECT_TRUE(QString(line).remove("WORD").trimmed().isEmpty()) << qPrintable(line);
}

} // namespace
} // namespace printing
