/*
 * Hands a finished table to a grid as column descriptions and two callbacks, one for a cell's text
 * and one for its style. Both callbacks share ownership of the table and add 1 to the grid's row,
 * since the table's row 0 holds the headings, which the grid takes from the columns instead.
 */
#include "reportout/report_grid.h"

#include "app/state.h"
#include "platform/forms/grid.h"
#include "platform/values/number.h"

namespace reportout {
namespace {

std::optional<QRgb> backgroundOf(RowKind kind) {
    switch (kind) {
    case RowKind::Heading:
    case RowKind::Total: return app::gGridColour2;
    case RowKind::Banded:
    case RowKind::Subtotal: return app::gGridColour1;
    case RowKind::Detail: return app::gGridColour6;
    case RowKind::Entry:
    case RowKind::Note: break;
    }
    return std::nullopt;
}

forms::CellStyle styleOf(const ReportTable& table, int row, int column) {
    forms::CellStyle style{.background = backgroundOf(table.rowKind(row)),
                           .smallPrint = table.isSmallPrint(row, column)};
    // The kind and the column are tested first, so a text is read as a number only in the summed
    // columns of detail rows.
    if (table.rowKind(row) == RowKind::Detail && table.columns().at(column).summed &&
        values::leadingNumber(table.cellText(row, column)) < 0)
        style.foreground = app::gGridColour4;
    return style;
}

} // namespace

void showReport(forms::Grid& grid, const std::shared_ptr<const ReportTable>& table) {
    std::vector<forms::GridColumn> columns;
    // A column of width 0 that stands before the last one with a width stays in, so that grid and
    // table number their columns alike.
    for (const Column& column : std::span(table->columns()).first(table->columnCount())) {
        columns.push_back({column.heading, column.gridWidth > 0 ? column.gridWidth : column.width,
                           column.numeric || column.summed ? Qt::AlignRight : Qt::AlignLeft});
    }
    grid.clearRows();
    grid.setColumns(std::move(columns));
    grid.setHeadingColour(app::gGridColour2);
    grid.setStyler([table](int row, int column) { return styleOf(*table, row + 1, column); });
    grid.setRows(table->rowCount() - 1,
                 [table](int row, int column) { return table->cellText(row + 1, column).toString(); });
}

} // namespace reportout
