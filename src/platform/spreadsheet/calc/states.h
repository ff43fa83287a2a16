/*
 * Keeps what workbook and sheet handles work on. A sheet's state carries its own copy of the
 * workbook's references, so both share one engine and document.
 */
#pragma once

#include "engine.h"

#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>

namespace spreadsheet {

struct Workbook::State {
    std::shared_ptr<Engine> engine;
    Reference<css::sheet::XSpreadsheetDocument> document;

    /// Writes a copy through one of LibreOffice's export filters.
    void store(const QString& path, const char* filter) const;
};

struct Sheet::State : Workbook::State {
    Reference<css::sheet::XSpreadsheet> sheet;

    // UNO counts from 0, column first: rows 2 to 4 of column 3 become (2, 1, 2, 3).
    Reference<css::table::XCellRange> cells(Range range) const {
        return sheet->getCellRangeByPosition(range.first.column - 1, range.first.row - 1,
                                             range.last.column - 1, range.last.row - 1);
    }
};

} // namespace spreadsheet
