/*
 * Pins down how numbers and dates are read, rounded and spelled, mostly through tables of inputs
 * and expected results. The tests share no state, and a failed case does not stop the ones after
 * it.
 */
#include "platform/values/date.h"
#include "platform/values/error.h"
#include "platform/values/number.h"
#include "support/printers.h"

#include <cmath>

using namespace values;

// Blanks are skipped even between digits, so " 1 2.5" gives 12.5, while a comma ends the number. D
// serves as an exponent letter like E, and an exponent without digits is dropped. &H and &O read
// hexadecimal and octal: &HFF is 15 * 16 + 15 = 255. A number too large for a double gives 0, not
// infinity.
TEST(Numbers, LeadingNumberStopsAtTheFirstStranger) {
    const std::pair<QString, double> cases[] = {
        {"", 0},        {"12A", 12}, {"1,250", 1}, {" 1 2.5", 12.5}, {"-.5", -0.5}, {"+7", 7},
        {"1.2.3", 1.2}, {"--3", 0},  {"1E2", 100}, {"1d2", 100},     {"12E", 12},   {"&HFF", 255},
        {"&O17", 15},   {"INF", 0},  {"nan", 0},   {"1E999", 0},     {".", 0},      {"१२", 0}};
    for (const auto& [text, number] : cases)
        EXPECT_EQ(leadingNumber(text), number) << text.toStdString();
}

// As a double, 0.1 + 0.2 is 0.30000000000000004; fifteen digits hide that tail. Minus zero loses
// its sign.
TEST(Numbers, PlainTextHasFifteenDigitsAtMost) {
    const std::pair<double, QString> cases[] = {{1200, "1200"},
                                                {45.5, "45.5"},
                                                {0.1 + 0.2, "0.3"},
                                                {-0.0, "0"},
                                                {-3.25, "-3.25"},
                                                {1e20, "1E+20"},
                                                {1.0 / 3, "0.333333333333333"}};
    for (const auto& [number, text] : cases)
        EXPECT_EQ(plainNumber(number), text);
}

// The double nearest 2.675 lies just below the half and would round to 2.67 by its binary value.
// Taken by its spelling it is an exact half, and goes to the even 8. 9.045 goes down to the even
// 4, while 1.00501 is past the half and goes up.
TEST(Numbers, HalvesGoToTheEvenDigitOfTheDecimalSpelling) {
    const std::tuple<double, int, QString> cases[] = {{2.675, 2, "2.68"},
                                                      {9.045, 2, "9.04"},
                                                      {0.125, 2, "0.12"},
                                                      {-2.675, 2, "-2.68"},
                                                      {1.005, 2, "1.00"},
                                                      {1.00501, 2, "1.01"},
                                                      {0.005, 2, "0.00"},
                                                      {-0.004, 2, "0.00"},
                                                      {100.5 * 0.09, 2, "9.04"},
                                                      {2.5, 0, "2"},
                                                      {3.5, 0, "4"},
                                                      {0.5, 0, "0"},
                                                      {999.9995, 3, "1000.000"},
                                                      {1e-30, 2, "0.00"},
                                                      {123456789012.345, 2, "123456789012.34"}};
    for (const auto& [number, decimals, text] : cases) {
        EXPECT_EQ(fixedNumber(number, decimals), text);
        EXPECT_EQ(roundHalfEven(number, decimals), text.toDouble());
    }
    // EXPECT_EQ takes -0.0 and 0.0 as equal, so the sign needs a check of its own.
    EXPECT_FALSE(std::signbit(roundHalfEven(-0.001)));
}

// -1234.565 is 123456.5 paise below zero, a half that goes to the even 123456. The largest amount
// accepted here has fifteen digits in paise; 1e13 would need sixteen and throws, as NaN does.
TEST(Numbers, PaiseAreExactOrRefused) {
    EXPECT_EQ(toPaise(0.1 + 0.2), 30);
    EXPECT_EQ(toPaise(-1234.565), -123456);
    EXPECT_EQ(toPaise(9999999999999.99), 999999999999999);
    EXPECT_THROW(toPaise(1e13), Error);
    EXPECT_THROW(toPaise(NAN), Error);
}

// A 0 in the pattern forces a digit, the sign is not counted among them, and a longer number is
// never cut. A # shows nothing for zero.
TEST(Numbers, Patterns) {
    EXPECT_EQ(formatNumber(5, u"0.000"), "5.000");
    EXPECT_EQ(formatNumber(-42, u"0000"), "-0042");
    EXPECT_EQ(formatNumber(12345, u"000"), "12345");
    EXPECT_EQ(formatNumber(12.6, u"#"), "13");
    EXPECT_EQ(formatNumber(0, u"#"), "");
}

TEST(Dates, PatternsIgnoreCaseAndTellMinutesFromMonths) {
    const QDate date(2024, 4, 5);
    EXPECT_EQ(formatDate(date, u"DD/MMM/YYYY"), "05/Apr/2024");
    EXPECT_EQ(formatDate(date, u"dd/mm/yy"), "05/04/24");
    // The first MM follows the year and gives the month, 04; the second follows HH and gives the
    // minutes, 07.
    EXPECT_EQ(formatDate(date, u"YYMMDD_HHMM", QTime(9, 7)), "240405_0907");
    EXPECT_EQ(formatDate({}, u"dd/MM/yyyy"), "");
}

TEST(Dates, OnlyDayMonthAndYearMakeADate) {
    for (const QString text : {"14/12/2026", "14/Dec/2026", "14-DEC-26", " 14.12.2026 ", "14/december/2026"})
        EXPECT_EQ(parseDate(text), QDate(2026, 12, 14)) << text.toStdString();
    // Among the refused are a day that its month lacks, a month put first, mixed separators as in
    // 1/2-25, years of one or three digits, the year 0, a fourth part and an input mask not fully
    // filled in.
    for (const QString text : {"", "1/24-25", "12-3", "1/2-25", "31/02/2024", "12/14/2026", "1/2/3",
                               "1/2/202", "__/__/____", "1_/12/2026", "01/01/0000", "1/1/2026/5"})
        EXPECT_EQ(parseDate(text), std::nullopt) << text.toStdString();
}
