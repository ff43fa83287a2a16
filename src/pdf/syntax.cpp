/*
 * Spells numbers, texts and bytes as the characters of a PDF record. The appending functions add
 * to the end of the caller's string, so a record grows piece by piece. Both text functions go
 * through forEachCode, which turns to winAnsiCode for characters from 0x80 up.
 */
#include "pdf/syntax.h"

#include "platform/values/error.h"
#include "platform/values/number.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace pdf {
namespace {

/// The characters of the codes 0x80 to 0x9F, which is all that sets Windows-1252 apart from Latin-1.
constexpr std::array<char16_t, 32> kWindowsCharacters{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Below this the thousandths stay under about 1e15, which fits a qint64, and the text needs at
// most 18 of the 24 characters in FormatNum.
constexpr double kLargestNumber = 1e12;

} // namespace

unsigned char winAnsiCode(char16_t character) {
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
        return static_cast<unsigned char>(character);
    // The position in the table gives the code: 0x2122 stands at index 25 and becomes 0x99. Half
    // of a surrogate pair is not found and gives "?".
    const auto* found = std::ranges::find(kWindowsCharacters, character);
    return found == kWindowsCharacters.end() ? '?' : 0x80 + (found - kWindowsCharacters.begin());
}

void FormatNum(std::string& out, double number) {
    if (std::isnan(number) || std::abs(number) >= kLargestNumber)
        throw values::Error(QStringLiteral("The number %1 cannot be written to a PDF file.").arg(number));
    const qint64 thousandths = std::llround(values::roundHalfEven(std::abs(number), 3) * 1000);

    std::array<char, 24> text{};
    char* end = text.data();
    // The sign waits for the rounded value, so that -0.0004 is written as 0 and not as -0.
    if (number < 0 && thousandths != 0)
        *end++ = '-';
    end = std::to_chars(end, text.end(), thousandths / 1000).ptr;
    if (qint64 fraction = thousandths % 1000; fraction != 0) {
        *end++ = '.';
        // Writes the leading digit and moves the rest up, stopping when only zeros are left: 12.05
        // leaves 50, which gives 0, then 500, which gives 5.
        for (; fraction != 0; fraction = fraction % 100 * 10)
            *end++ = static_cast<char>('0' + fraction / 100);
    }
    out.append(text.data(), end - text.data());
}

void EscapePDFString(std::string& out, QStringView text) {
    forEachCode(text, [&out](unsigned char code) {
        if (code == '\\' || code == '(' || code == ')')
            out += '\\';
        out += static_cast<char>(code);
    });
}

void append(std::string& out, QStringView text) {
    forEachCode(text, [&out](unsigned char code) { out += static_cast<char>(code); });
}

std::string ASCII85EncodeBytes(QByteArrayView bytes) {
    std::string text;
    text.reserve(bytes.size() / 4 * 5 + 6);
    for (qsizetype at = 0; at < bytes.size(); at += 4) {
        const qsizetype count = std::min<qsizetype>(4, bytes.size() - at);
        quint32 group = 0;
        for (qsizetype i = 0; i < 4; ++i)
            group = group << 8 | (i < count ? static_cast<quint8>(bytes[at + i]) : 0);
        // The short form stands for four zero bytes only. A lone zero byte at the end is written
        // as "!!", so that its length is kept.
        if (group == 0 && count == 4) {
            text += 'z';
            continue;
        }
        std::array<char, 5> digits{};
        for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit, group /= 85)
            *digit = static_cast<char>('!' + group % 85);
        // A last group of n bytes, filled up with zeros, keeps n + 1 digits: the single byte 0x01
        // becomes "!<".
        text.append(digits.data(), count + 1);
    }
    return text + "~>";
}

} // namespace pdf
