#pragma once

#include "reportout/report_table.h"

#include <memory>

namespace forms {
class Grid;
}

namespace reportout {

/// Shows a finished table in a grid, in the place of whatever it showed: row 0 as its header, the columns
/// as wide as the layout says at the screen's scale, amounts right-aligned, rows in the colours of their
/// kinds. The grid keeps the table alive; its font and its own background are the window's to set.
/// The grid's row 0 is the table's row 1.
void showReport(forms::Grid& grid, const std::shared_ptr<const ReportTable>& table);

} // namespace reportout
