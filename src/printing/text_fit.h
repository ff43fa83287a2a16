#pragma once

#include <QString>
#include <QStringList>

#include <memory>

/// How a text is set in the box that a template gives it: at the box's own size where it fits, and smaller,
/// or on more lines, only where it does not.
namespace printing {

/// Below this, type is too small to read on paper.
inline constexpr double kLeastSize = 6;
/// The lines of a text of several are set this many times their size apart, from the top of one to the top of
/// the next: the spreadsheet engine would set them solid.
inline constexpr double kLineSpacing = 1.22;

/// A typeface as a cell names it, measured from the font that the system gives for that name, as the
/// spreadsheet engine finds it.
class Face {
public:
    Face(const QString& family, bool bold, bool italic = false);
    ~Face();
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;

    /// In points, of a text on one line at `size` points, before the engine's kerning, which only narrows.
    double width(const QString& text, double size) const;
    /// From one line to the next, in points.
    double lineHeight(double size) const;

private:
    struct Metrics;
    std::shared_ptr<const Metrics> m_metrics;
};

/// The room that a box leaves its text, in points, less its margins and indent.
struct Room {
    double width = 0;
    double height = 0;
};

/// What a cell of this size, in points, leaves its text, less what the spreadsheet engine keeps between the
/// text and its edges.
Room roomIn(double width, double height, double indent = 0);

struct Fitted {
    double size = 0;
    /// The text with a line break wherever it goes on to another line.
    QString text;
    /// False where even the least size did not hold it all, and it was cut at a word.
    bool whole = true;
};

/// The largest size, from `size` down to `least`, at which `text` broken at its blanks (and a word too long
/// for a line within it) fills no more than `room`, with a blank of `lineSpacing` times the size at the end
/// of each line where there are several; 1 sets them solid, without it. Its own line breaks stay. Where
/// nothing holds it, it is set at `least` and cut at the last word that fits.
Fitted fitText(const QString& text, const Face& face, double size, Room room, double least = kLeastSize,
               double lineSpacing = kLineSpacing);

/// The lines that `text` takes at `size` across `width`, broken at its blanks, and with `inWords` in a word
/// too long for a line too.
QStringList brokenLines(const QString& text, const Face& face, double size, double width,
                        bool inWords = true);

} // namespace printing
