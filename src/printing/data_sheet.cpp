/*
 * Collects cells in memory, row by row, and sends them to a spreadsheet at the end. The other put
 * functions all end in put, which converts the value and widens the row as needed; writeTo then
 * joins neighbouring rows into blocks.
 */
#include "printing/data_sheet.h"

namespace printing {
namespace {

using spreadsheet::Cell;
using spreadsheet::CellValue;

CellValue cellValue(const db::Value& value) {
    if (value.isNumber())
        return value.number();
    if (value.isDate())
        return spreadsheet::dateSerial(value.date(), value.time());
    const QString text = value.text();
    return text.isEmpty() ? CellValue() : text;
}

} // namespace

void DataSheet::put(Cell cell, const db::Value& value) {
    std::vector<CellValue>& row = m_rows[cell.row];
    // Cells count from 1 and the vector from 0, so column 5 needs five elements. The columns
    // skipped on the way are held as empty values.
    if (std::ssize(row) < cell.column)
        row.resize(cell.column);
    row[cell.column - 1] = cellValue(value);
}

void DataSheet::putLabelled(Cell label, const QString& text, const db::Value& value) {
    put(label, text);
    put({label.row + 1, label.column}, value);
}

void DataSheet::putNames(Cell first, const db::Recordset& records) {
    for (const QString& name : records.columnNames())
        put({first.row, first.column++}, name);
}

void DataSheet::putRecord(Cell first, const db::Row& record) {
    for (int column = 0; column < record.size(); ++column)
        put({first.row, first.column + column}, record[column]);
}

void DataSheet::putTable(Cell first, const db::Recordset& records) {
    if (!records.isEmpty())
        putNames(first, records);
    // Records start two rows below the names: names in row 6 put the first record in row 8.
    for (int record = 0; record < records.count(); ++record)
        putRecord({first.row + 2 + record, first.column}, records.at(record));
}

CellValue DataSheet::at(Cell cell) const {
    const auto row = m_rows.find(cell.row);
    return row != m_rows.end() && cell.column <= std::ssize(row->second) ? row->second[cell.column - 1]
                                                                         : CellValue();
}

void DataSheet::writeTo(spreadsheet::Sheet& sheet) const {
    for (auto row = m_rows.begin(); row != m_rows.end();) {
        const int top = row->first;
        spreadsheet::Block block;
        // A gap in the row numbers ends the block: rows 3, 4 and 6 go out as one block at 3 and
        // another at 6.
        for (; row != m_rows.end() && row->first == top + std::ssize(block); ++row)
            block.push_back(row->second);
        sheet.write({top, 1}, block);
    }
}

} // namespace printing
