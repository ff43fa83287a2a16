#pragma once

#include "platform/values/line_breaks.h"
#include "platform/values/number.h"
#include "reportout/report_source.h"

#include <QStringView>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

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

/// The smallest size at which a text is drawn where it is made smaller so as to read whole: the documents'.
using values::kSmallestPoints;

/// As much of `text` as `width` holds at `pitch` twips to a character, and only its whole words where it has
/// a blank within that: a name may lose its last words, but not half of one.
inline QStringView cutAtWord(QStringView text, double width, double pitch) {
    const QStringView cut = cutToFit(text, width, pitch);
    if (cut.size() == text.size() || text[cut.size()] == u' ')
        return cut;
    const qsizetype blank = cut.lastIndexOf(u' ');
    return blank > 0 ? cut.first(blank) : cut;
}

/// `text` less as many of its last words as it must lose to measure no more than `room` by `widthOf(text)`,
/// or, where its first word alone is too wide, as much of that word as fits: a cut made by counting
/// characters can still be too wide where the letters are wide ones.
template <class Measure>
QStringView cutToRoom(QStringView text, double room, const Measure& widthOf) {
    while (text.size() > 1 && widthOf(text) > room) {
        const qsizetype blank = text.lastIndexOf(u' ');
        text = (blank > 0 ? text.first(blank) : text.first(text.size() - 1)).trimmed();
    }
    return text;
}

/// How much more than its room a line may measure at a size that was worked out to fit it.
inline constexpr double kWidthSlack = 0.02;

/// A text as an output draws it in its cell: on one line or more, all at one size.
struct FittedText {
    double size;
    std::vector<QStringView> lines;
    /// Drawn narrower than the font is, which the PDF can do.
    bool squeezed = false;
};

/// Breaks a text onto lines that are no wider than `room` at `size`, as a document's are broken (between its
/// words, or after a slash or a hyphen, within a word only where that word alone is too wide), without the
/// blanks at their ends. `widthAt(text, size)` measures in the unit of `room`.
template <class Measure>
std::vector<QStringView> breakLines(QStringView text, double size, double room, const Measure& widthAt) {
    // A printer's widths at a size made to fit are not quite in proportion to those at full size.
    room *= 1 + kWidthSlack;
    std::vector<QStringView> lines =
        values::breakLines(text, room, [&](QStringView line) { return widthAt(line, size); });
    for (QStringView& line : lines)
        line = line.trimmed();
    return lines;
}

/// Fits a text that must read whole, such as an invoice number, on one line: drawn smaller by just as much as
/// it is too wide, but no smaller than kSmallestPoints; what is too wide even then goes on onto further
/// lines.
template <class Measure>
FittedText fitWhole(QStringView text, double size, double room, const Measure& widthAt) {
    const double fitted = fittedSize(size, widthAt(text, size), room);
    if (fitted >= kSmallestPoints || fitted == size)
        return {fitted, {text}};
    return {kSmallestPoints, breakLines(text, kSmallestPoints, room, widthAt)};
}

/// Fits a text that must read whole and may go on onto further lines at its blanks, such as a remark or a
/// place of supply: at `size`, unless one of its words is too wide for a line, which makes it as small as
/// fitWhole makes that word.
template <class Measure>
FittedText wrapWhole(QStringView text, double size, double room, const Measure& widthAt) {
    double fitted = size;
    for (const QStringView word : text.tokenize(u' ', Qt::SkipEmptyParts))
        fitted = std::min(fitted, fitWhole(word, size, room, widthAt).size);
    return {fitted, breakLines(text, fitted, room, widthAt)};
}

/// A row's texts that must read whole, fitted to their columns, and how many lines the row takes.
struct FittedRow {
    std::array<std::optional<FittedText>, kMaxColumns> whole;
    int lines = 1;
};

/// Fits the texts of a row's whole and wrapping columns by `fit(column, text, wraps)`.
template <class Fit>
FittedRow fitRow(const ReportSource& source, const ReportLayout& columns, int row, const Fit& fit) {
    FittedRow fitted;
    for (int column = 0; column < kMaxColumns; ++column) {
        const Column& format = columns[column];
        if (format.width <= 0 || format.numeric || format.summed || !(format.whole || format.wraps))
            continue;
        fitted.whole[column] = fit(column, source.cellText(row, column), format.wraps);
        fitted.lines = std::max(fitted.lines, static_cast<int>(fitted.whole[column]->lines.size()));
    }
    return fitted;
}

/// How many lines a page must have free for the row `row`, which takes `lines`: its own, and those of the
/// rows below it that keep with the row above, such as its group's total row. `linesOf(row)` is a row's
/// lines.
template <class LinesOf>
int linesKeptWith(const ReportSource& source, int row, int lines, const LinesOf& linesOf) {
    for (int next = row + 1; next < source.rowCount() && source.keepsWithRowAbove(next); ++next)
        lines += linesOf(next);
    return lines;
}

} // namespace reportout
