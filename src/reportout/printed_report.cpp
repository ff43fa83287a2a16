#include "reportout/printed_report.h"

#include "platform/values/date.h"
#include "platform/values/error.h"
#include "reportout/page_fit.h"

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
    int gRptLineCount = 0;
};

class PrintedReport : private PrintState {
public:
    PrintedReport(desktop::Printer& printer, const ReportSource& source, const ReportLayout& columns)
        : m_printer(printer), m_source(source), m_columns(columns), m_width(widthOf(columns)) {}

    void print(const Letterhead& company) {
        gPrnHeadComp = company.name;
        gPrnHeadTitle = m_source.caption();
        gPrnHeadPeriod = periodLine(m_source.fromText(), m_source.toText());

        const bool landscape = m_width > kWidestPrintedPortrait;
        m_printer.beginDocument(gPrnHeadTitle, landscape);
        gRptPageWidth = m_printer.pageWidth();
        gRptLeft = (gRptPageWidth - m_width) / 2;
        gRptRuleLeft = gRptLeft - 20;

        PrintReportHeader();
        const int rows = m_source.rowCount();
        const int limit = landscape ? kLandscapeRows : kPortraitRows;
        for (int row = 1, onPage = 0; row < rows; ++row) {
            const FittedRow cells = fitRow(row);
            // A row that goes on onto further lines is kept on one page.
            if (onPage > 0 && gRptLineCount + cells.lines > limit + 1) {
                breakPage();
                onPage = 0;
            }
            printRow(row, cells);
            gRptY += kRowPitch * cells.lines;
            gRptLineCount += cells.lines;
            onPage += cells.lines;
            if (gRptLineCount > limit) {
                breakPage();
                onPage = 0;
            }
        }
        m_printer.endDocument();
    }

private:
    void breakPage() {
        m_printer.newPage();
        ++gRptPageNo;
        gRptLineCount = 1;
        PrintReportHeader();
    }

    void PrintReportHeader() {
        setFont(12, true);
        m_printer.printText(centredX(gPrnHeadComp, 160), 100, QStringView(gPrnHeadComp).trimmed());
        drawRowRule(450);
        setFont(9, true);
        m_printer.printText(centredX(gPrnHeadTitle, 100), 450, gPrnHeadTitle);
        setFont(9, false);
        m_printer.printText(gRptPageWidth - 2500, 750, QStringLiteral("Page No.: %1").arg(gRptPageNo));
        m_printer.printText(centredX(gPrnHeadPeriod, 100), 750, gPrnHeadPeriod);

        // The headings end at the first column that is left out, unless that is column 0.
        for (int column = 0; column < kMaxColumns && (column == 0 || m_columns[column].width > 0); ++column)
            printHeading(column);
        drawRowRule(kHeadingsTop);
        drawColumnRules(kHeadingsTop);
        drawRowRule(kRowsTop);
        gRptY = kRowsTop;
    }

    void printHeading(int column) {
        const double width = m_columns[column].width;
        const QStringView heading = m_source.cellText(0, column);
        const double inset = m_columns[column].numeric ? width - 120.0 * (heading.size() + 1) : 0;
        m_printer.printText(leftEdge(column) + inset, kHeadingsTop, cutToFit(heading, width, 100));
    }

    FittedRow fitRow(int row) const {
        return reportout::fitRow(m_source, m_columns, row, [&](int column, QStringView text, bool wraps) {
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
                printAmount(column, m_source.cellText(row, column), bold && column <= kLastBoldAmountColumn);
            else if (const std::optional<FittedText>& whole = cells.whole[column])
                printLines(column, *whole, bold);
            else
                printPlain(column, m_source.cellText(row, column), bold);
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
    /// too long is cut at a word.
    void printPlain(int column, QStringView text, bool bold) {
        const double width = m_columns[column].width;
        const std::optional<QDate> date = values::parseDate(text);
        const bool small = !date && fills(text, width, kLongPitch);
        setFont(small ? 8 : 10, bold);
        if (date)
            m_printer.printText(leftEdge(column), gRptY, values::formatDate(*date, u"dd/mm/yy"));
        else
            m_printer.printText(leftEdge(column), gRptY, small ? cutAtWord(text, width, kSmallPitch) : text);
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
    bool isStarred(int row, int column) const { return m_source.cellText(row, column).startsWith('*'); }
    double leftEdge(int column) const { return gRptLeft + widthOf(m_columns, column); }
    double centredX(const QString& text, double pitch) const {
        return (gRptPageWidth - pitch * static_cast<double>(text.size())) / 2;
    }

    desktop::Printer& m_printer;
    const ReportSource& m_source;
    const ReportLayout& m_columns;
    double m_width;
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
