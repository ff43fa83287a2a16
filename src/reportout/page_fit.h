#pragma once

#include "platform/values/number.h"

#include <QStringView>

#include <cmath>

/// How the outputs fit a table, and a text, into a width in twips.
namespace reportout {

/// The widest table that a landscape page takes.
inline constexpr double kWidestTable = 15000;
/// The widest table of a portrait PDF page or worksheet.
inline constexpr double kWidestPortrait = 10400;

inline QString tooWideMessage() {
    return QStringLiteral("Columns are More than Page Width\r\nPress Excel Button To View In Excel\r\n"
                          "Then You Can Resize and Print From Excel");
}

/// Whether `text` fills `width` at `pitch` twips to a character.
inline bool fills(QStringView text, double width, double pitch) {
    return static_cast<double>(text.size()) >= width / pitch;
}

/// As much of `text` as `width` holds at `pitch` twips to a character.
inline QStringView cutToFit(QStringView text, double width, double pitch) {
    return text.left(static_cast<qsizetype>(values::roundHalfEven(width / pitch, 0)));
}

/// The size at which a text that measures `width` at `size` fits `room`: `size` itself where it fits, and
/// smaller by just as much as it is too wide where it does not. Both outputs fit their cells by it, each
/// measuring with the widths of the font that it draws in. It is rounded down to a thousandth, the finest
/// size that a PDF file states, so that no rounding takes the text past its room.
inline double fittedSize(double size, double width, double room) {
    return width <= room ? size : std::floor(size * room / width * 1000) / 1000;
}

/// A text as an output draws it in its cell.
struct FittedText {
    double size;
    QStringView text;
};

/// Fits a text that must read whole, such as an invoice number, as fittedSize does, but no smaller than half
/// `size`, below which it could not be read: what is still too wide at that size is cut to what fits.
/// `widthAt(text, size)` measures in the unit of `room`.
template <class Measure>
FittedText fitWhole(QStringView text, double size, double room, const Measure& widthAt) {
    const double fitted = fittedSize(size, widthAt(text, size), room);
    const double smallest = size / 2;
    if (fitted >= smallest)
        return {fitted, text};
    qsizetype length = text.size();
    while (length > 0 && widthAt(text.left(length), smallest) > room)
        --length;
    return {smallest, text.left(length)};
}

} // namespace reportout
