#include "printing/text_fit.h"

#include "platform/spreadsheet/workbook.h"
#include "platform/values/line_breaks.h"

#include <QHash>
#include <QMutex>

#include <fontconfig/fontconfig.h>
#include <hb-ot.h>
#include <hb.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>

namespace printing {
namespace {

/// What the engine keeps between a cell's text and its edges, across and down, in points.
constexpr double kCellMargins = 3;
constexpr double kCellLeading = 2.5;
/// The steps in which a size is tried, in points, and a line spacing, in sizes.
constexpr double kSizeStep = 0.1;
constexpr double kSpacingStep = 0.02;
/// The most widths of words that a face keeps.
constexpr qsizetype kMostWidths = 50'000;
/// What is measured is counted this much larger: the engine sets each letter at its width rounded to its own
/// units, and a line at its font's height rounded up, which its PDFs show up to 0.51 % wider (Latin at 10
/// pt) and 0.5 % higher (Devanagari at 10 pt) than the fonts' own measures.
constexpr double kMeasureRoom = 1.006;

/// The scripts that the spreadsheet engine sets each in a font of its own.
enum class Script { Western, Asian, Complex };

/// The script of a letter as the engine tells it, by the block of letters that it is in; none for a blank
/// or a letter of a block that belongs to no script (general punctuation, combining marks), which takes its
/// neighbours' script. The signs and digits of the first blocks are Western, even among Devanagari.
std::optional<Script> scriptOf(char32_t letter) {
    struct Block {
        char32_t first;
        char32_t last;
        Script script;
    };
    static constexpr Block kBlocks[] = {
        {0x0000, 0x02FF, Script::Western}, // Latin and its signs, but for the blank
        {0x0370, 0x058F, Script::Western}, // Greek, Cyrillic, Armenian
        {0x0590, 0x109F, Script::Complex}, // Hebrew, Arabic, the Indian scripts, Thai, Lao, Tibetan, Myanmar
        {0x10A0, 0x10FF, Script::Western}, // Georgian
        {0x1100, 0x11FF, Script::Asian},   // Hangul Jamo
        {0x1200, 0x139F, Script::Complex}, // Ethiopic
        {0x13A0, 0x16FF, Script::Western}, // Cherokee to Runic
        {0x1780, 0x18AF, Script::Complex}, // Khmer, Mongolian
        {0x1E00, 0x1FFF, Script::Western}, // Latin Extended Additional, Greek Extended
        {0x2E80, 0xD7AF, Script::Asian},   // CJK radicals to Hangul syllables
        {0xF900, 0xFDFF, Script::Asian},   // CJK compatibility ideographs
        {0xFE20, 0xFE6F, Script::Asian},   {0xFE70, 0xFEFF, Script::Complex}, // Arabic presentation forms
        {0xFF00, 0xFFEF, Script::Asian},                                      // half and full width forms
        {0x20000, 0x3FFFF, Script::Asian}, // CJK ideographs beyond the first plane
    };
    if (letter == ' ')
        return std::nullopt;
    for (const Block& block : kBlocks)
        if (letter >= block.first && letter <= block.last)
            return block.script;
    return std::nullopt;
}

/// A font file's face, read once for the program and shaped by.
struct Font {
    hb_font_t* shaper = nullptr;
    double unitsPerEm = 1000;
    /// From the top of its tallest letter to the foot of its deepest, in ems: the engine sets a line so high.
    double lineHeight = 1.22;
};

/// The system's fonts as fontconfig, and so the spreadsheet engine, finds them, loaded once for the program.
/// Measuring is done under its lock.
class Fonts {
public:
    static Fonts& instance() {
        static Fonts fonts;
        return fonts;
    }

    ~Fonts() {
        for (const auto& [file, font] : m_read)
            hb_font_destroy(font.shaper);
        hb_buffer_destroy(m_buffer);
    }
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    QMutex& lock() { return m_lock; }

    /// The font for a typeface, or where `letter` is given and that lacks it, the one that stands in for it
    /// there; none where the system has none or its file cannot be read.
    const Font* font(const Typeface& typeface, std::optional<char32_t> letter = std::nullopt) {
        const auto key = std::tuple(typeface.family, typeface.bold, typeface.italic, letter.value_or(0));
        if (const auto found = m_matched.find(key); found != m_matched.end())
            return found->second;
        const auto [file, index] = fileOf(typeface, letter);
        const Font* font = file.isEmpty() ? nullptr : read(file, index);
        return m_matched[key] = font;
    }

    /// The same for each letter of `text` that the font lacks.
    static bool has(const Font& font, char32_t letter) {
        hb_codepoint_t glyph = 0;
        return hb_font_get_nominal_glyph(font.shaper, letter, &glyph);
    }

private:
    Fonts() { m_buffer = hb_buffer_create(); }

    /// The file, and the face in it, that fontconfig gives for a typeface.
    static std::pair<QString, int> fileOf(const Typeface& typeface, std::optional<char32_t> letter) {
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY,
                           reinterpret_cast<const FcChar8*>(typeface.family.toUtf8().constData()));
        FcPatternAddInteger(pattern, FC_WEIGHT, typeface.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern, FC_SLANT, typeface.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
        if (letter) {
            FcCharSet* letters = FcCharSetCreate();
            FcCharSetAddChar(letters, *letter);
            FcPatternAddCharSet(pattern, FC_CHARSET, letters);
            FcCharSetDestroy(letters);
        }
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        FcPatternDestroy(pattern);
        FcChar8* file = nullptr;
        int index = 0;
        QString path;
        if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            path = QString::fromUtf8(reinterpret_cast<const char*>(file));
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
        }
        if (match)
            FcPatternDestroy(match);
        return {path, index};
    }

    const Font* read(const QString& file, int index) {
        const auto key = std::pair(file, index);
        if (const auto found = m_read.find(key); found != m_read.end())
            return &found->second;
        hb_blob_t* blob = hb_blob_create_from_file_or_fail(file.toLocal8Bit().constData());
        if (!blob)
            return nullptr;
        hb_face_t* face = hb_face_create(blob, static_cast<unsigned>(index));
        hb_blob_destroy(blob);
        if (hb_face_get_glyph_count(face) == 0) {
            hb_face_destroy(face);
            return nullptr;
        }
        Font font;
        font.shaper = hb_font_create(face);
        font.unitsPerEm = hb_face_get_upem(face);
        hb_face_destroy(face);
        hb_position_t ascender = 0;
        hb_position_t descender = 0;
        hb_ot_metrics_get_position_with_fallback(font.shaper, HB_OT_METRICS_TAG_HORIZONTAL_ASCENDER,
                                                 &ascender);
        hb_ot_metrics_get_position_with_fallback(font.shaper, HB_OT_METRICS_TAG_HORIZONTAL_DESCENDER,
                                                 &descender);
        if (ascender - descender > 0)
            font.lineHeight = (ascender - descender) / font.unitsPerEm;
        return &(m_read[key] = font);
    }

public:
    /// The width of a run of letters in `font`, in ems, shaped as one.
    double shapedEms(const Font& font, QStringView run) {
        hb_buffer_clear_contents(m_buffer);
        hb_buffer_add_utf16(m_buffer, reinterpret_cast<const uint16_t*>(run.utf16()),
                            static_cast<int>(run.size()), 0, static_cast<int>(run.size()));
        hb_buffer_guess_segment_properties(m_buffer);
        // The engine sets a cell's text without pair kerning.
        static const hb_feature_t kNoKerning{HB_TAG('k', 'e', 'r', 'n'), 0, HB_FEATURE_GLOBAL_START,
                                             HB_FEATURE_GLOBAL_END};
        hb_shape(font.shaper, m_buffer, &kNoKerning, 1);
        unsigned count = 0;
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(m_buffer, &count);
        double units = 0;
        for (unsigned glyph = 0; glyph < count; ++glyph)
            units += positions[glyph].x_advance;
        return units / font.unitsPerEm;
    }

private:
    QMutex m_lock;
    hb_buffer_t* m_buffer = nullptr;
    std::map<std::pair<QString, int>, Font> m_read;
    std::map<std::tuple<QString, bool, bool, char32_t>, const Font*> m_matched;
};

/// A piece of a line set in one font at one size.
struct Run {
    const Font* font = nullptr;
    double scale = 1;
    qsizetype start = 0;
    qsizetype end = 0;
};

} // namespace

Typefaces typefacesOf(const spreadsheet::ShownText& shown) {
    const auto scaleOf = [&](double size) {
        return shown.fontSize > 0 && size > 0 ? size / shown.fontSize : 1;
    };
    const auto of = [&](const spreadsheet::ShownFont& font) {
        if (font.family.isEmpty())
            return Typeface{shown.font, shown.bold, shown.italic};
        return Typeface{font.family, font.bold, font.italic, scaleOf(font.size)};
    };
    return {{shown.font, shown.bold, shown.italic}, of(shown.asian), of(shown.complex)};
}

/// A cell's fonts for each script, and the widths of what was measured in them, in ems.
struct Face::Metrics {
    std::array<Typeface, 3> typefaces;
    std::array<const Font*, 3> fonts{};
    mutable QHash<QString, double> widths;

    const Typeface& typefaceOf(Script script) const { return typefaces[static_cast<int>(script)]; }

    /// The runs of `text` by the font that sets them: each letter in its script's, a letter that takes its
    /// neighbours' in the script of the letter before it, or of the first after it at the start; a letter
    /// that its script's font lacks in the font that stands in for it.
    std::vector<Run> runsOf(QStringView text) const {
        std::vector<std::optional<Script>> scripts;
        std::vector<char32_t> letters;
        std::vector<qsizetype> starts;
        for (qsizetype at = 0; at < text.size();) {
            starts.push_back(at);
            char32_t letter = text[at].unicode();
            if (text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate()) {
                letter = QChar::surrogateToUcs4(text[at], text[at + 1]);
                at += 2;
            } else {
                ++at;
            }
            letters.push_back(letter);
            scripts.push_back(scriptOf(letter));
        }
        starts.push_back(text.size());
        const auto firstStrong = std::ranges::find_if(scripts, [](const auto& s) { return s.has_value(); });
        Script current = firstStrong == scripts.end() ? Script::Western : **firstStrong;
        std::vector<Run> runs;
        Fonts& fonts = Fonts::instance();
        for (std::size_t each = 0; each < letters.size(); ++each) {
            if (scripts[each])
                current = *scripts[each];
            const int script = static_cast<int>(current);
            const Font* font = this->fonts[script];
            // A letter that its font lacks, and that is not one that every font has, comes from another.
            if (font && !Fonts::has(*font, letters[each]) && letters[each] > ' ')
                if (const Font* standIn = fonts.font(typefaces[script], letters[each]))
                    font = standIn;
            if (!font)
                font = this->fonts[0];
            const double scale = typefaces[script].scale;
            if (!runs.empty() && runs.back().font == font && runs.back().scale == scale)
                runs.back().end = starts[each + 1];
            else
                runs.push_back({font, scale, starts[each], starts[each + 1]});
        }
        return runs;
    }

    /// In ems of the Western size: each run shaped in its font, by its words, which are kept.
    double ems(QStringView text) const {
        double total = 0;
        for (const Run& run : runsOf(text)) {
            const QStringView piece = text.sliced(run.start, run.end - run.start);
            for (const QStringView word : piece.tokenize(u' ', Qt::SkipEmptyParts))
                total += emsOf(*run.font, word) * run.scale;
            total += static_cast<double>(piece.count(u' ')) * emsOf(*run.font, u" ") * run.scale;
        }
        return total;
    }

    /// In ems of its font, of a piece that is shaped as one.
    double emsOf(const Font& font, QStringView piece) const {
        const QString key = QString::number(reinterpret_cast<quintptr>(&font)) + '/' + piece.toString();
        auto found = widths.constFind(key);
        if (found != widths.constEnd())
            return *found;
        // A day of prints measures a few thousand words; this bounds what a year of them leaves.
        if (widths.size() >= kMostWidths)
            widths.clear();
        return *widths.insert(key, Fonts::instance().shapedEms(font, piece));
    }

    /// The height of a line of `text` in ems of the Western size, and of its last script's font.
    std::pair<double, const Run*> heightOf(QStringView text, std::vector<Run>& runs) const {
        runs = runsOf(text);
        double height = fonts[0]->lineHeight;
        if (!runs.empty())
            height = 0;
        for (const Run& run : runs)
            height = std::max(height, run.font->lineHeight * run.scale);
        return {height, runs.empty() ? nullptr : &runs.back()};
    }
};

Face::Face(const Typefaces& typefaces) {
    auto metrics = std::make_shared<Metrics>();
    metrics->typefaces = {typefaces.western, typefaces.asian, typefaces.complex};
    {
        const QMutexLocker hold(&Fonts::instance().lock());
        for (int script = 0; script < 3; ++script)
            metrics->fonts[script] = Fonts::instance().font(metrics->typefaces[script]);
    }
    // A script whose own font is missing is measured in the Western one.
    for (const Font*& font : metrics->fonts)
        if (!font)
            font = metrics->fonts[0];
    m_metrics = std::move(metrics);
}

Face::Face(const QString& family, bool bold, bool italic)
    : Face(Typefaces{{family, bold, italic}, {family, bold, italic}, {family, bold, italic}}) {}

Face::~Face() = default;

bool Face::measures() const {
    return m_metrics->fonts[0] != nullptr;
}

double Face::width(const QString& text, double size) const {
    if (!measures())
        return 0;
    const QMutexLocker hold(&Fonts::instance().lock());
    return m_metrics->ems(text) * size * kMeasureRoom;
}

double Face::lineHeight(const QString& line, double size) const {
    return extent(line, size).height;
}

Face::Extent Face::extent(const QString& line, double size, double blankSize) const {
    if (!measures())
        return {};
    const QMutexLocker hold(&Fonts::instance().lock());
    std::vector<Run> runs;
    const auto [height, last] = m_metrics->heightOf(line, runs);
    Extent extent{m_metrics->ems(line) * size * kMeasureRoom, height * size * kMeasureRoom};
    if (blankSize > 0) {
        // The blank is of its line's last script, and so set in that script's font, at its scale.
        const Font& font = last ? *last->font : *m_metrics->fonts[0];
        const double scale = last ? last->scale : 1;
        extent.width +=
            m_metrics->emsOf(font, QString(spreadsheet::kSpacingBlank)) * scale * blankSize * kMeasureRoom;
        extent.height = std::max(extent.height, font.lineHeight * scale * blankSize * kMeasureRoom);
    }
    return extent;
}

QStringList brokenLines(const QString& text, const Face& face, double size, double width, bool inWords) {
    QStringList lines;
    const auto widthOf = [&](QStringView line) { return face.width(line.toString(), size); };
    for (const QStringView line : values::breakLines(text, width, widthOf, inWords))
        lines.push_back(line.toString());
    return lines;
}

Room roomIn(double width, double height, double indent) {
    return {width - kCellMargins - indent, height - kCellLeading};
}

namespace {

/// How a text is set at a size in a box: its lines and how many of them, from the first, the box holds, each
/// line with the blank that spaces it where there are several; always the first, which the cell shows as far
/// as it goes.
class Setter {
public:
    struct Set {
        QStringList lines;
        qsizetype held = 0;
        bool fits = true;
    };

    Setter(const QString& text, const Face& face, Room room) : m_text(text), m_face(face), m_room(room) {}

    Set at(double size, bool inWords, double spacing) const {
        const auto blankAt = [&](qsizetype lines) { return lines > 1 && spacing > 1 ? size * spacing : 0; };
        Set set;
        if (!m_text.contains('\n') && m_face.width(m_text, size) <= m_room.width) {
            set.lines = QStringList{m_text};
        } else {
            // Each line with the blank at its end, in its last script's font.
            const auto widthOf = [&](QStringView line) {
                return m_face.extent(line.toString(), size, blankAt(2)).width;
            };
            for (const QStringView line : values::breakLines(m_text, m_room.width, widthOf, inWords))
                set.lines.push_back(line.toString());
        }
        double height = 0;
        for (const QString& line : set.lines) {
            const Face::Extent extent = m_face.extent(line, size, blankAt(set.lines.size()));
            height += extent.height;
            if (set.held > 0 && height > m_room.height + 1e-6)
                break;
            ++set.held;
            set.fits = set.fits && extent.width <= m_room.width;
        }
        set.fits = set.fits && set.held == set.lines.size();
        return set;
    }

    /// The spacing, down to solid, at which a text of lines of its own that its box holds at `size` only
    /// closer together keeps its size and its lines; none where that does not hold it.
    std::optional<double> closerSpacing(double size, double lineSpacing) const {
        if (lineSpacing <= 1 || !m_text.contains('\n') || at(size, false, lineSpacing).fits)
            return std::nullopt;
        for (double closer = lineSpacing - kSpacingStep; closer > 1 - kSpacingStep / 2;
             closer -= kSpacingStep) {
            const double spacing = std::max(1.0, closer);
            const Set set = at(size, false, spacing);
            if (set.fits && set.lines.size() == m_text.count('\n') + 1)
                return spacing;
        }
        return std::nullopt;
    }

    /// The whole steps from the least size up to `size`.
    static int stepsOf(double size, double least) {
        return std::max(0, static_cast<int>(std::floor((size - least) / kSizeStep + 1e-6)));
    }

private:
    const QString& m_text;
    const Face& m_face;
    Room m_room;
};

} // namespace

Fitted fitText(const QString& text, const Face& face, double size, Room room, double least,
               double lineSpacing) {
    if (!face.measures() || text.isEmpty())
        return {size, text, true, 1};
    const Setter setter(text, face, room);
    // A text of lines of its own that its box holds at its size only closer together keeps its size and its
    // lines, set as far apart as the box lets them be, solid at the closest, as the engine sets them.
    if (const auto spacing = setter.closerSpacing(size, lineSpacing))
        return {size, text, true, *spacing};
    const auto joined = [&](const QStringList& lines) {
        return lines.size() == text.count('\n') + 1 ? text : lines.join('\n');
    };
    // The text's own size where that holds it; else the largest of the whole steps up from the least size,
    // so that a size is tried as it is written. A smaller size never takes more room, so the steps are
    // halved rather than tried one by one: a long remark is fitted again at each height that its box is
    // tried at. A word is broken only where no size keeps it whole.
    const int steps = Setter::stepsOf(size, least);
    const auto sizeAt = [&](int step) { return step == steps ? size : least + step * kSizeStep; };
    for (const bool inWords : {false, true}) {
        if (const auto set = setter.at(size, inWords, lineSpacing); set.fits)
            return {size, joined(set.lines), true, lineSpacing};
        if (steps == 0 || !setter.at(sizeAt(0), inWords, lineSpacing).fits)
            continue;
        int holds = 0;
        int fails = steps;
        while (fails - holds > 1) {
            const int step = (holds + fails) / 2;
            (setter.at(sizeAt(step), inWords, lineSpacing).fits ? holds : fails) = step;
        }
        const auto set = setter.at(sizeAt(holds), inWords, lineSpacing);
        return {sizeAt(holds), joined(set.lines), true, lineSpacing};
    }
    // Nothing holds it: at the least size, as many lines as the box holds, the last that it cuts ending at a
    // word where it can; a line too wide for the box is clipped by the cell.
    const double at = std::min(size, least);
    auto set = setter.at(at, true, lineSpacing);
    if (set.held < set.lines.size()) {
        const QString next = set.lines.at(set.held);
        set.lines = set.lines.mid(0, set.held);
        QString& last = set.lines.back();
        // A word broken across the cut is left out whole.
        if (!next.isEmpty() && !last.isEmpty() && !next.front().isSpace() && text.contains(last + next) &&
            last.contains(' '))
            last = last.left(last.lastIndexOf(' ')).trimmed();
    }
    return {at, set.lines.join('\n'), false, lineSpacing};
}

bool fitsWhole(const QString& text, const Face& face, double size, Room room, double least,
               double lineSpacing) {
    if (!face.measures() || text.isEmpty())
        return true;
    const Setter setter(text, face, room);
    if (setter.closerSpacing(size, lineSpacing))
        return true;
    const int steps = Setter::stepsOf(size, least);
    for (const bool inWords : {false, true})
        if (setter.at(size, inWords, lineSpacing).fits ||
            (steps > 0 && setter.at(least, inWords, lineSpacing).fits))
            return true;
    return false;
}

} // namespace printing
