#pragma once

#include "platform/values/line_breaks.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <tuple>

namespace spreadsheet {
struct ShownText;
}

/// How a text is set in the box that a template gives it: at the box's own size where it fits, and smaller,
/// or on more lines, only where it does not.
namespace printing {

/// Below this, type is too small to read on paper.
inline constexpr double kLeastSize = values::kSmallestPoints;
/// The lines of a text of several are set this many times their size apart, from the top of one to the top of
/// the next: the spreadsheet engine would set them solid.
inline constexpr double kLineSpacing = 1.22;

/// The type in which a cell sets one script, as the cell names it.
struct Typeface {
    QString family;
    bool bold = false;
    bool italic = false;
    /// Its size to that of the Western letters.
    double scale = 1;
    friend bool operator<(const Typeface& a, const Typeface& b) {
        return std::tie(a.family, a.bold, a.italic, a.scale) < std::tie(b.family, b.bold, b.italic, b.scale);
    }
};

/// The type of a cell for each of the scripts that the spreadsheet engine tells apart.
struct Typefaces {
    /// Latin, Greek and Cyrillic, and the digits, blanks and signs that begin a text.
    Typeface western;
    /// Chinese, Japanese and Korean.
    Typeface asian;
    /// Devanagari and the other Indian scripts, Arabic, Hebrew, Thai.
    Typeface complex;
    friend bool operator<(const Typefaces& a, const Typefaces& b) {
        return std::tie(a.western, a.asian, a.complex) < std::tie(b.western, b.asian, b.complex);
    }
};

/// A cell's type, as the sheet tells it.
Typefaces typefacesOf(const spreadsheet::ShownText& shown);

/// A cell's type measured as the spreadsheet engine sets it: each run of a script in the font that the
/// system gives for its typeface (or, for a letter that font lacks, the font that stands in for it), shaped.
/// Where the system gives no font at all, it measures nothing, and a text is left at its own size.
class Face {
public:
    explicit Face(const Typefaces& typefaces);
    /// One typeface for every script.
    Face(const QString& family, bool bold, bool italic = false);
    ~Face();
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;

    /// Whether a font was found for the Western letters, by which the others are measured where theirs is
    /// missing.
    bool measures() const;
    /// In points, of a text on one line at `size` points, its Western letters' size.
    double width(const QString& text, double size) const;
    /// From one line to the next, in points: as high as the tallest of the fonts that its letters are set in.
    double lineHeight(const QString& line, double size) const;

    /// What a line takes, with `kSpacingBlank` at its end at `blankSize` where that is above 0.
    struct Extent {
        double width = 0;
        double height = 0;
    };
    Extent extent(const QString& line, double size, double blankSize = 0) const;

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
    /// False where even the least size did not hold it all: it is set at that size, and where its lines are
    /// more than the box holds, cut after the last whole word that the box holds, the rest clipped by the
    /// cell.
    bool whole = true;
    /// How many times its size apart its lines are to be set, as fitText() takes it; 1 sets them solid, as
    /// the engine does.
    double lineSpacing = 1;
};

/// The largest size, from `size` down to `least`, at which `text` broken between its words (and a word too
/// long for a line within it, where no size keeps it whole) fills no more than `room`, with kSpacingBlank at
/// `lineSpacing` times the size at the end of each line where there are several; 1 sets them solid, without
/// it. Its own line breaks stay; where its box holds them at `size` only closer together, they keep that size
/// and are set as far apart as the box lets them be, down to solid. It never fails: where nothing holds it,
/// it is set at `least` and cut at the last word that fits; where the face measures nothing, it is left as it
/// is.
Fitted fitText(const QString& text, const Face& face, double size, Room room, double least = kLeastSize,
               double lineSpacing = kLineSpacing);

/// Whether fitText() sets `text` whole, found with fewer tries, as it needs no size but the least: for a box
/// whose height is being sought.
bool fitsWhole(const QString& text, const Face& face, double size, Room room, double least = kLeastSize,
               double lineSpacing = kLineSpacing);

/// The lines that `text` takes at `size` across `width`, broken between its words, and with `inWords` in a
/// word too long for a line too.
QStringList brokenLines(const QString& text, const Face& face, double size, double width,
                        bool inWords = true);

} // namespace printing
