#include "printing/template_print.h"

#include "printing/text_fit.h"

#include "platform/desktop/paths.h"
#include "platform/spreadsheet/document_lock.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>

#include <algorithm>
#include <map>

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

/// The rows of the item lines of each page of a layout sheet.
class Pages {
public:
    explicit Pages(const PrintJob& job) : m_layout(job.pages) {
        if (!m_layout)
            return;
        m_header = static_cast<int>(m_layout->hdLines);
        m_lines = static_cast<int>(m_layout->invLines * m_layout->itmLines);
        m_block = m_header + m_lines + static_cast<int>(m_layout->ftLines);
        m_used = std::clamp(RoundUp(std::max(1, job.lines) / static_cast<double>(m_layout->invLines)), 1,
                            static_cast<int>(m_layout->blPgs));
    }

    /// The item rows of the page on which `row` is shown; none without a layout.
    std::optional<RowSpan> linesOf(int row) const {
        if (!m_layout)
            return std::nullopt;
        const int first = pageOf(row) * m_block + m_header + 1;
        return RowSpan{first, first + m_lines - 1};
    }

    bool isItemRow(int row) const {
        const auto lines = linesOf(row);
        return lines && row >= lines->first && row <= lines->last;
    }

    /// What the page of `row` leaves free below its rows: on the last page, which ends with the totals, what
    /// they leave of a whole page block; none on another, which its footer fills.
    double freeBelow(const spreadsheet::Sheet& layout, int row, int lastRow) const {
        if (!m_layout || pageOf(row) != m_used - 1 || m_layout->blPgs < 2)
            return 0;
        const auto heightOf = [&](int first, int last) {
            double height = 0;
            for (int each = first; each <= last; ++each)
                height += layout.rowPoints(each);
            return height;
        };
        const int page = (m_used - 1) * m_block;
        const int totals = (static_cast<int>(m_layout->blPgs) - 1) * m_block + m_header + m_lines + 1;
        return heightOf(1, m_block) - heightOf(page + 1, page + m_header + m_lines) -
               heightOf(totals, lastRow);
    }

private:
    /// Counted from 0. The totals follow the last page's lines, whatever the pages between them that are
    /// hidden.
    int pageOf(int row) const { return std::min((row - 1) / m_block, m_used - 1); }

    std::optional<PrintLayout> m_layout;
    int m_header = 0;
    int m_lines = 0;
    int m_block = 1;
    int m_used = 1;
};

/// Sets each text that the layout shows at its cell's own size where it fits its cell, and otherwise as much
/// smaller, down to the least size, and on as many lines, as it needs to fit. A box outside the item lines
/// whose text even the least size does not hold is made higher by what it needs, which its page has free or
/// its item lines give up; an item line's text that its row does not hold is cut at a word.
void fitTexts(spreadsheet::Sheet& layout, const PrintJob& job, spreadsheet::TextBoxes& boxes) {
    std::map<Typefaces, std::unique_ptr<Face>> faces;
    const auto faceOf = [&](const spreadsheet::ShownText& shown) -> const Face& {
        const Typefaces typefaces = typefacesOf(shown);
        auto& face = faces[typefaces];
        if (!face)
            face = std::make_unique<Face>(typefaces);
        return *face;
    };
    // An item line's text is set solid, as its row is low.
    const Pages pages(job);
    const auto spacingOf = [&](const spreadsheet::ShownText& shown) {
        return pages.isItemRow(shown.range.first.row) ? 1 : kLineSpacing;
    };
    const auto fitted = [&](const spreadsheet::ShownText& shown, double height) {
        return fitText(shown.text, faceOf(shown), shown.fontSize, roomIn(shown.width, height, shown.indent),
                       kLeastSize, spacingOf(shown));
    };

    // First what the boxes outside the item lines need more, by the last row of each.
    std::vector<spreadsheet::ShownText> texts = layout.shownTexts(boxes);
    std::map<int, double> growth;
    for (const spreadsheet::ShownText& shown : texts) {
        if (pages.isItemRow(shown.range.first.row) || !pages.linesOf(shown.range.last.row))
            continue;
        double more = 0;
        while (more < kMostGrowth && !fitted(shown, shown.height + more).whole)
            more += kGrowthStep;
        if (more > 0 && more < kMostGrowth)
            growth[shown.range.last.row] = std::max(growth[shown.range.last.row], more);
    }
    // A page takes what it has free below its rows first, and the rest from its item lines.
    const int lastRow = texts.empty() ? 0 : std::ranges::max(texts, {}, [](const auto& t) {
                                                return t.range.last.row;
                                            }).range.last.row;
    std::map<int, double> freeOfPage;
    std::map<int, double> taken; // from each item row
    for (const auto& [row, more] : growth) {
        const RowSpan lines = *pages.linesOf(row);
        if (!freeOfPage.contains(lines.first))
            freeOfPage[lines.first] = std::max(0.0, pages.freeBelow(layout, row, lastRow) - kPageSlack);
        double& free = freeOfPage[lines.first];
        const double fromLines = std::max(0.0, more - free);
        free = std::max(0.0, free - more);
        layout.setRowPoints(row, row, layout.rowPoints(row) + more);
        if (fromLines <= 0)
            continue;
        const double each = fromLines / (lines.last - lines.first + 1);
        layout.setRowPoints(lines.first, lines.last, layout.rowPoints(lines.first) - each);
        for (int line = lines.first; line <= lines.last; ++line)
            taken[line] += each;
    }

    // Each text that could be measured is set at the size that it fits at, which the engine would otherwise
    // reckon afresh.
    std::vector<spreadsheet::Cell> measured;
    for (const spreadsheet::ShownText& shown : texts)
        if (faceOf(shown).measures())
            measured.push_back(shown.range.first);
    layout.keepTextSizes(measured);
    for (spreadsheet::ShownText& shown : texts) {
        for (int row = shown.range.first.row; row <= shown.range.last.row; ++row) {
            if (const auto grown = growth.find(row); grown != growth.end())
                shown.height += grown->second;
            if (const auto given = taken.find(row); given != taken.end())
                shown.height -= given->second;
        }
        const Fitted fit = fitted(shown, shown.height);
        if (fit.text != shown.text || (fit.text.contains('\n') && fit.lineSpacing > 1) ||
            std::abs(fit.size - shown.fontSize) > 0.01)
            layout.showText(shown.range.first, fit.text, fit.size, fit.lineSpacing);
    }
}

/// The boxes of the layout sheets printed so far, by what makes them alike: the template's bytes, the sheet
/// and the rows hidden. Reading a sheet's boxes afresh would take most of a print's time.
spreadsheet::TextBoxes& boxesOf(const QByteArray& contents, const PrintJob& job) {
    static std::map<QByteArray, spreadsheet::TextBoxes> known;
    // A few designs are printed in a day: this bounds what a restyling session leaves behind.
    constexpr std::size_t kMostLayouts = 16;
    QCryptographicHash key(QCryptographicHash::Sha256);
    key.addData(contents);
    key.addData(job.layoutSheet.toUtf8());
    if (job.hiddenRows)
        key.addData(QByteArray::number(job.hiddenRows->first) + ':' +
                    QByteArray::number(job.hiddenRows->last));
    const QByteArray layout = key.result();
    if (!known.contains(layout) && known.size() >= kMostLayouts)
        known.clear();
    return known[layout];
}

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
    fitTexts(layout, job, boxesOf(contents, job));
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
