#pragma once

#include <QString>

#include <array>

/// Sends a report to a PDF file, to the printer or to a workbook.
namespace reportout {

inline constexpr int kMaxColumns = 15;

struct Column {
    QString heading;
    /// In twips, on paper and on a screen of 800 x 600. A column of width 0 is left out.
    double width = 0;
    /// Holds amounts: right-aligned everywhere, and numbers in a workbook.
    bool numeric = false;
    /// Holds amounts in the detail rows: right-aligned in the grid and on the printer.
    bool summed = false;
    /// The width in the grid, where it is not `width`.
    double gridWidth = 0;
    /// Holds a text that is no use cut, such as an invoice number, a reference or a code: on paper it is
    /// drawn smaller where it is too wide, and goes on onto further lines of its row where it would have to
    /// be drawn at less than 6 points.
    bool whole = false;
    /// Holds a text that is no use cut and may go on at its blanks, such as a remark or a place of supply: on
    /// paper it goes on onto further lines of its row where it is too wide. Any other text is cut at a word.
    bool wraps = false;
};

/// A report's columns. Each report has its own, so that nothing of one can reach another's output.
using ReportLayout = std::array<Column, kMaxColumns>;

/// One more than the index of the last column that has a width.
int columnCount(const ReportLayout& columns);
/// The width of the first `count` columns together, in twips.
double widthOf(const ReportLayout& columns, int count = kMaxColumns);

/// What the three outputs read of a report.
class ReportSource {
public:
    virtual ~ReportSource() = default;

    virtual QString caption() const = 0;
    /// The two date boxes' texts, as they stand.
    virtual QString fromText() const = 0;
    virtual QString toText() const = 0;
    /// Row 0 holds the column headings, and counts.
    virtual int rowCount() const = 0;
    /// Empty for a column that the row does not have. The text stays valid as long as the source does, since
    /// the outputs hold a row's texts while they lay it out.
    virtual QStringView cellText(int row, int column) const = 0;
    /// Whether the row stands on the page of the row above it, as a group's total row does under the group's
    /// last row: the outputs carry that row over to the next page with it rather than begin a page with it.
    virtual bool keepsWithRowAbove(int /*row*/) const { return false; }
};

/// "From : <from> To : <to>".
QString periodLine(const QString& from, const QString& to);

/// The company whose name heads a report.
struct Letterhead {
    QString name;
    QString address;
};

} // namespace reportout
