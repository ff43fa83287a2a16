#pragma once

#include "platform/spreadsheet/cells.h"
#include "platform/spreadsheet/workbook.h"

#include <functional>
#include <memory>
#include <span>

namespace spreadsheet {

/// A workbook of one sheet, packed straight into its file in the Office Open XML format, whatever the file is
/// called, without the engine, and on a thread of its own while the caller makes the next rows. Each row is
/// packed as it comes, into a file beside the one it makes, which gets its name only when it is whole; there
/// is no scratch file anywhere else. So rows are written from the top down, and none twice; and the memory is
/// the same for a million rows as for ten: two batches of rows on their way, and what the sheet keeps for its
/// end, its looks and merged ranges. For exports too large for Calc to take in good time. Of a Style only the
/// number format, the alignment, shrinking and the edges are written.
///
/// Every failure is thrown as an Error that names the file: a cell that no sheet has at once, and what goes
/// wrong in writing (a folder missing or protected, a full disk, a row out of order) by a later call, at the
/// latest by save(). Nothing of the new file outlasts a failure, or a SheetFile that is given up before
/// save(); an earlier file at the path stays as it was.
class SheetFile {
public:
    /// Nothing is written at `path` before save(), which puts the whole file there at once.
    explicit SheetFile(const QString& path);
    ~SheetFile();
    SheetFile(const SheetFile&) = delete;
    SheetFile& operator=(const SheetFile&) = delete;

    /// In widths of a digit, as Sheet::setColumnWidth has them; 0 hides the column. `style` is the look of
    /// the column's cells, written or empty. For each column before the first row is written: once one is, a
    /// column's width or style is a failure.
    void setColumn(int column, double characters, const Style& style);
    /// Writes `cells` into row `row` from column 1 on, each in its column's style with `style` over it. An
    /// empty cell is left out, unless `style` gives it a look of its own.
    void writeRow(int row, std::span<const CellValue> cells, const Style& style = {});
    /// Joins the cells of `range` into one that shows its first cell; before or after its rows are written,
    /// up to save().
    void merge(Range range);
    void setPageSetup(const PageSetup& setup);

    /// Finishes the file and puts it in the place of any earlier one, calling `pause` every so often
    /// meanwhile. The sheet cannot be written any further.
    void save(const std::function<void()>& pause = {});

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace spreadsheet
