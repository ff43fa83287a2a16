#pragma once

#include "fields.h"
#include "printing/print_layout.h"

/// A print template as a description, and the making of its workbook. Lengths are in points.
namespace templates {

using spreadsheet::Align;
using spreadsheet::Line;
using spreadsheet::Style;

inline constexpr double kPageWidth = 530;

/// `base` with everything that `changes` sets.
Style operator|(Style base, const Style& changes);

/// A place in a band: from a row (counted from 1) down, between two distances from the left margin. The
/// sheet gets a column edge at every such distance, so those of the item table are best used again.
struct Area {
    int row;
    double left = 0;
    double right = kPageWidth;
    int rows = 1;
};

/// Rows that belong together, such as a page's header.
struct Band {
    struct Box {
        Area area;
        /// Without content the area's cells are styled, and not merged.
        std::optional<Formula> content;
        Style style;
    };

    std::vector<double> rowHeights;
    std::vector<Box> boxes;

    void put(Area area, const Formula& content, const Style& style = {}) {
        boxes.push_back({area, content, style});
    }
    void paint(Area area, const Style& style) { boxes.push_back({area, std::nullopt, style}); }
    void frame(Area area, Line line) {
        paint(area, {.top = line, .bottom = line, .left = line, .right = line});
    }

    int rows() const { return static_cast<int>(rowHeights.size()); }
    double height() const;
};

/// The number of the page that a formula is on.
Formula pageNumber();
/// In the band between two pages: the sum so far of the item table's last column.
Formula runningTotal();

struct Template {
    QString layoutSheet;
    Fields fields;
    /// The counts by which the program hides the pages that stay empty; none for a template of one band.
    std::optional<printing::PrintLayout> layout;
    /// Of every cell, unless its box says otherwise.
    Style baseStyle;

    /// Has exactly the layout's header rows.
    Band header;
    /// One item line, and what is painted over all of a page's. Without a row height, the lines share what
    /// the header and the totals leave of the page.
    Band line;
    Band allLines;
    std::optional<quint32> stripe;
    /// Below the lines of every page but the last; empty rows fill it up to the layout's footer rows.
    Band carry;
    /// Below the lines of the last page.
    Band totals;
    /// The boxes that the print makes higher for the longest texts that they may hold, and by how many
    /// points.
    std::vector<std::pair<Area, double>> growth;
};

/// The height of the rows of an item line: its own, or what the header and the totals leave of a page.
double lineHeight(const Template& description);

/// Throws values::Error for a description that does not fit its layout or the page.
void writeWorkbook(const Template& description, const QString& path);

} // namespace templates
