#pragma once

#include <QByteArrayView>
#include <QStringView>

#include <string>

/// How numbers, texts and binary data are spelt in a PDF file.
namespace pdf {

/// A text to be written between the parentheses of a literal string.
struct Literal {
    QStringView text;
};

/// The Windows-1252 code of a character, or "?" when it has none.
unsigned char winAnsiCode(char16_t character);

/// Calls `take` with the code under which each character of `text` is written, and measured.
template <class Take>
void forEachCode(QStringView text, Take take) {
    for (qsizetype at = 0; at < text.size(); ++at) {
        const char16_t unit = text[at].unicode();
        if (QChar::isHighSurrogate(unit) && at + 1 < text.size() && text[at + 1].isLowSurrogate())
            ++at;
        take(unit < 0x80 ? static_cast<unsigned char>(unit) : winAnsiCode(unit));
    }
}

/// Appends the number rounded half to even to three decimals, in its shortest plain form. Throws
/// values::Error for one that is not finite or far beyond any page.
void FormatNum(std::string& out, double number);
/// Appends the text with a backslash before each backslash and parenthesis.
void EscapePDFString(std::string& out, QStringView text);
/// The bytes as the ASCII85Decode filter reads them, with its end marker.
std::string ASCII85EncodeBytes(QByteArrayView bytes);

// The pieces of a record: its type says how each is spelt.
inline void append(std::string& out, std::string_view bytes) {
    out += bytes;
}
inline void append(std::string& out, std::integral auto whole) {
    out += std::to_string(whole);
}
inline void append(std::string& out, std::floating_point auto number) {
    FormatNum(out, number);
}
inline void append(std::string& out, Literal literal) {
    EscapePDFString(out, literal.text);
}
void append(std::string& out, QStringView text);

template <class... Pieces>
void appendAll(std::string& out, const Pieces&... pieces) {
    (append(out, pieces), ...);
}

} // namespace pdf
