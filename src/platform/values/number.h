#pragma once

#include <QString>

/// Numbers as the operator types and reads them. Nothing here depends on the user's locale.
namespace values {

/// The number that `text` begins with, or 0: "12A" is 12 and "1,250" is 1. Blanks, tabs and line feeds are
/// skipped wherever they stand; an exponent (E or D) and the prefixes &H and &O are read. Always finite.
double leadingNumber(QStringView text);

/// The number in at most 15 significant digits, without padding: "1200", "45.5", "1E+20".
QString plainNumber(double number);

/// The one rounding function. It takes `number` as the decimal that its 15 significant digits spell and
/// rounds that half to even: 2.675 gives 2.68 and 9.045 gives 9.04. Never returns a negative zero.
double roundHalfEven(double number, int decimals = 2);

/// A sum or product of typed figures without the binary noise of working it out: 1000.1 - 1000 gives 0.1.
/// For quantities and for amounts that are not kept in whole paise.
inline double withoutNoise(double number) {
    return roundHalfEven(number, 8);
}

/// Amounts are added up and compared in whole paise.
using Paise = qint64;
/// Throws Error for an amount that a double cannot hold to the paisa (10^13 rupees or more).
Paise toPaise(double rupees);
inline double toRupees(Paise paise) {
    return static_cast<double>(paise) / 100;
}

/// The number rounded to exactly `decimals` places; never "-0.00".
QString fixedNumber(double number, int decimals);
/// An amount in the pattern "0.00".
inline QString amountText(double rupees) {
    return fixedNumber(rupees, 2);
}

/// The number in a pattern of zeros with an optional point ("0.00", "000"), or in "#", which gives the whole
/// number and nothing for 0.
QString formatNumber(double number, QStringView pattern);

} // namespace values
