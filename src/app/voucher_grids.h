#pragma once

#include "app/line_cursor.h"
#include "platform/db/recordset.h"
#include "platform/forms/grid.h"

#include <span>

/// The two grids of a voucher window: its lines, and the earlier rates of an item.
namespace app {

/// A column of the lines grid. One without `text` shows the line's serial number.
template <class Line>
struct LineColumn {
    forms::GridColumn column;
    db::Value (*text)(const Line&) = nullptr;
};

/// Shows the lines as they are now, and marks the one under the cursor. `columns` must outlive the grid.
template <class Line>
void showLines(forms::Grid& grid, const LineCursor<Line>& cursor,
               std::span<const LineColumn<std::type_identity_t<Line>>> columns) {
    std::vector<forms::GridColumn> headings;
    for (const LineColumn<Line>& column : columns) {
        headings.push_back(column.column);
        // A figure that is cut reads as another.
        headings.back().uncut |= column.column.alignment == Qt::AlignRight;
    }
    grid.clearRows();
    grid.setColumns(std::move(headings), forms::Grid::Widths::Fitted);
    grid.setRows(cursor.count(), [lines = cursor.lines(), columns](int row, int column) {
        return columns[column].text ? columns[column].text(lines[row]).text() : QString::number(row + 1);
    });
    grid.show();
    grid.setCurrentRow(cursor.position());
    if (!cursor.current())
        grid.scrollToBottom();
}

/// Shows `rates` under their column names, in front of the lines; the grid is hidden when there are none.
void showRateHistory(forms::Grid& grid, db::Recordset rates);

} // namespace app
