#pragma once

#include "platform/values/number.h"

#include <QStringView>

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

} // namespace reportout
