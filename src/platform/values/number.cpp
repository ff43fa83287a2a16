/*
 * Reads, rounds and writes numbers by their 15-digit decimal spelling, not by the binary value
 * beneath it. Rounding to paise, to a double or to text goes through roundedUnits(), which gives a
 * whole count of the last decimal kept. Callers first ask reaches() whether that count stays in
 * range, and take off the sign and put it back themselves. Decimals must be from 0 to 15, the span
 * of the table of powers.
 */
#include "platform/values/number.h"

#include "platform/values/error.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace values {
namespace {

constexpr int kSignificantDigits = 15;
// Below this a double holds every whole number exactly, and a qint64 has ample room.
constexpr double kExactLimit = 1e15;
constexpr std::array<qint64, kSignificantDigits + 1> kPowersOfTen = [] {
    std::array<qint64, kSignificantDigits + 1> powers{1};
    for (size_t i = 1; i < powers.size(); ++i)
        powers[i] = powers[i - 1] * 10;
    return powers;
}();

/// A magnitude as `digits` x 10^`exponent`, with 15 digits.
struct Decimal {
    qint64 digits = 0;
    int exponent = 0;
};

// Prints the number and reads the digits back: 1.015 becomes "1.01500000000000e+00", so digits
// 101500000000000 and exponent -14. The magnitude must be finite, or there is no 'e' to end the
// loop. The zeroed buffer ends the text for atoi().
Decimal spell(double magnitude) {
    std::array<char, 32> text{};
    std::to_chars(text.begin(), text.end(), magnitude, std::chars_format::scientific, kSignificantDigits - 1);
    Decimal decimal;
    const char* next = text.data();
    for (; *next != 'e'; ++next) {
        if (*next != '.')
            decimal.digits = decimal.digits * 10 + (*next - '0');
    }
    decimal.exponent = std::atoi(next + 1) - (kSignificantDigits - 1);
    return decimal;
}

/// `magnitude` in units of its last kept decimal. The result must lie below kExactLimit.
qint64 roundedUnits(double magnitude, int decimals) {
    // Far from a half, the binary value rounds the same way as its decimal spelling.
    const double scaled = magnitude * static_cast<double>(kPowersOfTen.at(decimals));
    const double nearest = std::nearbyint(scaled);
    // Near a half the product may have strayed to either side, and from 1e12 up its fraction is
    // too coarse to judge; both go by the spelling below.
    if (scaled < 1e12 && std::abs(scaled - nearest) < 0.49)
        return static_cast<qint64>(nearest);

    const Decimal decimal = spell(magnitude);
    const int dropped = -decimal.exponent - decimals;
    if (dropped <= 0)
        return decimal.digits * kPowersOfTen.at(-dropped);
    // What gets here is at least about 0.49 units, so no more than 15 digits are dropped and the
    // table reaches.
    const qint64 unit = kPowersOfTen.at(dropped);
    const qint64 kept = decimal.digits / unit;
    const qint64 twiceTheRest = decimal.digits % unit * 2;
    // An exact half goes to the even neighbour. For 1.015 at two decimals the unit is 10^12, kept
    // is 101 and the rest is just half, so 102; 1.005 stays at 100.
    return kept + (twiceTheRest > unit || (twiceTheRest == unit && kept % 2 == 1) ? 1 : 0);
}

/// Whether the 15 significant digits of `number` reach down to its `decimals`-th place.
bool reaches(double number, int decimals) {
    // False for infinity and NaN too, which keeps both out of spell().
    return std::abs(number) * static_cast<double>(kPowersOfTen.at(decimals)) < kExactLimit;
}

double wholeNumberInBase(std::string_view digits, int base) {
    quint64 number = 0;
    // Stops at the first character that is no digit of the base; with none, or beyond 64 bits, the
    // number stays 0.
    std::from_chars(digits.begin(), digits.end(), number, base);
    return static_cast<double>(number);
}

} // namespace

double leadingNumber(QStringView text) {
    std::string packed;
    for (const QChar c : text) {
        if (c.unicode() > 0x7f)
            break;
        // Blanks are dropped even between digits, so "1 234.5 kg" reads as 1234.5.
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            packed += c.toUpper().toLatin1();
    }
    if (packed.starts_with("&H") || packed.starts_with("&O"))
        return wholeNumberInBase(std::string_view(packed).substr(2), packed[1] == 'H' ? 16 : 8);

    const bool negative = packed.starts_with('-');
    const size_t start = negative || packed.starts_with('+') ? 1 : 0;
    // A digit or point must follow the sign at once. This keeps out "INF" and "NAN", which
    // from_chars() would take, and a second sign.
    if (packed.find_first_of("0123456789.") != start)
        return 0;
    // "1D3" is 1000. This must come after the hexadecimal case, where D is a digit.
    std::replace(packed.begin(), packed.end(), 'D', 'E');
    double number = 0; // stays 0 when there is no digit, or the number is beyond a double
    std::from_chars(packed.data() + start, packed.data() + packed.size(), number);
    return negative && number != 0 ? -number : number;
}

QString plainNumber(double number) {
    if (number == 0)
        return QStringLiteral("0");
    std::array<char, 48> text{};
    const double magnitude = std::abs(number);
    // The limit comes first because the cast to qint64 is defined only within its range.
    if (magnitude < kExactLimit && number == std::trunc(number)) {
        std::to_chars(text.begin(), text.end(), static_cast<qint64>(number));
        return QString::fromLatin1(text.data());
    }
    std::to_chars(text.begin(), text.end(), number, std::chars_format::general, kSignificantDigits);
    return QString::fromLatin1(text.data()).replace('e', 'E');
}

double roundHalfEven(double number, int decimals) {
    if (!reaches(number, decimals))
        return number;
    const qint64 units = roundedUnits(std::abs(number), decimals);
    return static_cast<double>(number < 0 ? -units : units) / static_cast<double>(kPowersOfTen.at(decimals));
}

Paise toPaise(double rupees) {
    // Amounts from 10^13 rupees up are refused, since their paise would need more than 15 digits.
    if (!reaches(rupees, 2))
        throw Error(QStringLiteral("The amount %1 is too large.").arg(plainNumber(rupees)));
    const Paise paise = roundedUnits(std::abs(rupees), 2);
    return rupees < 0 ? -paise : paise;
}

QString fixedNumber(double number, int decimals) {
    if (!reaches(number, decimals))
        return QString::number(number, 'f', decimals);

    qint64 units = roundedUnits(std::abs(number), decimals);
    // A negative number that rounds to nothing loses its sign: -0.001 at two decimals is "0.00".
    const bool negative = number < 0 && units != 0;
    std::array<char, 24> text{};
    auto* first = text.end();
    // Fills the buffer from its end. Going on to place `decimals` even when the units run out
    // gives the leading zeros: 5 units at two decimals are "0.05".
    for (int place = 0; units != 0 || place <= decimals; ++place, units /= 10) {
        if (place == decimals && decimals > 0)
            *--first = '.';
        *--first = static_cast<char>('0' + units % 10);
    }
    if (negative)
        *--first = '-';
    return QString::fromLatin1(first, text.end() - first);
}

QString formatNumber(double number, QStringView pattern) {
    const qsizetype point = pattern.indexOf('.');
    const qsizetype wholeDigits = (point < 0 ? pattern : pattern.first(point)).count('0');
    // Every character after the point counts as a decimal, whichever it is; before it only the
    // zeros count.
    const int decimals = point < 0 ? 0 : std::min<int>(pattern.size() - point - 1, kSignificantDigits);

    QString text = fixedNumber(number, decimals);
    // A pattern such as "#" asks for no whole digit, so what rounds to zero shows as nothing.
    if (wholeDigits == 0 && text == '0')
        return {};
    const qsizetype sign = text.startsWith('-') ? 1 : 0;
    const qsizetype written = text.size() - sign - (decimals > 0 ? decimals + 1 : 0);
    // The zeros go in behind the sign: -7 in "000" is "-007".
    if (written < wholeDigits)
        text.insert(sign, QString(wholeDigits - written, '0'));
    return text;
}

} // namespace values
