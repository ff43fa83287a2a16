#include "printing/text_fit.h"

#include "platform/values/error.h"

#include <QHash>
#include <QMutex>
#include <QStringList>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace printing {
namespace {

/// What the engine keeps between a cell's text and its edges, across and down, in points.
constexpr double kCellMargins = 3;
constexpr double kCellLeading = 2.5;
/// The steps in which a size is tried, in points.
constexpr double kSizeStep = 0.1;
/// A line is counted this much wider than the font's widths, for the engine's rounding of each letter's
/// width to its own units; never does it set a line wider than that.
constexpr double kWidthRoom = 1.04;

/// The system's fonts and the faces read from them, loaded once for the program.
class Fonts {
public:
    static Fonts& instance() {
        static Fonts fonts;
        return fonts;
    }

    FT_Face face(const QString& family, bool bold, bool italic) {
        const QString key = QString("%1/%2/%3").arg(family).arg(bold).arg(italic);
        if (const auto found = m_faces.find(key); found != m_faces.end())
            return found->second;
        const QString file = fileOf(family, bold, italic);
        FT_Face face = nullptr;
        if (FT_New_Face(m_library, file.toLocal8Bit().constData(), 0, &face) != 0)
            throw values::Error(QString("The font %1 could not be read.").arg(file));
        return m_faces[key] = face;
    }

    QMutex& lock() { return m_lock; }

private:
    Fonts() {
        if (FT_Init_FreeType(&m_library) != 0)
            throw values::Error("The fonts could not be read.");
    }

    /// The file that fontconfig, and so the spreadsheet engine, takes for a family, or its stand-in.
    static QString fileOf(const QString& family, bool bold, bool italic) {
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.toUtf8().constData()));
        FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        FcPatternDestroy(pattern);
        FcChar8* file = nullptr;
        QString path;
        if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
            path = QString::fromUtf8(reinterpret_cast<const char*>(file));
        if (match)
            FcPatternDestroy(match);
        if (path.isEmpty())
            throw values::Error(QString("No font stands in for %1.").arg(family));
        return path;
    }

    FT_Library m_library = nullptr;
    std::map<QString, FT_Face> m_faces;
    QMutex m_lock;
};

} // namespace

/// A face's widths in ems, read as they are needed.
struct Face::Metrics {
    FT_Face face = nullptr;
    double lineHeight = 1.22;
    mutable QHash<char32_t, double> widths;

    double widthOf(char32_t letter) const {
        if (const auto found = widths.constFind(letter); found != widths.constEnd())
            return *found;
        const QMutexLocker hold(&Fonts::instance().lock());
        FT_Fixed advance = 0;
        const FT_UInt glyph = FT_Get_Char_Index(face, letter);
        FT_Get_Advance(face, glyph, FT_LOAD_NO_SCALE, &advance);
        return widths[letter] = static_cast<double>(advance) / face->units_per_EM;
    }
};

Face::Face(const QString& family, bool bold, bool italic) {
    auto metrics = std::make_shared<Metrics>();
    {
        const QMutexLocker hold(&Fonts::instance().lock());
        metrics->face = Fonts::instance().face(family, bold, italic);
    }
    const FT_Face face = metrics->face;
    // The engine sets the lines of a cell as close as the font's ascent and descent.
    if (face->units_per_EM > 0)
        metrics->lineHeight = static_cast<double>(face->ascender - face->descender) / face->units_per_EM;
    m_metrics = std::move(metrics);
}

Face::~Face() = default;

double Face::width(const QString& text, double size) const {
    double ems = 0;
    for (const char32_t letter : text.toUcs4())
        ems += m_metrics->widthOf(letter);
    return ems * size * kWidthRoom;
}

double Face::lineHeight(double size) const {
    return m_metrics->lineHeight * size;
}

namespace {

/// Breaks one line of a text at its blanks, which are kept as they are between the words of a line.
void breakPart(QStringList& lines, const QString& part, const Face& face, double size, double width,
               bool inWords) {
    QString line;
    qsizetype at = 0;
    while (at < part.size()) {
        // The blanks before the next word, and the word.
        qsizetype start = at;
        while (start < part.size() && part[start] == ' ')
            ++start;
        if (start == part.size())
            break;
        qsizetype end = start;
        while (end < part.size() && part[end] != ' ')
            ++end;
        QString word = part.mid(start, end - start);
        const QString longer = line.isEmpty() ? part.left(end) : line + part.mid(at, end - at);
        at = end;
        if (face.width(longer, size) <= width) {
            line = longer;
            continue;
        }
        if (!line.isEmpty())
            lines.push_back(line);
        // A word too wide for a line of its own is broken where the line is full.
        while (inWords && word.size() > 1 && face.width(word, size) > width) {
            qsizetype fits = 1;
            while (fits < word.size() && face.width(word.left(fits + 1), size) <= width)
                ++fits;
            lines.push_back(word.left(fits));
            word = word.mid(fits);
        }
        line = word;
    }
    lines.push_back(line);
}

} // namespace

QStringList brokenLines(const QString& text, const Face& face, double size, double width, bool inWords) {
    QStringList lines;
    for (const QString& part : text.split('\n'))
        breakPart(lines, part, face, size, width, inWords);
    return lines;
}

Room roomIn(double width, double height, double indent) {
    return {width - kCellMargins - indent, height - kCellLeading};
}

Fitted fitText(const QString& text, const Face& face, double size, Room room, double least,
               double lineSpacing) {
    // The lines that the box holds at a size, each as high as the blank that spaces it.
    const auto linesHeld = [&](double at) {
        return std::max(1,
                        static_cast<int>(std::floor(room.height / face.lineHeight(at * lineSpacing) + 1e-6)));
    };
    // On one line as wide as the box; on more, each less the blank at its end.
    const auto across = [&](double at) {
        return lineSpacing > 1 ? room.width - face.width(" ", at * lineSpacing) : room.width;
    };
    const auto linesAt = [&](double at, bool inWords) -> std::optional<QStringList> {
        if (!text.contains('\n') && face.width(text, at) <= room.width)
            return QStringList{text};
        const QStringList lines = brokenLines(text, face, at, across(at), inWords);
        const bool fit =
            lines.size() <= linesHeld(at) && std::ranges::all_of(lines, [&](const QString& line) {
                return face.width(line, at) <= across(at);
            });
        return fit ? std::optional(lines) : std::nullopt;
    };
    // In whole steps from the least size up, so that a size is tried as it is written; a word is broken
    // only where no size keeps it whole.
    const int steps = std::max(0, static_cast<int>(std::floor((size - least) / kSizeStep + 1e-6)));
    for (const bool inWords : {false, true}) {
        for (int step = steps; step >= 0; --step) {
            const double at = step == steps ? size : least + step * kSizeStep;
            if (const auto lines = linesAt(at, inWords))
                return {at, lines->size() == text.count('\n') + 1 ? text : lines->join('\n')};
        }
    }
    const double at = std::min(size, least);
    QStringList lines = brokenLines(text, face, at, across(at));
    const int held = linesHeld(at);
    // A word broken across the cut is left out whole.
    const bool cutInAWord = !lines.at(held).isEmpty() && !lines.at(held - 1).isEmpty() &&
                            text.contains(lines.at(held - 1) + lines.at(held));
    lines = lines.mid(0, held);
    if (cutInAWord && lines.back().contains(' '))
        lines.back() = lines.back().left(lines.back().lastIndexOf(' ')).trimmed();
    return {at, lines.join('\n'), false};
}

} // namespace printing
