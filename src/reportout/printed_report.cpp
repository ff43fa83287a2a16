#include "reportout/printed_report.h"

#include "platform/values/date.h"
#include "platform/values/error.h"
#include "reportout/page_fit.h"

#include <cmath>
#include <optional>

namespace reportout {
namespace {

// Lengths are in twips, and y grows downwards.
constexpr double kWidestPrintedPortrait = 10800;
constexpr double kHeadingsTop = 1100;
constexpr double kRowsTop = 1400;
constexpr double kRowPitch = 250;
constexpr double kColumnRuleLength = 300;
/// The first page takes one more.
constexpr int kPortraitRows = 54;
constexpr int kLandscapeRows = 34;
/// A text of a character to every kLongPitch is printed small, and cut to one in every kSmallPitch.
constexpr double kLongPitch = 110;
constexpr double kSmallPitch = 80;
/// Amounts are printed at one pitch, so that their digits stand under each other.
constexpr double kAmountPitch = 100;
/// What a text that must read whole leaves free before the rule after it, which stands 20 twips left of the
/// next column's text.
constexpr double kWholeTextEnd = 40;

/// A cell is bold when it begins with a star, or the cell in the column named here does: so the amounts of
/// "**Closing Balance" are bold with their label.
constexpr std::array<int, kMaxColumns> kLabelColumn{0, 0, 1, 2, 4, 4, 4, 7, 8, 9, 10, 11, 12, 13, 14};
constexpr int kLastBoldAmountColumn = 6;

/// How far from each edge of the page the top's lines keep.
constexpr double kPageMargin = 100;
/// The pitch of a text's lines, in twips to a point of its size.
constexpr double kLinePitch = 24;

/// A line of a page's top, as it is fitted to the page.
struct TopLine {
    FittedText fitted{0, {}};
    bool bold = false;

    double pitch() const { return fitted.size * kLinePitch; }
    /// How much lower than its place the line's further lines put what follows it.
    double furtherLines() const {
        return fitted.lines.empty() ? 0 : pitch() * static_cast<double>(fitted.lines.size() - 1);
    }
};

/// Where a print has got to.
struct PrintState {
    QString gPrnHeadComp;
    QString gPrnHeadTitle;
    QString gPrnHeadPeriod;
    double gRptPageWidth = 0;
    /// The left edge of the first column's text, and of the rules.
    double gRptLeft = 0;
    double gRptRuleLeft = 0;
    /// The top of the row being printed.
    double gRptY = 0;
    int gRptPageNo = 1;
};

class PrintedReport : private PrintState {
public:
    PrintedReport(desktop::Printer& printer, const ReportSource& source, const ReportLayout& columns)
        : m_printer(printer), m_source(source), m_columns(columns), m_rows(source, columns),
          m_width(widthOf(columns)) {}

    void print(const Letterhead& company) {
        gPrnHeadComp = company.name;
        gPrnHeadTitle = m_source.caption();
        gPrnHeadPeriod = periodLine(m_source.fromText(), m_source.toText());

        const bool landscape = m_width > kWidestPrintedPortrait;
        m_printer.beginDocument(gPrnHeadTitle, landscape);
        gRptPageWidth = m_printer.pageWidth();
        gRptLeft = (gRptPageWidth - m_width) / 2;
        gRptRuleLeft = gRptLeft - 20;

        fitTop();
        PrintReportHeader();
        // The first page takes one more row than the others.
        const int limit = (landscape ? kLandscapeRows : kPortraitRows) -
                          static_cast<int>(std::ceil(m_lowered / kRowPitch - 0.001));
        layOutPages(
            m_rows, limit + 1, limit, [this](int row) { return fitRow(row); },
            [this](int row, const FittedRow& cells) {
                printRow(row, cells);
                gRptY += kRowPitch * cells.lines;
            },
            [this] { breakPage(); });
        m_printer.endDocument();
    }

private:
    void breakPage() {
        m_printer.newPage();
        ++gRptPageNo;
        PrintReportHeader();
    }

    /// Fits the top's three lines to the page once for every page, and works out how much lower than its
    /// place their further lines put what follows them.
    void fitTop() {
        const auto fit = [this](const QString& text, const desktop::PrinterFont& font) {
            const auto widthAt = [&](QStringView part, double size) {
                return m_printer.textWidth({font.face, size, font.bold}, part);
            };
            return TopLine{
                fitWhole(QStringView(text).trimmed(), font.points, gRptPageWidth - 2 * kPageMargin, widthAt),
                font.bold};
        };
        m_company = fit(gPrnHeadComp, fontOf(12, true));
        m_title = fit(gPrnHeadTitle, fontOf(9, true));
        m_period = fit(gPrnHeadPeriod, fontOf(9, false));
        m_lowered = 0;
        for (const TopLine* line : {&m_company, &m_title, &m_period})
            m_lowered += line->furtherLines();
    }

    void PrintReportHeader() {
        double y = 100;
        printTopLine(m_company, y);
        y = 450 + m_company.furtherLines();
        drawRowRule(y);
        printTopLine(m_title, y);
        y = 750 + m_company.furtherLines() + m_title.furtherLines();
        setFont(9, false);
        m_printer.printText(gRptPageWidth - 2500, y, QStringLiteral("Page No.: %1").arg(gRptPageNo));
        printTopLine(m_period, y);

        // The headings end at the first column that is left out, unless that is column 0.
        const double headingsTop = kHeadingsTop + m_lowered;
        for (int column = 0; column < kMaxColumns && (column == 0 || m_columns[column].width > 0); ++column)
            printHeading(column, headingsTop);
        drawRowRule(headingsTop);
        drawColumnRules(headingsTop);
        drawRowRule(kRowsTop + m_lowered);
        gRptY = kRowsTop + m_lowered;
    }

    /// A line of the top, centred on the page, each further line `y` lower.
    void printTopLine(const TopLine& line, double& y) {
        setFont(line.fitted.size, line.bold);
        for (size_t at = 0; at < line.fitted.lines.size(); ++at) {
            if (at > 0)
                y += line.pitch();
            const QStringView text = line.fitted.lines[at];
            const double width = m_printer.textWidth(fontOf(line.fitted.size, line.bold), text);
            m_printer.printText((gRptPageWidth - width) / 2, y, text);
        }
    }

    /// A heading stands within its column: where it was placed by its length, unless that takes it past
    /// either edge, and smaller where it is too wide, down to 6 points, or else on further lines.
    void printHeading(int column, double top) {
        const double width = m_columns[column].width;
        if (width <= 0)
            return;
        const QStringView heading = m_source.cellText(0, column);
        const double inset = m_columns[column].numeric
                                 ? std::max(0.0, width - 120.0 * static_cast<double>(heading.size() + 1))
                                 : 0;
        const double room = width - inset - kWholeTextEnd;
        const FittedText fitted = fitWhole(heading, 9, room, [this](QStringView part, double size) {
            return m_printer.textWidth(fontOf(size, false), part);
        });
        setFont(fitted.size, false);
        for (const QStringView line : fitted.lines) {
            m_printer.printText(leftEdge(column) + inset, top, line);
            top += fitted.size * kLinePitch;
        }
    }

    FittedRow fitRow(int row) const {
        return reportout::fitRow(m_rows, m_columns, row, [&](int column, QStringView text, bool wraps) {
            const bool bold = isBold(row, column);
            const auto widthAt = [&](QStringView part, double size) {
                return m_printer.textWidth(fontOf(size, bold), part);
            };
            const double width = m_columns[column].width;
            const double size = fills(text, width, kLongPitch) ? 8 : 10;
            return wraps ? wrapWhole(text, size, width - kWholeTextEnd, widthAt)
                         : fitWhole(text, size, width - kWholeTextEnd, widthAt);
        });
    }

    void printRow(int row, const FittedRow& cells) {
        for (int column = 0; column < kMaxColumns; ++column) {
            if (m_columns[column].width <= 0)
                continue;
            const bool bold = isBold(row, column);
            if (m_columns[column].numeric || m_columns[column].summed)
                printAmount(column, m_rows.cellText(row, column), bold && column <= kLastBoldAmountColumn);
            else if (const std::optional<FittedText>& whole = cells.whole[column])
                printLines(column, *whole, bold);
            else
                printPlain(column, m_rows.cellText(row, column), bold);
        }
        const double height = kRowPitch * cells.lines;
        drawRowRule(gRptY + height);
        drawColumnRules(gRptY, height - kRowPitch + kColumnRuleLength);
    }

    bool isBold(int row, int column) const {
        return isStarred(row, column) || isStarred(row, kLabelColumn[column]);
    }

    void printAmount(int column, QStringView text, bool bold) {
        const double width = m_columns[column].width;
        const double end = leftEdge(column) + width - kAmountPitch;
        if (static_cast<double>(text.size() + 1) * kAmountPitch > width) {
            // Too long to be stepped within the column: drawn whole, and just small enough to fit.
            const double size =
                fittedSize(10, m_printer.textWidth(fontOf(10, bold), text), width - kAmountPitch);
            setFont(size, bold);
            m_printer.printText(end - m_printer.textWidth(fontOf(size, bold), text), gRptY, text);
            return;
        }
        setFont(10, bold);
        double x = end - kAmountPitch;
        for (qsizetype at = text.size() - 1; at >= 0; --at, x -= kAmountPitch)
            m_printer.printText(x, gRptY, text.sliced(at, 1));
    }

    void printLines(int column, const FittedText& text, bool bold) {
        setFont(text.size, bold);
        double y = gRptY;
        for (const QStringView line : text.lines) {
            m_printer.printText(leftEdge(column), y, line);
            y += kRowPitch;
        }
    }

    /// A date is printed short; a text that is too long for its column is printed small, and what is still
    /// too long is cut at a word; a word that is too wide alone is printed smaller, and cut only where it is
    /// too wide even at 6 points.
    void printPlain(int column, QStringView text, bool bold) {
        const double width = m_columns[column].width;
        const std::optional<QDate> date = values::parseDate(text);
        const bool small = !date && fills(text, width, kLongPitch);
        if (date) {
            setFont(10, bold);
            m_printer.printText(leftEdge(column), gRptY, values::formatDate(*date, u"dd/mm/yy"));
            return;
        }
        const FittedText shown = cutToRoom(
            small ? cutAtWord(text, width, kSmallPitch) : text, small ? 8 : 10, width - kWholeTextEnd,
            [&](QStringView part, double size) { return m_printer.textWidth(fontOf(size, bold), part); });
        setFont(shown.size, bold);
        m_printer.printText(leftEdge(column), gRptY, shown.lines.front());
    }

    void drawRowRule(double y) { m_printer.drawLine(gRptRuleLeft, y, gRptRuleLeft + m_width, y); }

    /// A rule before each column; those of the unused columns close the table on the right.
    void drawColumnRules(double top, double length = kColumnRuleLength) {
        for (int column = 0; column < kMaxColumns; ++column) {
            const double x = gRptRuleLeft + widthOf(m_columns, column);
            m_printer.drawLine(x, top, x, top + length);
        }
    }

    static desktop::PrinterFont fontOf(double points, bool bold) {
        return {QStringLiteral("Calibri"), points, bold};
    }
    void setFont(double points, bool bold) { m_printer.setFont(fontOf(points, bold)); }
    bool isStarred(int row, int column) const { return m_rows.cellText(row, column).startsWith('*'); }
    double leftEdge(int column) const { return gRptLeft + widthOf(m_columns, column); }

    desktop::Printer& m_printer;
    const ReportSource& m_source;
    const ReportLayout& m_columns;
    /// The rows as the pages show them, which the rows are printed from.
    PageRows m_rows;
    double m_width;
    TopLine m_company;
    TopLine m_title;
    TopLine m_period;
    double m_lowered = 0;
};

} // namespace

void requirePrintable(const ReportLayout& columns) {
    if (widthOf(columns) > kWidestTable)
        throw values::Error(tooWideMessage());
}

void printReport(desktop::Printer& printer, const ReportSource& source, const ReportLayout& columns,
                 const Letterhead& company) {
    requirePrintable(columns);
    PrintedReport(printer, source, columns).print(company);
}

} // namespace reportout
