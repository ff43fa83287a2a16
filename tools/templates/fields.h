#pragma once

#include "formula.h"
#include "platform/db/connection.h"
#include "platform/spreadsheet/workbook.h"
#include "printing/template_print.h"

namespace templates {

/// A template's sheet FIELDS, which lies between the data sheet and the layout sheet. It gives each value a
/// name and tidies it once, so that the layout's cells stay simple enough for a user to move about.
class Fields {
public:
    static constexpr auto kSheet = printing::kFieldsSheet;

    explicit Fields(QString dataSheet) : m_dataSheet(std::move(dataSheet)) {}
    const QString& dataSheet() const { return m_dataSheet; }

    /// Each gives `value` a cell, or one for each item line, and returns the reference to it.
    Formula add(const QString& name, const Formula& value);
    Formula addForLines(const QString& name, const Formula& value);

    /// References into the data sheet.
    Formula cell(spreadsheet::Cell cell) const;
    Formula cells(spreadsheet::Range range) const;
    Formula cells(int column, int firstRow, int lastRow) const {
        return cells({{firstRow, column}, {lastRow, column}});
    }
    /// A text of the data sheet, without the single dot that the books keep for none.
    Formula text(const QString& name, spreadsheet::Cell cell);

    void writeTo(spreadsheet::Sheet& sheet, int lines) const;

private:
    struct Entry {
        QString name;
        Formula value;
    };

    QString m_dataSheet;
    std::vector<Entry> m_values;
    std::vector<Entry> m_lineValues;
};

/// The table of a voucher's lines in the data sheet, each of which repeats the voucher's header. Columns are
/// named as in the stored query, which tells where they lie.
class LineTable {
public:
    /// An invoice has a second table, of the lines of the category MISC, which are shown after the others.
    LineTable(Fields& fields, db::Connection& books, const QString& query, const QString& serialColumn,
              bool hasMiscLines = false);

    const Formula& count() const { return m_count; }
    Formula headerText(const QString& column);
    Formula headerNumber(const QString& column);
    Formula headerDate(const QString& column);
    Formula sum(const QString& column);

    /// For the cells of an item line. Wrap them in ofLine(), which leaves a line that is not there empty.
    Formula text(const QString& column) const;
    Formula number(const QString& column) const;
    Formula stored(const QString& column) const { return at(column, m_lineRow); }
    Formula sumAcross(const QString& firstColumn, const QString& lastColumn) const;
    Formula ofLine(const Formula& value) const;

private:
    int numberOf(const QString& column) const;
    Formula cells(const QString& column, int firstRow, int lastRow) const;
    Formula at(const QString& column, const Formula& row) const;

    Fields& m_fields;
    db::Recordset m_heading;
    int m_lastRow;
    Formula m_count;
    Formula m_headerRow;
    Formula m_lineRow;
};

/// The entry of an item line's formula for the line of that number, from 1.
QString entryForLine(const Formula& formula, int line);
/// The number of the item line that a formula is in.
Formula lineNumber();

} // namespace templates
