#pragma once

#include "platform/spreadsheet/cells.h"
#include "platform/spreadsheet/workbook.h"

#include <functional>
#include <memory>
#include <span>

namespace spreadsheet {

/// A workbook of one sheet, written straight into its file in the Office Open XML format, whatever the file
/// is called, without the engine, and on a thread of its own while the caller makes the next rows. It takes
/// the same little memory for a million rows as for ten, since each row goes out to a scratch file as soon as
/// a later one is begun: so rows are written from the top down, and none twice. For exports too large for
/// Calc to take in good time. Of a Style only the number format, the alignment, shrinking and the edges are
/// written. Every failure is thrown as an Error that names the file.
class SheetFile {
public:
    /// Nothing is written at `path` before save().
    explicit SheetFile(const QString& path);
    ~SheetFile();
    SheetFile(const SheetFile&) = delete;
    SheetFile& operator=(const SheetFile&) = delete;

    /// In widths of a digit, as Sheet::setColumnWidth has them; 0 hides the column. `style` is the look of
    /// the column's cells, written or empty. For each column before the first row is written.
    void setColumn(int column, double characters, const Style& style);
    /// Writes `cells` into row `row` from column 1 on, each in its column's style with `style` over it. An
    /// empty cell is left out, unless `style` gives it a look of its own.
    void writeRow(int row, std::span<const CellValue> cells, const Style& style = {});
    /// Joins the cells of `range` into one that shows its first cell; before or after its rows are written.
    void merge(Range range);
    void setPageSetup(const PageSetup& setup);

    /// Writes the file, in the place of any earlier one, calling `pause` every so often meanwhile. The sheet
    /// cannot be written any further.
    void save(const std::function<void()>& pause = {});

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace spreadsheet
