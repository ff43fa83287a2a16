#pragma once

#include <QString>

/// Amounts as documents spell them out. The spelling and the blanks are deliberate: they are what
/// templates are given, and may test for.
namespace printing {

/// The words of a whole number from 1 to 99; nothing for any other number.
QString NumberWords(double number);

/// The amount without its sign, rounded to paise, in crores, lakhs, thousands and hundreds:
/// "ONE LAKH FIVE AND TEN PAISE ONLY". Zero is "..".
QString AmountInWords(double rupees);

} // namespace printing
