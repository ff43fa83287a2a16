/*
 * Fills the rate history grid from a recordset, with headings and alignment taken from the data.
 */
#include "app/voucher_grids.h"

namespace app {

void showRateHistory(forms::Grid& grid, db::Recordset rates) {
    constexpr double kColumnWidth = 1500;
    constexpr QRgb kBackground = 0xE5FFFF;

    grid.clearRows();
    if (rates.isEmpty())
        return grid.hide();

    std::vector<forms::GridColumn> columns;
    // Row 0 alone decides each column's alignment, so the empty case must have returned before.
    for (const QString& name : rates.columnNames())
        columns.push_back(
            {name, kColumnWidth, rates.at(0)[name].isNumber() ? Qt::AlignRight : Qt::AlignCenter});
    // Taken before `rates` is moved into the handler below.
    const int count = rates.count();
    grid.setColours(kBackground);
    grid.setColumns(std::move(columns), forms::Grid::Widths::Fitted);
    grid.setRows(count,
                 [rates = std::move(rates)](int row, int column) { return rates.at(row)[column].text(); });
    grid.show();
    grid.raise();
}

} // namespace app
