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
/// a blank within that: a name may lose its last words, but not half of one. A first word that is longer
/// than that is kept whole, for cutToRoom to draw smaller.
inline QStringView cutAtWord(QStringView text, double width, double pitch) {
    const QStringView cut = cutToFit(text, width, pitch);
    if (cut.size() == text.size() || text[cut.size()] == u' ')
        return cut;
    if (const qsizetype blank = cut.lastIndexOf(u' '); blank > 0)
        return cut.first(blank);
    const qsizetype wordEnd = text.indexOf(u' ');
    return wordEnd < 0 ? text : text.first(wordEnd);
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

/// Fits a text that may lose its last words, such as a name, on one line of `room` at `size`, measured by
/// `widthAt(text, size)`: less as many of its last words as it must lose, at `size`. Where its first word
/// alone is too wide, that word is drawn smaller, down to kSmallestPoints, and only what is too wide even at
/// that size is cut, as much of the word as fits: "AHMEDABAD" is never "AHMEDABA" while 6 points hold it.
template <class Measure>
FittedText cutToRoom(QStringView text, double size, double room, const Measure& widthAt) {
    // A printer's widths at a size made to fit are not quite in proportion to those at full size.
    const double slack = room * (1 + kWidthSlack);
    while (widthAt(text, size) > room) {
        const qsizetype blank = text.lastIndexOf(u' ');
        if (blank <= 0)
            break;
        text = text.first(blank).trimmed();
    }
    if (widthAt(text, size) <= room)
        return {size, {text}};
    const double fitted = fittedSize(size, widthAt(text, size), room);
    if (fitted >= kSmallestPoints)
        return {fitted, {text}};
    while (text.size() > 1 && widthAt(text, kSmallestPoints) > slack)
        text.chop(1);
    return {kSmallestPoints, {text}};
}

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

/// A report's rows as its pages show them: the report's own, and, at continuedRow(), the first row of a
/// group that goes on from the page before, its amounts left out and its widest text marked as continued.
class PageRows final : public ReportSource {
public:
    PageRows(const ReportSource& rows, const ReportLayout& columns) : m_rows(rows), m_columns(columns) {}

    int continuedRow() const { return m_rows.rowCount(); }
    /// Makes continuedRow() the row `head` again, as marked.
    void continueGroup(int head) {
        int marked = -1;
        for (int column = 0; column < kMaxColumns; ++column) {
            const Column& format = m_columns[column];
            m_continued[column] = format.numeric ? QString() : m_rows.cellText(head, column).toString();
            // A name or a narration takes the mark sooner than a number that must read whole.
            const auto weight = [&](int at) { return m_columns[at].width / (m_columns[at].whole ? 4 : 1); };
            if (!format.numeric && format.width > 0 && !m_continued[column].isEmpty() &&
                (marked < 0 || weight(column) > weight(marked)))
                marked = column;
        }
        if (marked >= 0)
            m_continued[marked].prepend(kContinued);
    }

    QString caption() const override { return m_rows.caption(); }
    QString fromText() const override { return m_rows.fromText(); }
    QString toText() const override { return m_rows.toText(); }
    int rowCount() const override { return m_rows.rowCount(); }
    QStringView cellText(int row, int column) const override {
        return row == continuedRow() ? QStringView(m_continued.at(column)) : m_rows.cellText(row, column);
    }
    bool keepsWithRowAbove(int row) const override { return m_rows.keepsWithRowAbove(row); }

    /// What begins the marked text; it comes first so that cutting a long name keeps it.
    static constexpr QStringView kContinued = u"(Contd.) ";

private:
    const ReportSource& m_rows;
    const ReportLayout& m_columns;
    std::array<QString, kMaxColumns> m_continued;
};

/// Lays a report's rows out on pages of `pageLines` lines, the first of `firstPageLines`. A group, which is a
/// row with the rows below it that keep with the row above, stands on one page: it begins the next page
/// where this one has no room for it. A group longer than a page fills its pages, and each page on which it
/// goes on begins with its first row marked as continued. `fit(row)` fits a row of `rows`, `draw(row,
/// fitted)` draws it below what the page has, and `breakPage()` ends the page and begins the next.
template <class Fit, class Draw, class Break>
void layOutPages(PageRows& rows, int firstPageLines, int pageLines, const Fit& fit, const Draw& draw,
                 const Break& breakPage) {
    int pageSize = firstPageLines;
    int room = pageSize;
    const auto newPage = [&] {
        breakPage();
        room = pageSize = pageLines;
    };
    std::vector<FittedRow> group;
    for (int head = 1, end = 1; head < rows.rowCount(); head = end) {
        group.clear();
        int lines = 0;
        do {
            group.push_back(fit(end));
            lines += group.back().lines;
        } while (++end < rows.rowCount() && rows.keepsWithRowAbove(end));
        if (lines > room && room < pageSize)
            newPage();
        for (int row = head; row < end; ++row) {
            const FittedRow& fitted = group[row - head];
            if (fitted.lines > room && room < pageSize) {
                newPage();
                rows.continueGroup(head);
                const FittedRow continued = fit(rows.continuedRow());
                draw(rows.continuedRow(), continued);
                room -= continued.lines;
            }
            draw(row, fitted);
            room -= fitted.lines;
        }
    }
}

} // namespace reportout
