/*
 * Turns a template's description into a workbook of three sheets: the printed layout, the fields
 * and the data. `writeWorkbook` fills the fields first, then hands the layout sheet to
 * `LayoutWriter`, which makes a column for the gap between any two neighbouring box edges and adds
 * the bands one below another. Cell entries gather in `m_cells` and reach the sheet in one go at
 * the end, while heights, styles and merges are set as each band is added. Saving comes last, so a
 * description that fails a check throws before anything is saved.
 */
#include "template.h"

#include <numeric>
#include <set>

namespace templates {
namespace {

using spreadsheet::Range;
using spreadsheet::Sheet;

constexpr spreadsheet::PageSetup kPage{
    .leftMargin = 30, .rightMargin = 30, .topMargin = 27, .bottomMargin = 22, .centredHorizontally = true};
/// A print removes all page breaks, so the pages must break by themselves: a page block is a little lower
/// than the room between the margins, and the next block's first row too high for what is left.
constexpr double kRoom = 841.9 - kPage.topMargin - kPage.bottomMargin;
// The room is 841.9 - 27 - 22 = 792.9 points, so a block is 786.9 high. About 6 points are then
// left on the page, while `writePages` insists on a first row of more than 12.
constexpr double kSlack = 6;
constexpr double kBlockHeight = kRoom - kSlack;

void require(bool holds, const char* otherwise) {
    if (!holds)
        throw values::Error(otherwise);
}

/// Lays bands down the layout sheet, one below the other.
class LayoutWriter {
public:
    // Columns are numbered by the edges, so the edges of all bands must be known before anything
    // is written. An edge that several boxes share counts once.
    LayoutWriter(const Sheet& sheet, const Template& description) : m_sheet(sheet), m_template(description) {
        for (const Band* band : {&description.header, &description.line, &description.allLines,
                                 &description.carry, &description.totals}) {
            for (const Band::Box& box : band->boxes)
                m_edges.insert({box.area.left, box.area.right});
        }
    }

    void write() {
        for (auto edge = m_edges.begin(); std::next(edge) != m_edges.end(); ++edge)
            m_sheet.setColumnPoints(columnAt(*edge), *std::next(edge) - *edge);
        if (m_template.layout)
            writePages(*m_template.layout);
        else
            append(m_template.header);
        m_sheet.writeFormulas({1, 1}, m_cells);
        m_sheet.setPageSetup(kPage);
        m_sheet.setPrintArea({{1, 1}, {rowsWritten(), columns()}});
    }

private:
    void writePages(const printing::PrintLayout& layout) {
        const double headerHeight = m_template.header.height();
        Band line = m_template.line;
        if (line.rowHeights.empty())
            line.rowHeights = {lineHeight(m_template)};
        // Lines without a height of their own make this equal to the height of the totals, so the
        // check below allows a point for rounding.
        const double footerHeight = kBlockHeight - headerHeight - line.height() * layout.invLines;

        Band carry = m_template.carry;
        const int emptyRows = static_cast<int>(layout.ftLines) - carry.rows();
        // This also keeps `emptyRows` above zero before the rest of the footer is divided by it.
        require(m_template.header.rows() == layout.hdLines && line.rows() == layout.itmLines && emptyRows > 0,
                "The design's rows are not those of its print layout.");
        require(m_template.header.rowHeights.front() > 2 * kSlack,
                "The first row is too low to begin a page.");
        require(m_template.totals.height() < footerHeight + 1, "The totals do not fit on the page.");
        // A carry of one row of 20 points in a footer of 140 with 6 empty rows makes each of these
        // (140 - 20) / 6 = 20 points high.
        carry.rowHeights.insert(carry.rowHeights.end(), emptyRows,
                                (footerHeight - carry.height()) / emptyRows);

        for (m_page = 1; m_page <= layout.blPgs; ++m_page) {
            append(m_template.header);
            writeLines(line, layout.invLines);
            // The carry comes after `writeLines`, so its running total takes in the lines of its
            // own page.
            append(m_page < layout.blPgs ? carry : m_template.totals);
        }
    }

    void writeLines(const Band& line, int count) {
        const int top = rowsWritten() + 1;
        for (int i = 0; i < count; ++i) {
            // Counts on over the pages, whereas `i`, and with it the stripes, begins anew on each.
            ++m_line;
            append(line);
            if (m_template.stripe && i % 2 == 1)
                m_sheet.setStyle(rangeOf({1}, rowsWritten()), {.background = m_template.stripe});
        }
        for (const Band::Box& box : m_template.allLines.boxes)
            m_sheet.setStyle(rangeOf({1, box.area.left, box.area.right, count}, top), box.style);
        // One range for each page, such as H12:H31. The second carry then holds
        // SUM(H12:H31;H60:H79), which skips the footer and the header in between.
        m_lastColumns << QString("%1%2:%1%3")
                             .arg(spreadsheet::columnLetters(lastLineColumn()))
                             .arg(top)
                             .arg(rowsWritten());
    }

    void append(const Band& band) {
        const int top = rowsWritten() + 1;
        for (const double height : band.rowHeights) {
            m_cells.emplace_back(columns());
            m_sheet.setRowPoints(rowsWritten(), rowsWritten(), height);
        }
        // Goes first, because the styles of the boxes are laid over it.
        m_sheet.setStyle({{top, 1}, {rowsWritten(), columns()}}, m_template.baseStyle);

        for (const auto& [area, content, style] : band.boxes) {
            require(area.row + area.rows - 1 <= band.rows(), "A box reaches below its band.");
            const Range range = rangeOf(area, top);
            m_sheet.setStyle(range, style);
            if (!content)
                continue;
            if (area.rows > 1 || range.last.column > range.first.column)
                m_sheet.merge(range);
            // Only the area's first cell gets the entry. The marks for the page and the running
            // total are replaced in its finished text, so they may stand anywhere within a longer
            // formula.
            m_cells[range.first.row - 1][range.first.column - 1] =
                entryForLine(*content, m_line)
                    .replace(pageNumber().code(), QString::number(m_page))
                    .replace(runningTotal().code(), "SUM(" + m_lastColumns.join(';') + ')');
        }
    }

    int rowsWritten() const { return static_cast<int>(m_cells.size()); }
    int columns() const { return static_cast<int>(m_edges.size()) - 1; }
    /// The column that begins at `edge`.
    int columnAt(double edge) const {
        // Finds the edge by its exact value, so only distances that the constructor gathered may
        // be asked for. With edges at 0, 40 and 530, 40 gives column 2 and 530 gives 3; hence the
        // minus one for the last column in `rangeOf`.
        return static_cast<int>(std::distance(m_edges.begin(), m_edges.find(edge))) + 1;
    }
    int lastLineColumn() const { return columnAt(m_template.line.boxes.back().area.left); }

    Range rangeOf(Area area, int bandTop) const {
        const int top = bandTop + area.row - 1;
        return {{top, columnAt(area.left)}, {top + area.rows - 1, columnAt(area.right) - 1}};
    }

    Sheet m_sheet;
    // Only a reference, so the description must outlive the writer.
    const Template& m_template;
    std::set<double> m_edges{0, kPageWidth};
    spreadsheet::Block m_cells;
    QStringList m_lastColumns;
    int m_page = 1;
    int m_line = 0;
};

} // namespace

Style operator|(Style base, const Style& changes) {
    const auto take = [&](auto... members) {
        ((changes.*members ? void(base.*members = changes.*members) : void()), ...);
    };
    // A new member of `Style` has to join this list, or a change to it would be lost without
    // notice.
    take(&Style::numberFormat, &Style::align, &Style::verticalAlign, &Style::shrinkToFit, &Style::wrap,
         &Style::font, &Style::fontSize, &Style::bold, &Style::italic, &Style::colour, &Style::background,
         &Style::indent, &Style::top, &Style::bottom, &Style::left, &Style::right);
    return base;
}

// A header of 200 points, totals of 186.9 and 20 lines give (786.9 - 200 - 186.9) / 20 = 20 points
// a line. A template whose lines have no height needs a layout, as `value()` throws without one.
double lineHeight(const Template& description) {
    const Band& line = description.line;
    if (!line.rowHeights.empty())
        return line.height();
    return (kBlockHeight - description.header.height() - description.totals.height()) /
           description.layout.value().invLines;
}

double Band::height() const {
    return std::accumulate(rowHeights.begin(), rowHeights.end(), 0.0);
}

// Only a mark in the formula's text, which `append` replaces as it writes a band.
Formula pageNumber() {
    return Formula::of("{page}");
}

// A mark too, replaced with a SUM over the ranges that `writeLines` has noted so far; it needs a
// page's lines above it.
Formula runningTotal() {
    return Formula::of("{total}");
}

void writeWorkbook(const Template& description, const QString& path) {
    spreadsheet::Application calc;
    spreadsheet::Workbook book = calc.add();
    book.nameSheets({description.layoutSheet, Fields::kSheet, description.fields.dataSheet()});
    Sheet fields = book.sheet(Fields::kSheet);
    description.fields.writeTo(fields, description.layout ? description.layout->capacity().value_or(0) : 0);
    // Rows of a fixed height need not be measured as they are filled.
    book.sheet(description.fields.dataSheet()).setRowPoints(1, spreadsheet::kExcel97Rows, 13);
    LayoutWriter(book.sheet(description.layoutSheet), description).write();
    book.saveAs(path, spreadsheet::FileFormat::Excel97);
}

} // namespace templates
