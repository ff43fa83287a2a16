/*
 * Spells an amount in crores, lakhs, thousands and hundreds. AmountInWords splits the rounded
 * amount into rupees and paise, wholeWords takes the groups off the rupees from the largest down,
 * and NumberWords spells what is left below 100.
 */
#include "printing/amount_words.h"

#include "platform/values/number.h"

#include <array>
#include <cmath>

namespace printing {
namespace {

constexpr std::array kUnits{"",         "ONE",     "TWO",     "THREE",     "FOUR",     "FIVE",   "SIX",
                            "SEVEN",    "EIGHT",   "NINE",    "TEN",       "ELEVEN",   "TWELVE", "THIRTEEN",
                            "FOURTEEN", "FIFTEEN", "SIXTEEN", "SEVENTEEN", "EIGHTEEN", "NINTEEN"};
constexpr std::array kTens{"",      "",      "TWENTY",  "THIRTY", "FOURTY",
                           "FIFTY", "SIXTY", "SEVENTY", "EIGHTY", "NINTY"};

struct Group {
    double size;
    const char* word;
};
// Must stay in falling order, as wholeWords hands the remainder of one size on to the next.
constexpr std::array<Group, 4> kGroups{
    {{10'000'000, " CRORE "}, {100'000, " LAKH "}, {1'000, " THOUSAND "}, {100, " HUNDRED "}}};

/// A count of 100 crore or more is itself spelled in groups.
QString wholeWords(double whole) {
    QString words;
    // 12345 leaves 345 after TWELVE THOUSAND and 45 after THREE HUNDRED; NumberWords spells the
    // 45.
    for (const auto& [size, word] : kGroups) {
        const double rest = std::fmod(whole, size);
        if (whole >= size)
            words += wholeWords(std::round((whole - rest) / size)).trimmed() + word;
        whole = rest;
    }
    return words + NumberWords(whole);
}

} // namespace

QString NumberWords(double number) {
    // The negated test refuses NaN as well.
    if (!(number >= 1 && number <= 99) || number != std::floor(number))
        return {};
    const auto whole = static_cast<size_t>(number);
    if (whole < kUnits.size())
        return kUnits[whole];
    return (QString(kTens[whole / 10]) + ' ' + kUnits[whole % 10]).trimmed();
}

QString AmountInWords(double rupees) {
    const double amount = std::isfinite(rupees) ? values::roundHalfEven(std::abs(rupees)) : 0;
    if (amount == 0)
        return "..";
    const double whole = std::floor(amount);
    // 1.15 - 1 comes out slightly below 0.15. Unrounded, the paise would not be a whole number and
    // NumberWords would return nothing.
    const double paise = std::round((amount - whole) * 100);
    return wholeWords(whole) + (paise == 0 ? " ONLY" : " AND " + NumberWords(paise) + " PAISE ONLY");
}

} // namespace printing
