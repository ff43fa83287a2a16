#include "reportout/pdf_report.h"

#include "pdf/pdf_writer.h"
#include "platform/desktop/paths.h"
#include "platform/values/date.h"
#include "platform/values/error.h"
#include "reportout/page_fit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <optional>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace reportout {
namespace {

// Lengths are in points, and y grows upwards, except where twips are named.
constexpr double kTwipsPerPoint = 20;
constexpr QStringView kFont = u"Fnt1";
constexpr QStringView kTemplate = u"Ftrs";
constexpr double kTextSize = 9;
constexpr double kRowPitch = 12.5;
constexpr double kTitlePitch = 15;
constexpr double kRuleWidth = 0.01;
/// The last column has no rules.
constexpr int kRuledColumns = kMaxColumns - 1;
/// A text of a character to every kLongPitch twips is squeezed, and cut to one in every kSqueezedPitch.
constexpr double kLongPitch = 140;
constexpr double kSqueezedPitch = 80;
constexpr double kSqueezedScaling = 70;
constexpr int kNarrowInsetColumn = 2;
/// An amount ends this far left of its column's right edge, and may begin this far right of its left edge.
constexpr double kAmountEnd = 10;
constexpr double kAmountInset = 2;
/// What a text that must read whole leaves free before the rule after it.
constexpr double kWholeTextEnd = 3;
/// Where a date that begins with its day is shortened to a two-digit year.
constexpr int kShortDateColumn = 4;
/// How many names of one minute are tried before the writing gives up.
constexpr int kMostNamesTried = 999;

/// How far from each edge of the page the top's lines keep.
constexpr double kPageMargin = 20;

struct PageForm {
    pdf::Paper paper;
    double width;
    double titleY;
    double companySize;
    bool showsAddress;
    double pageNumberX;
    int lines;
};
constexpr PageForm kPortrait{pdf::A4, 595, 806, 14, false, 575, 54};
constexpr PageForm kLandscape{pdf::A4Landscape, 842, 559, 20, true, 820, 36};

class PdfReport {
public:
    PdfReport(const ReportSource& source, const ReportLayout& columns)
        : m_source(source), m_columns(columns), m_rows(source, columns),
          m_form(widthOf(columns) <= kWidestPortrait ? kPortrait : kLandscape),
          m_left(values::roundHalfEven((m_form.width - widthOf(columns) / kTwipsPerPoint) / 2)) {
        for (int column = 0; column < kMaxColumns; ++column)
            m_edges[column] = m_left + widthOf(columns, column) / kTwipsPerPoint;
    }

    void write(const QString& path, const Letterhead& company) {
        m_pdf.Title(QStringLiteral("Tamrin Reports"));
        m_pdf.PaperSize(m_form.paper);
        m_pdf.InitPDFFile(path);
        m_pdf.LoadFont(kFont, QStringLiteral("Times New Roman"));
        const double bodyTop = recordTemplate(company);

        beginPage();
        int line = 0;
        layOutPages(
            m_rows, m_lines, m_lines, [this](int row) { return fitRow(row); },
            [&](int row, const FittedRow& cells) {
                drawRow(row, cells, bodyTop - line * kRowPitch);
                line += cells.lines;
            },
            [&] {
                m_pdf.EndPage();
                beginPage();
                line = 0;
            });
        m_pdf.EndPage();
        m_pdf.ClosePDFFile();
    }

private:
    /// Measures a text in the font of the report.
    auto widthAt() const {
        return [this](QStringView text, double size) { return m_pdf.Length(text, kFont, size); };
    }

    /// Records what heads every page, and returns the baseline of the first row below it.
    double recordTemplate(const Letterhead& company) {
        m_pdf.StartObject(kTemplate, pdf::EveryPage);
        m_pdf.SetTextHorizontalScaling(100);
        const double baseline = drawTitles(company);

        m_pdf.SetLineWidth(kRuleWidth);
        drawRowRule(baseline + 10);
        drawRowRule(baseline - 5);
        drawColumnRules(baseline - 5, baseline + 10);
        for (int column = 0; column < kMaxColumns; ++column) {
            if (m_columns[column].width > 0)
                drawHeading(column, baseline);
        }
        m_pdf.EndObject();
        return baseline - kTitlePitch;
    }

    /// Returns the baseline of the column headings, which stands lower by as many rows as the top's further
    /// lines take, and takes those rows from every page.
    double drawTitles(const Letterhead& company) {
        double y = m_form.titleY;
        drawTopLine(y, company.name, m_form.companySize);
        QStringList lines{m_source.caption(), periodLine(m_source.fromText(), m_source.toText())};
        if (m_form.showsAddress)
            lines.prepend(company.address);
        y -= 20;
        for (const QString& line : lines) {
            drawTopLine(y, line, kTextSize);
            y -= kTitlePitch;
        }
        const double lowered = m_form.titleY - 20 - kTitlePitch * lines.size() - y;
        m_lines = m_form.lines - static_cast<int>(std::ceil(lowered / kRowPitch - 0.001));
        return y;
    }

    /// Draws a line of the top centred on the page: smaller where it is wider than the page, and on further
    /// lines, each lowering `y` to its baseline, where it would have to be smaller than 6 points.
    void drawTopLine(double& y, QStringView text, double size) {
        const FittedText fitted = fitWhole(text.trimmed(), size, m_form.width - 2 * kPageMargin, widthAt());
        for (size_t line = 0; line < fitted.lines.size(); ++line) {
            if (line > 0)
                y -= kTitlePitch * fitted.size / kTextSize;
            m_pdf.DrawText(m_form.width / 2, y, fitted.lines[line], kFont, fitted.size, pdf::Centred);
        }
    }

    /// A heading is drawn within its column: smaller where it is too wide, and on further lines, centred on
    /// its row, where it would have to be smaller than 6 points.
    void drawHeading(int column, double baseline) {
        const bool numeric = m_columns[column].numeric;
        const double start = m_edges[column] + 4;
        const double end = rightEdge(column) - (numeric ? 5 : kWholeTextEnd);
        const FittedText fitted = fitWhole(m_source.cellText(0, column), kTextSize, end - start, widthAt());
        const double pitch = fitted.size * 1.1;
        double y = baseline + pitch * static_cast<double>(fitted.lines.size() - 1) / 2;
        for (const QStringView line : fitted.lines) {
            m_pdf.DrawText(numeric ? end : start, y, line, kFont, fitted.size,
                           numeric ? pdf::Right : pdf::Left);
            y -= pitch;
        }
    }

    /// The writer draws the top, which is recorded for every page, as it begins the page.
    void beginPage() {
        const int page = m_pdf.BeginPage();
        drawText(m_form.pageNumberX, 15, QStringLiteral("Pg. %1").arg(page), pdf::Right);
    }

    FittedRow fitRow(int row) const {
        return reportout::fitRow(m_rows, m_columns, row, [this](int column, QStringView text, bool wraps) {
            const double room = rightEdge(column) - kWholeTextEnd - textX(column);
            const auto widthAt = this->widthAt();
            if (!wraps)
                return fitWhole(text, kTextSize, room, widthAt);
            // A remark stays on one line where squeezing, as a long name is, makes it fit.
            if (fills(text, m_columns[column].width, kLongPitch) &&
                widthAt(text, kTextSize) * kSqueezedScaling / 100 <= room)
                return FittedText{kTextSize, {text}, true};
            return wrapWhole(text, kTextSize, room, widthAt);
        });
    }

    void drawRow(int row, const FittedRow& cells, double baseline) {
        for (int column = 0; column < kMaxColumns; ++column) {
            if (m_columns[column].width <= 0)
                continue;
            if (m_columns[column].numeric)
                drawAmount(column, baseline, m_rows.cellText(row, column));
            else if (const std::optional<FittedText>& whole = cells.whole[column])
                drawLines(textX(column), baseline, *whole);
            else
                drawTextCell(column, baseline, m_rows.cellText(row, column));
        }
        const double bottom = baseline - 4.5 - (cells.lines - 1) * kRowPitch;
        m_pdf.SetLineWidth(kRuleWidth);
        drawRowRule(bottom);
        drawColumnRules(bottom, baseline + 10.5);
    }

    /// An amount is drawn whole, and smaller where it is wider than its column.
    void drawAmount(int column, double baseline, QStringView amount) {
        const double end = rightEdge(column) - kAmountEnd;
        const double room = end - (m_edges[column] + kAmountInset);
        const double size = fittedSize(kTextSize, m_pdf.Length(amount, kFont, kTextSize), room);
        m_pdf.DrawText(end, baseline, amount, kFont, size, pdf::Right);
    }

    void drawLines(double x, double baseline, const FittedText& text) {
        if (text.squeezed)
            m_pdf.SetTextHorizontalScaling(kSqueezedScaling);
        for (const QStringView line : text.lines) {
            m_pdf.DrawText(x, baseline, line, kFont, text.size, pdf::Left);
            baseline -= kRowPitch;
        }
        if (text.squeezed)
            m_pdf.SetTextHorizontalScaling(100);
    }

    /// A text that is too long for its column is squeezed, and what is still too long is cut at a word; a
    /// word that is too wide alone is drawn smaller, and cut only where it is too wide even at 6 points.
    void drawTextCell(int column, double baseline, QStringView text) {
        const double width = m_columns[column].width;
        const double x = textX(column);
        // Measured at the scaling in force.
        const double room = rightEdge(column) - kWholeTextEnd - x;
        if (fills(text, width, kLongPitch)) {
            m_pdf.SetTextHorizontalScaling(kSqueezedScaling);
            drawLines(x, baseline,
                      cutToRoom(cutAtWord(text, width, kSqueezedPitch), kTextSize, room, widthAt()));
            m_pdf.SetTextHorizontalScaling(100);
        } else if (const auto date = column == kShortDateColumn ? values::parseDate(text) : std::nullopt) {
            drawText(x, baseline, values::formatDate(*date, u"dd/mm/yy"), pdf::Left);
        } else {
            drawLines(x, baseline, cutToRoom(text, kTextSize, room, widthAt()));
        }
    }

    double textX(int column) const { return m_edges[column] + (column == kNarrowInsetColumn ? 2 : 4); }

    void drawText(double x, double y, QStringView text, pdf::Alignment alignment) {
        m_pdf.DrawText(x, y, text, kFont, kTextSize, alignment);
    }

    void drawRowRule(double y) {
        m_pdf.MoveTo(ruleX(0), y);
        m_pdf.LineTo(ruleX(kRuledColumns), y);
    }

    /// A rule before each column, and one after the last; a column that the report leaves out has none, as
    /// it would stand where the rule before the next one does.
    void drawColumnRules(double bottom, double top) {
        for (int column = 0; column <= kRuledColumns; ++column) {
            if (column > 0 && m_columns[column - 1].width <= 0)
                continue;
            m_pdf.MoveTo(ruleX(column), bottom);
            m_pdf.LineTo(ruleX(column), top);
        }
    }

    double rightEdge(int column) const { return m_edges[column] + m_columns[column].width / kTwipsPerPoint; }
    /// The rule before a column.
    double ruleX(int column) const { return m_edges[column] - 1; }

    const ReportSource& m_source;
    const ReportLayout& m_columns;
    /// The rows as the pages show them, which the rows are drawn from.
    PageRows m_rows;
    const PageForm& m_form;
    double m_left;
    /// The rows of a page, fewer than the form's where the top takes further lines.
    int m_lines = m_form.lines;
    /// The left edge of each column.
    std::array<double, kMaxColumns> m_edges{};
    pdf::PdfWriter m_pdf;
};

/// Whether `from` could be moved to `to`, which it never replaces; false when a file or folder has that name.
bool moveUnlessTaken(const QString& from, const QString& to) {
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return true;
    // A file system that cannot refuse to replace in a rename can still refuse to link over a name.
    if (errno == EINVAL || errno == ENOSYS) {
        if (::link(source.constData(), target.constData()) == 0) {
            ::unlink(source.constData());
            return true;
        }
    }
    if (errno == EEXIST)
        return false;
    throw values::Error(
        QStringLiteral("%1 could not be written: %2").arg(to, QString::fromLocal8Bit(strerror(errno))));
}

/// Moves a finished file to `path`, or, where that is taken, to the first free one of name_2, name_3 and so
/// on: a report never takes the place of another that was written in the same minute.
QString moveToFreeName(const QString& from, const QString& path) {
    const QFileInfo wanted(path);
    const QString stem = wanted.dir().filePath(wanted.completeBaseName());
    const QString extension = wanted.suffix().isEmpty() ? QString() : '.' + wanted.suffix();
    for (int n = 1; n <= kMostNamesTried; ++n) {
        const QString name = n == 1 ? path : QStringLiteral("%1_%2%3").arg(stem).arg(n).arg(extension);
        if (moveUnlessTaken(from, name))
            return name;
    }
    throw values::Error(
        QStringLiteral("%1 could not be written: %2 reports of that minute are there already.")
            .arg(path)
            .arg(kMostNamesTried));
}

} // namespace

QString writePdfReport(const QString& path, const ReportSource& source, const ReportLayout& columns,
                       const Letterhead& company) {
    if (widthOf(columns) > kWidestTable)
        throw values::Error(tooWideMessage() + "\r\nIf You Continue You Shall Get Page Size Column Data ");

    // The file gets its name only when it is whole, so that not even a crash leaves half a report under it.
    QFile unfinished(desktop::unfinishedPath(path));
    auto discard = qScopeGuard([&unfinished] { unfinished.remove(); });
    try {
        PdfReport(source, columns).write(unfinished.fileName(), company);
    } catch (const values::Error& error) {
        // The operator knows the report by the name that it is to have, not by its scratch name.
        throw values::Error(QString(error.message()).replace(unfinished.fileName(), path));
    }
    const QString made = moveToFreeName(unfinished.fileName(), path);
    discard.dismiss();
    return made;
}

} // namespace reportout
