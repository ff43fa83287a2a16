#include "printing/template_print.h"

#include "printing/text_fit.h"

#include "platform/desktop/paths.h"
#include "platform/spreadsheet/document_lock.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <numeric>
#include <set>
#include <tuple>

namespace printing {
namespace {

using desktop::resolvePath;
using values::Error;

constexpr auto kTemplateMissing = "Format File Is Missing Or Deleted Pl Contact Vendor";
constexpr auto kAlreadyOpen = "Excel File Is Already Open\r\nClose It First";

void deleteOld(const QString& path) {
    if (!spreadsheet::removeUnlessOpen(path))
        throw Error(kAlreadyOpen);
}

QByteArray readTemplate(const PrintJob& job, const QString& folder) {
    QFile file(resolvePath(folder, job.templateFile));
    if (job.numbered && !file.exists())
        throw Error(kTemplateMissing);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(file.fileName() + ": " + file.errorString());
    return file.readAll();
}

void replaceWorkingCopy(const QString& path, const QByteArray& contents) {
    deleteOld(path);
    QFile copy(path);
    // Unbuffered, a disk that had room for part of it is told by a short write.
    if (!copy.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw Error(path + ": " + copy.errorString());
    if (copy.write(contents) == contents.size())
        return;
    const bool full = desktop::lacksRoom(copy);
    const QString why = copy.errorString();
    // What was written of it would only be in the way.
    copy.close();
    QFile::remove(path);
    if (full)
        throw Error(QString("The disk is full: %1 has no room for the print's working copy %2.")
                        .arg(QFileInfo(path).absolutePath(), QFileInfo(path).fileName()));
    throw Error(path + ": " + why);
}

/// A design whose page count was set higher than its template's pages, or a restyled template with fewer of
/// them, must not drop the lines beyond its last page: the template's own rows of lines tell its room.
void checkTemplateHolds(const spreadsheet::Workbook& book, const PrintJob& job) {
    if (job.lines < 1)
        return;
    std::optional<spreadsheet::Sheet> fields;
    try {
        fields = book.sheet(kFieldsSheet);
    } catch (const spreadsheet::Error&) {
        return; // a template of another making, which says nothing of its room
    }
    if (!fields->text({job.lines + 1, kFirstLineColumn}).isEmpty())
        return;
    int room = job.lines - 1;
    while (room > 0 && fields->text({room + 1, kFirstLineColumn}).isEmpty())
        --room;
    throw Error(QString("This document has %1 lines, and the template %2 holds %3.")
                    .arg(job.lines)
                    .arg(QFileInfo(job.templateFile).fileName())
                    .arg(room));
}

/// The steps in which a box is made higher, and the most that it may take from the item lines of its page.
constexpr double kGrowthStep = 0.5;
constexpr double kMostGrowth = 150;
/// What a page keeps free in any case, so that it never breaks before its last row.
constexpr double kPageSlack = 2;

/// The least growth, in whole steps below the most, at which `holds`, which a higher box never makes false;
/// none where even the most does not hold. Halving the steps tries some nine of them, where a fit takes a
/// while.
std::optional<double> leastGrowth(const std::function<bool(double)>& holds) {
    int fails = 0;
    int holdsAt = static_cast<int>(kMostGrowth / kGrowthStep) - 1;
    if (holds(0))
        return 0.0;
    if (!holds(holdsAt * kGrowthStep))
        return std::nullopt;
    while (holdsAt - fails > 1) {
        const int step = (fails + holdsAt) / 2;
        (holds(step * kGrowthStep) ? holdsAt : fails) = step;
    }
    return holdsAt * kGrowthStep;
}

/// The rows of the item lines of each page of a layout sheet.
class Pages {
public:
    explicit Pages(const PrintJob& job) : m_layout(job.pages) {
        if (!m_layout)
            return;
        m_block = m_layout->blockRows();
        m_used = m_layout->pagesFilled(job.lines);
    }

    /// The item rows of the page on which `row` is shown; none without a layout.
    std::optional<RowSpan> linesOf(int row) const {
        if (!m_layout)
            return std::nullopt;
        return m_layout->itemRows(pageOf(row));
    }

    bool isItemRow(int row) const {
        const auto lines = linesOf(row);
        return lines && row >= lines->first && row <= lines->last;
    }

    /// What the page of `row` leaves free below its rows: on the last page, which ends with the totals, what
    /// they leave of a whole page block; none on another, which its footer fills.
    double freeBelow(const std::function<double(int)>& rowPoints, int row, int lastRow) const {
        if (!m_layout || pageOf(row) != m_used || m_layout->blPgs < 2)
            return 0;
        const auto heightOf = [&](int first, int last) {
            double height = 0;
            for (int each = first; each <= last; ++each)
                height += rowPoints(each);
            return height;
        };
        const int totals = m_layout->itemRows(static_cast<int>(m_layout->blPgs)).last + 1;
        return heightOf(1, m_block) - heightOf((m_used - 1) * m_block + 1, m_layout->itemRows(m_used).last) -
               heightOf(totals, lastRow);
    }

private:
    /// Counted from 1. The totals follow the last page's lines, whatever the pages between them that are
    /// hidden.
    int pageOf(int row) const { return std::min((row - 1) / m_block + 1, m_used); }

    std::optional<PrintLayout> m_layout;
    int m_block = 1;
    int m_used = 1;
};

/// Converts to any type, so that an aggregate's fields can be counted.
struct AnyField {
    template <class T>
    operator T() const; // NOLINT(google-explicit-constructor): for counting only, never called
};

template <class T, class... Fields>
constexpr std::size_t fieldCount() {
    if constexpr (requires { T{Fields{}..., AnyField{}}; })
        return fieldCount<T, Fields..., AnyField>();
    else
        return sizeof...(Fields);
}

/// Every field of a box that its design's box file keeps: all but the text. A field added to ShownText is
/// added here, or the count below stops the build; a type that is new here needs its toJson and read.
auto fieldsOf(spreadsheet::ShownText& box) {
    return std::tie(box.range, box.font, box.fontSize, box.bold, box.italic, box.asian, box.complex,
                    box.width, box.height, box.indent);
}
static_assert(fieldCount<spreadsheet::ShownText>() ==
                  std::tuple_size_v<decltype(fieldsOf(std::declval<spreadsheet::ShownText&>()))> + 1,
              "a field of ShownText that a design's box file does not keep");

QJsonValue toJson(const QString& text) {
    return text;
}
QJsonValue toJson(double number) {
    return number;
}
QJsonValue toJson(bool yes) {
    return yes;
}
QJsonValue toJson(const spreadsheet::Range& range) {
    return QJsonArray{range.first.row, range.first.column, range.last.row, range.last.column};
}

QJsonValue toJson(const spreadsheet::ShownFont& font) {
    return QJsonArray{font.family, font.size, font.bold, font.italic};
}

bool read(const QJsonValue& value, QString& text) {
    text = value.toString();
    return value.isString();
}
bool read(const QJsonValue& value, double& number) {
    number = value.toDouble();
    return value.isDouble();
}
bool read(const QJsonValue& value, bool& yes) {
    yes = value.toBool();
    return value.isBool();
}
bool read(const QJsonValue& value, spreadsheet::Range& range) {
    const QJsonArray corners = value.toArray();
    if (corners.size() != 4)
        return false;
    range = {{corners[0].toInt(), corners[1].toInt()}, {corners[2].toInt(), corners[3].toInt()}};
    return range.first.row > 0 && range.first.column > 0;
}

bool read(const QJsonValue& value, spreadsheet::ShownFont& font) {
    const QJsonArray parts = value.toArray();
    return parts.size() == 4 && read(parts[0], font.family) && read(parts[1], font.size) &&
           read(parts[2], font.bold) && read(parts[3], font.italic);
}

/// What a design's boxes are, kept in a file beside its template, so that not even its first print in a run
/// reads them from the engine, which takes several calls for each and would make that print two or three
/// times as slow as the next. The file holds the boxes of one version of the template, told by a digest of
/// its bytes: a restyled template is never printed with another's, and gets a file of its own on its next
/// print. A box that spans rows that the print hides is read afresh each time, as its height is then less.
/// The file is only for speed: one that cannot be read or written leaves the print as it is.
class DesignBoxes {
public:
    DesignBoxes(const QString& templatePath, const QByteArray& contents, const PrintJob& job)
        : m_path(
              QFileInfo(templatePath).dir().filePath(QFileInfo(templatePath).completeBaseName() + ".boxes")),
          m_hidden(job.hiddenRows) {
        QCryptographicHash digest(QCryptographicHash::Sha256);
        digest.addData(contents);
        m_version = QString::fromLatin1(digest.result().toHex());
        m_sheet = job.layoutSheet;
        load();
    }

    /// For Sheet::shownTexts(), which adds to them what it reads.
    spreadsheet::TextBoxes& known() { return m_known; }

    /// The template's height of a row, which a print that makes boxes higher sums over many rows: read from
    /// the engine once, one call a row.
    double rowPoints(const spreadsheet::Sheet& layout, int row) {
        if (row <= std::ssize(m_rows) && m_rows[row - 1] >= 0)
            return m_rows[row - 1];
        const double points = layout.rowPoints(row);
        if (m_hidden && row >= m_hidden->first && row <= m_hidden->last)
            return points;
        if (row > std::ssize(m_rows))
            m_rows.resize(row, -1);
        m_rows[row - 1] = points;
        m_rowsRead = true;
        return points;
    }

    /// Writes the file again when the print came upon a box that it did not hold.
    void keep() {
        spreadsheet::TextBoxes kept = m_kept;
        for (const auto& [cell, box] : m_known)
            if (!meetsHidden(box))
                kept.emplace(cell, box);
        if (kept.size() == m_kept.size() && !m_rowsRead)
            return;
        QJsonArray boxes;
        for (auto [cell, box] : kept) {
            QJsonArray entry{cell.first, cell.second};
            std::apply([&](const auto&... field) { (entry.append(toJson(field)), ...); }, fieldsOf(box));
            boxes.append(entry);
        }
        QJsonArray rows;
        for (const double points : m_rows)
            rows.append(points >= 0 ? QJsonValue(points) : QJsonValue());
        const QJsonObject file{{"template", m_version}, {"sheet", m_sheet}, {"boxes", boxes}, {"rows", rows}};
        const QString unfinished = desktop::unfinishedPath(m_path);
        QFile out(unfinished);
        const QByteArray bytes = QJsonDocument(file).toJson(QJsonDocument::Compact);
        const bool written =
            out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.flush();
        out.close();
        // On POSIX a rename puts the whole file in the old one's place, for another copy of the program too.
        if (!written || std::rename(QFile::encodeName(unfinished), QFile::encodeName(m_path)) != 0)
            QFile::remove(unfinished);
    }

private:
    bool meetsHidden(const spreadsheet::ShownText& box) const {
        return m_hidden && box.range.first.row <= m_hidden->last && box.range.last.row >= m_hidden->first;
    }

    void load() {
        QFile in(m_path);
        if (!in.open(QIODevice::ReadOnly))
            return;
        const QJsonObject file = QJsonDocument::fromJson(in.readAll()).object();
        if (file["template"].toString() != m_version || file["sheet"].toString() != m_sheet)
            return;
        spreadsheet::TextBoxes kept;
        constexpr auto kFields =
            std::tuple_size_v<decltype(fieldsOf(std::declval<spreadsheet::ShownText&>()))>;
        for (const QJsonValue value : file["boxes"].toArray()) {
            const QJsonArray entry = value.toArray();
            spreadsheet::ShownText box;
            int at = 2;
            const bool whole =
                entry.size() == 2 + static_cast<qsizetype>(kFields) &&
                std::apply([&](auto&... field) { return (read(entry[at++], field) && ...); }, fieldsOf(box));
            if (!whole)
                return; // of another making, or damaged: read afresh
            kept.emplace(std::pair{entry[0].toInt(), entry[1].toInt()}, box);
        }
        m_kept = kept;
        for (const QJsonValue points : file["rows"].toArray())
            m_rows.push_back(points.isDouble() && points.toDouble() >= 0 ? points.toDouble() : -1);
        for (const auto& [cell, box] : kept)
            if (!meetsHidden(box))
                m_known.emplace(cell, box);
    }

    QString m_path;
    std::optional<RowSpan> m_hidden;
    QString m_version;
    QString m_sheet;
    /// What the file holds, and what this print uses.
    spreadsheet::TextBoxes m_kept;
    spreadsheet::TextBoxes m_known;
    /// By row from the first, -1 where not known.
    std::vector<double> m_rows;
    bool m_rowsRead = false;
};

/// What a row of the item lines may give up at most for another of its page, of its height in the template:
/// the table keeps its look, and a line whose text needs more than the rows spare is set closer or smaller.
constexpr double kMostGiven = 0.25;

/// Each of `capacities` gives an equal share of `wanted`, or all that it has where that is less; what each
/// gives.
std::vector<double> sharesOf(const std::vector<double>& capacities, double wanted) {
    std::vector<std::size_t> order(capacities.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::ranges::sort(order, {}, [&](std::size_t i) { return capacities[i]; });
    std::vector<double> shares(capacities.size());
    double left = wanted;
    for (std::size_t n = 0; n < order.size() && left > 1e-9; ++n) {
        const std::size_t i = order[n];
        shares[i] = std::min(capacities[i], left / static_cast<double>(order.size() - n));
        left -= shares[i];
    }
    return shares;
}

/// Sets each text that the layout shows at its cell's own size where it fits its cell, and otherwise as much
/// smaller, down to the least size, and on as many lines, as it needs to fit. A box outside the item lines
/// whose text even the least size does not hold is made higher by what it needs, which its page has free or
/// its item lines give up. An item line's row that its text needs higher, to be set at its own size with its
/// lines as far apart as the design's other texts, is made higher by what its page has free and what the
/// other rows of its item lines can spare; a text that its row still does not hold is set closer, then
/// smaller, and at the least size cut at a word.
class TextFitter {
public:
    TextFitter(spreadsheet::Sheet& layout, const PrintJob& job, DesignBoxes& boxes)
        : m_layout(layout), m_hidden(job.hiddenRows), m_boxes(boxes), m_pages(job),
          m_texts(layout.shownTexts(boxes.known())), m_gaps(m_texts.size()) {
        for (const spreadsheet::ShownText& shown : m_texts)
            m_lastRow = std::max(m_lastRow, shown.range.last.row);
        // The heights are summed from what the template makes them, so each is known before any is changed;
        // a design's box file keeps them, so that this takes no call to the engine.
        for (int row = 1; row <= m_lastRow; ++row)
            if (!isHidden(row))
                m_boxes.rowPoints(m_layout, row);
    }

    void fit() {
        growBlocks();
        growItemLines();
        setTexts();
    }

private:
    const Face& faceOf(const spreadsheet::ShownText& shown) {
        const Typefaces typefaces = typefacesOf(shown);
        auto& face = m_faces[typefaces];
        if (!face)
            face = std::make_unique<Face>(typefaces);
        return *face;
    }

    bool isItemText(const spreadsheet::ShownText& shown) const {
        return m_pages.isItemRow(shown.range.first.row);
    }

    bool isHidden(int row) const { return m_hidden && row >= m_hidden->first && row <= m_hidden->last; }

    Fitted fitted(const spreadsheet::ShownText& shown, double height, double spacing = kLineSpacing,
                  double least = kLeastSize) {
        return fitText(shown.text, faceOf(shown), shown.fontSize, roomIn(shown.width, height, shown.indent),
                       least, spacing);
    }

    /// Whether fitted() sets it whole.
    bool fitsWhole(const spreadsheet::ShownText& shown, double height) {
        return printing::fitsWhole(shown.text, faceOf(shown), shown.fontSize,
                                   roomIn(shown.width, height, shown.indent));
    }

    /// An item line's text: with its lines as far apart as the design's other texts where that keeps its
    /// size, and otherwise solid where that sets it larger or holds more of it, as its row is low.
    Fitted fittedItem(const spreadsheet::ShownText& shown, double height) {
        const Fitted spaced = fitted(shown, height);
        if (spaced.whole && spaced.size >= shown.fontSize - 1e-6)
            return spaced;
        const Fitted solid = fitted(shown, height, 1);
        return !spaced.whole || (solid.whole && solid.size > spaced.size + 1e-6) ? solid : spaced;
    }

    /// At its own size with its lines spaced as the design's texts of several lines are, or none where a box
    /// of `height` does not hold it so.
    std::optional<Fitted> atEase(const spreadsheet::ShownText& shown, double height) {
        const Fitted fit = fitted(shown, height, kLineSpacing, shown.fontSize);
        if (fit.whole && fit.size >= shown.fontSize - 1e-6 &&
            (!fit.text.contains('\n') || fit.lineSpacing >= kLineSpacing - 1e-6))
            return fit;
        return std::nullopt;
    }

    /// The least height of a box that holds its text at ease, where `height` does; `height` where it does
    /// not.
    double easyHeight(const spreadsheet::ShownText& shown, double height) {
        const auto fit = atEase(shown, height);
        if (!fit)
            return height;
        const QStringList lines = fit->text.split('\n');
        const double blank = lines.size() > 1 ? fit->size * kLineSpacing : 0;
        double taken = height - roomIn(shown.width, height, shown.indent).height;
        for (const QString& line : lines)
            taken += faceOf(shown).extent(line, fit->size, blank).height;
        return taken;
    }

    /// The rows' heights as this print has set them so far.
    double rowPoints(int row) {
        return m_boxes.rowPoints(m_layout, row) + (m_added.contains(row) ? m_added.at(row) : 0) -
               (m_taken.contains(row) ? m_taken.at(row) : 0);
    }

    /// What the page of `row` has free below its rows, less what this print has taken of it.
    double& freeOf(int row) {
        const RowSpan lines = *m_pages.linesOf(row);
        if (!m_freeOfPage.contains(lines.first))
            m_freeOfPage[lines.first] =
                std::max(0.0, m_pages.freeBelow([&](int each) { return rowPoints(each); }, row, m_lastRow) -
                                  kPageSlack);
        return m_freeOfPage[lines.first];
    }

    /// Sets the rows of `span` to their heights as this print has them, one call for each run of one height.
    void setHeights(RowSpan span) {
        for (int first = span.first; first <= span.last;) {
            int last = first;
            while (last < span.last && std::abs(rowPoints(last + 1) - rowPoints(first)) < 1e-9)
                ++last;
            m_layout.setRowPoints(first, last, rowPoints(first));
            first = last + 1;
        }
    }

    /// First what the boxes outside the item lines need more, by the last row of each. A box that grows keeps
    /// below its last line the gap that its design leaves below a text of one line: a line of the box's own
    /// size, or what a box of one row has left, so that what follows never reads as part of it. A page gives
    /// what it has free below its rows first, and the rest from its item lines.
    void growBlocks() {
        std::map<int, double> growth;
        for (std::size_t i = 0; i < m_texts.size(); ++i) {
            const spreadsheet::ShownText& shown = m_texts[i];
            if (isItemText(shown) || !m_pages.linesOf(shown.range.last.row) || fitsWhole(shown, shown.height))
                continue;
            const double line = faceOf(shown).lineHeight(shown.text, shown.fontSize);
            const double gap =
                std::clamp(roomIn(shown.width, shown.height, shown.indent).height - line, 0.0, line);
            const auto more =
                leastGrowth([&](double more) { return fitsWhole(shown, shown.height + more - gap); });
            if (!more)
                continue;
            m_gaps[i] = gap;
            growth[shown.range.last.row] = std::max(growth[shown.range.last.row], *more);
        }
        for (const auto& [row, more] : growth) {
            const RowSpan lines = *m_pages.linesOf(row);
            double& free = freeOf(row);
            const double fromLines = std::max(0.0, more - free);
            free = std::max(0.0, free - more);
            m_layout.setRowPoints(row, row, rowPoints(row) + more);
            m_added[row] += more;
            if (fromLines <= 0)
                continue;
            const double each = fromLines / (lines.last - lines.first + 1);
            m_layout.setRowPoints(lines.first, lines.last, rowPoints(lines.first) - each);
            for (int line = lines.first; line <= lines.last; ++line)
                m_taken[line] += each;
        }
    }

    /// Then what the rows of the item lines need more. A page gives what it has free below its rows first,
    /// then what its empty item rows spare, and only then what its other lines' rows spare, each row an equal
    /// share, so that the lines keep their rows as they are wherever that is enough. A row shared with a box
    /// of several rows keeps its height.
    void growItemLines() {
        std::map<int, std::vector<std::size_t>> textsOfRow;
        std::set<int> spanned;
        for (std::size_t i = 0; i < m_texts.size(); ++i) {
            const spreadsheet::Range& range = m_texts[i].range;
            if (!isItemText(m_texts[i]))
                continue;
            if (range.first.row == range.last.row)
                textsOfRow[range.first.row].push_back(i);
            else
                for (int row = range.first.row; row <= range.last.row; ++row)
                    spanned.insert(row);
        }
        // By the first item row of each page, what each of its rows needs more.
        std::map<int, std::map<int, double>> wanted;
        for (const auto& [row, texts] : textsOfRow) {
            if (spanned.contains(row) || isHidden(row))
                continue;
            const double height = rowPoints(row);
            double more = 0;
            for (const std::size_t i : texts)
                if (!atEase(m_texts[i], height))
                    more = std::max(more, leastGrowth([&](double by) {
                                              return atEase(m_texts[i], height + by).has_value();
                                          }).value_or(0));
            if (more > 0)
                wanted[m_pages.linesOf(row)->first][row] = more;
        }

        for (const auto& [first, rows] : wanted) {
            const RowSpan lines = *m_pages.linesOf(first);
            double all = 0;
            for (const auto& [row, more] : rows)
                all += more;
            double& free = freeOf(first);
            double given = std::min(free, all);
            free -= given;
            for (const bool empty : {true, false}) {
                std::vector<int> donors;
                std::vector<double> spare;
                for (int row = lines.first; row <= lines.last && given < all; ++row) {
                    const auto texts = textsOfRow.find(row);
                    if (rows.contains(row) || spanned.contains(row) || isHidden(row) ||
                        empty != (texts == textsOfRow.end()))
                        continue;
                    const double height = rowPoints(row);
                    double keeps = (1 - kMostGiven) * m_boxes.rowPoints(m_layout, row);
                    if (!empty)
                        for (const std::size_t i : texts->second)
                            keeps = std::max(keeps, easyHeight(m_texts[i], height));
                    donors.push_back(row);
                    spare.push_back(std::max(0.0, height - keeps));
                }
                const std::vector<double> shares = sharesOf(spare, all - given);
                for (std::size_t n = 0; n < donors.size(); ++n) {
                    m_taken[donors[n]] += shares[n];
                    given += shares[n];
                }
            }
            // What was given goes to each row by what it needs.
            for (const auto& [row, more] : rows)
                m_added[row] += more * given / all;
            setHeights(lines);
        }
    }

    /// Each text that could be measured is set at the size that it fits at, which the engine would otherwise
    /// reckon afresh.
    void setTexts() {
        std::vector<spreadsheet::Cell> measured;
        for (const spreadsheet::ShownText& shown : m_texts)
            if (faceOf(shown).measures())
                measured.push_back(shown.range.first);
        m_layout.keepTextSizes(measured);
        for (std::size_t i = 0; i < m_texts.size(); ++i) {
            spreadsheet::ShownText& shown = m_texts[i];
            for (int row = shown.range.first.row; row <= shown.range.last.row; ++row) {
                if (const auto grown = m_added.find(row); grown != m_added.end())
                    shown.height += grown->second;
                if (const auto given = m_taken.find(row); given != m_taken.end())
                    shown.height -= given->second;
            }
            const Fitted fit =
                isItemText(shown) ? fittedItem(shown, shown.height) : fitted(shown, shown.height - m_gaps[i]);
            if (fit.text != shown.text || (fit.text.contains('\n') && fit.lineSpacing > 1) ||
                std::abs(fit.size - shown.fontSize) > 0.01)
                m_layout.showText(shown.range.first, fit.text, fit.size, fit.lineSpacing);
        }
    }

    spreadsheet::Sheet& m_layout;
    std::optional<RowSpan> m_hidden;
    DesignBoxes& m_boxes;
    const Pages m_pages;
    std::vector<spreadsheet::ShownText> m_texts;
    /// What a grown box keeps free below its text, by the text.
    std::vector<double> m_gaps;
    int m_lastRow = 0;
    std::map<Typefaces, std::unique_ptr<Face>> m_faces;
    /// By the first item row of each page.
    std::map<int, double> m_freeOfPage;
    /// What this print has taken from each row, and added to each.
    std::map<int, double> m_taken;
    std::map<int, double> m_added;
};

/// Prepares the layout sheet and hands it to `output`.
template <class Output>
void run(const PrintJob& job, const QString& folder, bool deletesPdf, Output output) {
    const QByteArray contents = readTemplate(job, folder);
    QDir().mkpath(resolvePath(folder, "BILLS"));
    removeLeftovers(folder);
    if (!job.leftoverCopy.isEmpty())
        deleteOld(resolvePath(folder, job.leftoverCopy));
    const QString copy = resolvePath(folder, job.workingCopy);
    // Another running copy of the program must not put its own design in this one's place meanwhile.
    QLockFile hold(copy + ".lock");
    if (!hold.tryLock() && hold.error() == QLockFile::LockFailedError)
        throw Error(kAlreadyOpen);
    replaceWorkingCopy(copy, contents);

    spreadsheet::Application calc;
    const spreadsheet::Workbook book = calc.open(copy);
    checkTemplateHolds(book, job);
    spreadsheet::Sheet data = book.sheet(job.dataSheet);
    data.clearContents();
    job.data.writeTo(data);

    spreadsheet::Sheet layout = book.sheet(job.layoutSheet);
    if (job.hiddenRows)
        layout.hideRows(job.hiddenRows->first, job.hiddenRows->last);
    DesignBoxes boxes(resolvePath(folder, job.templateFile), contents, job);
    TextFitter(layout, job, boxes).fit();
    // A text that could not be written stops the print before anything is kept or deleted.
    layout.awaitTexts();
    boxes.keep();
    try {
        if (job.resetsPageBreaks)
            layout.resetPageBreaks();
    } catch (const spreadsheet::Error&) {
        // The pages then break where the template says.
    }

    if (deletesPdf)
        deleteOld(resolvePath(folder, job.pdfFile));
    output(layout);
}

} // namespace

/// Seconds after which an empty hold is surely no running print's.
constexpr int kHoldWritten = 10;

void removeLeftovers(const QString& programFolder) {
    for (const QString& folder :
         {programFolder, resolvePath(programFolder, "BILLS"), resolvePath(programFolder, "FORMATS")}) {
        spreadsheet::removeLeftovers(folder);
        // The hold on a working copy of a print that never ended. A running one's is kept however long it
        // runs.
        for (const QFileInfo& held : QDir(folder).entryInfoList({"*.xls.lock"}, QDir::Files | QDir::Hidden)) {
            // A kill between a hold's making and its writing leaves it empty, and so never seen as stale; a
            // running print writes its own at once.
            if (held.size() == 0 && held.lastModified().secsTo(QDateTime::currentDateTime()) > kHoldWritten) {
                QFile::remove(held.filePath());
                continue;
            }
            QLockFile hold(held.filePath());
            hold.setStaleLockTime(0);
            if (hold.tryLock())
                hold.unlock();
        }
    }
}

QString exportPdf(const PrintJob& job, const QString& programFolder) {
    QString path;
    run(job, programFolder, job.oldPdf != OldPdf::Kept, [&](spreadsheet::Sheet& layout) {
        path = resolvePath(programFolder, job.pdfFile);
        layout.exportPdf(path);
    });
    return path;
}

void printOnPaper(const PrintJob& job, const QString& programFolder, const QString& printer) {
    run(job, programFolder, job.oldPdf == OldPdf::Deleted,
        [&](spreadsheet::Sheet& layout) { layout.print(printer); });
}

} // namespace printing
