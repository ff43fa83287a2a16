/*
 * Compares amounts and small whole numbers with their exact wording, doubled blanks included.
 */
#include "printing/amount_words.h"
#include "support/printers.h"

namespace printing {
namespace {

TEST(AmountInWords, SpellsIndianGroupsBlankForBlank) {
    // Digits are grouped as crore, lakh, thousand and hundred: 1,010,101 is 10 lakh, 10 thousand,
    // 1 hundred and 1. A negative amount loses its sign. 2.675 must give 68 paise although its
    // binary value lies slightly below, and 999.996 carries over into the thousands.
    const std::pair<double, const char*> cases[] = {
        {0, ".."},
        {0.004, ".."},
        {19, "NINTEEN ONLY"},
        {90, "NINTY ONLY"},
        {100, "ONE HUNDRED  ONLY"},
        {100.50, "ONE HUNDRED  AND FIFTY PAISE ONLY"},
        {12'345, "TWELVE THOUSAND THREE HUNDRED FOURTY FIVE ONLY"},
        {1'010'101, "TEN LAKH TEN THOUSAND ONE HUNDRED ONE ONLY"},
        {123'456'789.50,
         "TWELVE CRORE THIRTY FOUR LAKH FIFTY SIX THOUSAND SEVEN HUNDRED EIGHTY NINE AND FIFTY PAISE ONLY"},
        {10.29, "TEN AND TWENTY NINE PAISE ONLY"},
        {0.01, " AND ONE PAISE ONLY"},
        {-250, "TWO HUNDRED FIFTY ONLY"},
        // Rounded to paise first, and with a count of crores beyond 99.
        {999.996, "ONE THOUSAND  ONLY"},
        {2.675, "TWO AND SIXTY EIGHT PAISE ONLY"},
        {1'000'000'000, "ONE HUNDRED CRORE  ONLY"},
        {12'340'000'005.07, "ONE THOUSAND TWO HUNDRED THIRTY FOUR CRORE FIVE AND SEVEN PAISE ONLY"}};
    for (const auto& [amount, words] : cases)
        EXPECT_EQ(AmountInWords(amount), words) << amount;
}

// A fraction is not rounded here: 28.9999 gives an empty string, not the words for 29.
TEST(NumberWords, AreOnlyForWholeNumbersFromOneToNinetyNine) {
    EXPECT_EQ(NumberWords(99), "NINTY NINE");
    for (const double number : {0.0, -3.0, 28.9999, 100.0})
        EXPECT_EQ(NumberWords(number), "") << number;
}

} // namespace
} // namespace printing
