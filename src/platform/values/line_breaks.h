#pragma once

#include <QStringTokenizer>
#include <QStringView>

#include <vector>

/// Where a text goes on to another line, for every output that prints: documents and reports break a text by
/// one rule, each measuring it with the widths of the font that it draws in.
namespace values {

/// Below this, type is too small to read on paper: no output sets a text smaller to fit it.
inline constexpr double kSmallestPoints = 6;

/// A place at which a line may end: before `end`, the next line beginning at `next`.
struct LineBreak {
    qsizetype end = 0;
    qsizetype next = 0;
    /// At a blank within a number written in groups, such as a phone number "0261 2345678": taken only
    /// where no other break leaves a line that fits.
    bool inNumber = false;
};

/// The places at which a line of `text`, which holds no line break of its own, may end: at its blanks, which
/// go with the break, and after a slash or a hyphen that follows a letter or digit.
std::vector<LineBreak> lineBreaks(QStringView text);

/// Breaks a text onto lines no wider than `width` by `widthOf(QStringView)`, in the unit of `width`: each
/// of its own lines (at '\n') apart, at the places that lineBreaks() gives, as late in each line as it
/// can, a number in groups on one line where a line holds it. Within a word only where `inWords` is set and
/// that word alone is too wide for a line, where the line is full; else such a word stands on a line of its
/// own, wider than `width`. Blanks between the words of a line stay as they are.
template <class Measure>
std::vector<QStringView> breakLines(QStringView text, double width, const Measure& widthOf,
                                    bool inWords = true) {
    std::vector<QStringView> lines;
    for (const QStringView paragraph : text.tokenize(u'\n')) {
        const std::vector<LineBreak> breaks = lineBreaks(paragraph);
        qsizetype start = 0;
        while (true) {
            const QStringView rest = paragraph.sliced(start);
            if (rest.isEmpty() && start > 0)
                break;
            if (rest.isEmpty() || widthOf(rest) <= width) {
                lines.push_back(rest);
                break;
            }
            // The last break after which the line still fits, a break in a number only where none other
            // does; the widths grow with the line, so the first that does not fit ends the search.
            const LineBreak* chosen = nullptr;
            const LineBreak* inNumber = nullptr;
            const LineBreak* first = nullptr;
            for (const LineBreak& each : breaks) {
                if (each.end <= start)
                    continue;
                if (!first)
                    first = &each;
                if (widthOf(paragraph.sliced(start, each.end - start)) > width)
                    break;
                (each.inNumber ? inNumber : chosen) = &each;
            }
            if (!chosen)
                chosen = inNumber;
            if (!chosen && inWords) {
                // A word wider than the line alone: as much of it as fits, one letter at least.
                qsizetype fits = 1;
                while (start + fits < paragraph.size() && widthOf(paragraph.sliced(start, fits + 1)) <= width)
                    ++fits;
                lines.push_back(paragraph.sliced(start, fits));
                start += fits;
                continue;
            }
            if (!chosen)
                chosen = first;
            if (!chosen) {
                lines.push_back(rest);
                break;
            }
            lines.push_back(paragraph.sliced(start, chosen->end - start));
            start = chosen->next;
        }
    }
    return lines;
}

} // namespace values
