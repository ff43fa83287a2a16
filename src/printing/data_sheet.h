#pragma once

#include "platform/db/recordset.h"
#include "platform/spreadsheet/workbook.h"

#include <map>

namespace printing {

/// What a print puts into a template's data sheet, gathered first so that it can be sent in a few blocks. A
/// later value takes the place of an earlier one in the same cell.
class DataSheet {
public:
    /// Null and the empty text empty the cell; a date becomes the sheet's number for it.
    void put(spreadsheet::Cell cell, const db::Value& value);
    /// A label, and the value in the cell below it.
    void putLabelled(spreadsheet::Cell label, const QString& text, const db::Value& value);
    /// Each of these fills a row from `first` to the right.
    void putNames(spreadsheet::Cell first, const db::Recordset& records);
    void putRecord(spreadsheet::Cell first, const db::Row& record);
    /// The column names, an empty row and the records; nothing at all when there is no record.
    void putTable(spreadsheet::Cell first, const db::Recordset& records);

    spreadsheet::CellValue at(spreadsheet::Cell cell) const;
    void writeTo(spreadsheet::Sheet& sheet) const;

private:
    std::map<int, std::vector<spreadsheet::CellValue>> m_rows;
};

} // namespace printing
