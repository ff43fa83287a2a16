/*
 * Builds the formulas of the sheet that tidies a voucher's raw data for the layout. Fields
 * collects named entries and hands back a reference to the cell that each will get, so writeTo()
 * has to come after the last addition. LineTable finds its columns by name in the stored query and
 * puts its counts and row numbers into the Fields object that it refers to. Formulas for item
 * lines carry placeholders, which entryForLine() turns into numbers when the sheet is written.
 */
#include "fields.h"

#include "printing/documents.h"

namespace templates {
namespace {

using spreadsheet::columnLetters;
namespace data_row = printing::data_row;

/// Names and values stand in columns A and B, the item lines' values from column D; row 1 has the headings.
using printing::kFirstLineColumn;
/// In a formula of an item line, stands for the line's row on the FIELDS sheet.
constexpr auto kLineMark = "{line}";

Formula withoutDot(const Formula& value) {
    return Formula::of("IF(%1=%2;%3;TRIM(%1))", {value, ".", ""});
}

} // namespace

Formula Fields::add(const QString& name, const Formula& value) {
    // The same name with the same formula gets the cell it already has, so a value may be asked
    // for twice. New entries go to the end, because references given out earlier hold their rows.
    auto entry = std::ranges::find(m_values, name, &Entry::name);
    if (entry == m_values.end())
        entry = m_values.insert(entry, {name, value});
    else if (entry->value.code() != value.code())
        throw values::Error("Two fields are named " + name);
    // Row 1 has the headings, so the first entry, at offset 0, stands in $B$2.
    return Formula::of(QString("$%1.$B$%2").arg(kSheet).arg(entry - m_values.begin() + 2));
}

Formula Fields::addForLines(const QString& name, const Formula& value) {
    // The size before the push is the new column's offset: the first value goes to D, the second
    // to E.
    const QString column = columnLetters(kFirstLineColumn + static_cast<int>(m_lineValues.size()));
    m_lineValues.push_back({name, value});
    return Formula::of(QString("$%1.$%2%3").arg(kSheet, column, kLineMark));
}

Formula Fields::cell(spreadsheet::Cell cell) const {
    return Formula::of(QString("$%1.$%2$%3").arg(m_dataSheet, columnLetters(cell.column)).arg(cell.row));
}

Formula Fields::cells(spreadsheet::Range range) const {
    return Formula::of(QString("%1:$%2$%3")
                           .arg(cell(range.first).code(), columnLetters(range.last.column))
                           .arg(range.last.row));
}

Formula Fields::text(const QString& name, spreadsheet::Cell cell) {
    return add(name, withoutDot(this->cell(cell)));
}

void Fields::writeTo(spreadsheet::Sheet& sheet, int lines) const {
    spreadsheet::Block values{{"Field", "Value"}};
    for (const auto& [name, value] : m_values)
        values.push_back({name, value.entry()});
    sheet.writeFormulas({1, 1}, values);

    // Index 0 holds the names and index n the line n, which thus stands in sheet row n + 1.
    spreadsheet::Block lineValues(lines + 1);
    for (const auto& [name, value] : m_lineValues) {
        lineValues[0].emplace_back(name);
        for (int line = 1; line <= lines; ++line)
            lineValues[line].emplace_back(entryForLine(value, line));
    }
    sheet.writeFormulas({1, kFirstLineColumn}, lineValues);

    const int columns = kFirstLineColumn + static_cast<int>(m_lineValues.size());
    sheet.setStyle({{1, 1}, {1, columns}}, {.bold = true});
    for (int column = 1; column < columns; ++column)
        sheet.setColumnWidth(column, column == kFirstLineColumn - 1 ? 3 : 32);
    // Rows of a fixed height need not be measured at every print.
    sheet.setRowPoints(1, static_cast<int>(std::max(values.size(), lineValues.size())), 13);
}

LineTable::LineTable(Fields& fields, db::Connection& books, const QString& query, const QString& serialColumn,
                     bool hasMiscLines)
    : m_fields(fields), m_heading(books.query("SELECT * FROM " + query + " WHERE 1 = 0")),
      m_lastRow((hasMiscLines ? data_row::TaxInWords : data_row::QuotationTaxes) - 1) {
    const auto countIn = [&](int first, int last) {
        return Formula::of("COUNT(%1)", {cells(serialColumn, first, last)});
    };
    const auto rowIn = [](int table, const Formula& before) {
        return Formula::of("%1+%2-%3", {table - 1, lineNumber(), before});
    };
    const auto within = [](const Formula& count) { return Formula::of("%1<=%2", {lineNumber(), count}); };

    if (hasMiscLines) {
        const Formula ordinary =
            fields.add("Lines other than MISC", countIn(data_row::Lines, data_row::ItemGroups - 1));
        m_count =
            fields.add("Lines", Formula::of("%1+%2", {ordinary, countIn(data_row::MiscLines, m_lastRow)}));
        // An invoice with nothing but MISC lines has no number in the first table's first row, so
        // its header is read from the second table.
        m_headerRow = fields.add("Data row of the header",
                                 when(Formula::of("ISNUMBER(%1)", {fields.cell({data_row::Lines, 1})}),
                                      data_row::Lines, data_row::MiscLines));
        m_lineRow = when(within(ordinary), rowIn(data_row::Lines, 0),
                         when(within(m_count), rowIn(data_row::MiscLines, ordinary), 0));
    } else {
        m_count = fields.add("Lines", countIn(data_row::Lines, m_lastRow));
        m_headerRow = data_row::Lines;
        m_lineRow = when(within(m_count), rowIn(data_row::Lines, 0), 0);
    }
    // From here on m_lineRow refers to a cell, so the nested conditions are written once for a
    // line and not in each formula that needs its row.
    m_lineRow = fields.addForLines("Data row of the line", m_lineRow);
}

// The field takes the column's name, so a column can be read as a text, a number or a date, but
// not in two of these ways: add() would meet another formula under the same name and throw.
Formula LineTable::headerText(const QString& column) {
    return m_fields.add(column, withoutDot(at(column, m_headerRow)));
}

Formula LineTable::headerNumber(const QString& column) {
    return m_fields.add(column, Formula::of("N(%1)", {at(column, m_headerRow)}));
}

Formula LineTable::headerDate(const QString& column) {
    const Formula date = at(column, m_headerRow);
    return m_fields.add(
        column, when(Formula::of("ISNUMBER(%1)", {date}), Formula::of("TEXT(%1;%2)", {date, "DD/MM/YYYY"})));
}

Formula LineTable::sum(const QString& column) {
    return m_fields.add("Sum of " + column,
                        Formula::of("SUM(%1)", {cells(column, data_row::Lines, m_lastRow)}));
}

Formula LineTable::text(const QString& column) const {
    return withoutDot(stored(column));
}

Formula LineTable::number(const QString& column) const {
    // A quotation's lines keep some of their figures as texts.
    return Formula::of("1*%1", {stored(column)});
}

Formula LineTable::sumAcross(const QString& firstColumn, const QString& lastColumn) const {
    return Formula::of(
        "SUM(INDEX(%1;%2;0))",
        {m_fields.cells({{1, numberOf(firstColumn)}, {m_lastRow, numberOf(lastColumn)}}), m_lineRow});
}

// Row 0 counts as false and gives an empty text. Without this test INDEX would get a 0, which
// means the whole column to it.
Formula LineTable::ofLine(const Formula& value) const {
    return when(m_lineRow, value);
}

int LineTable::numberOf(const QString& column) const {
    const int index = m_heading.columnIndex(column);
    if (index < 0)
        throw values::Error("The print query has no column " + column);
    return index + 1;
}

Formula LineTable::cells(const QString& column, int firstRow, int lastRow) const {
    return m_fields.cells(numberOf(column), firstRow, lastRow);
}

// The range starts at row 1 so that a sheet row serves as the index unchanged.
Formula LineTable::at(const QString& column, const Formula& row) const {
    return Formula::of("INDEX(%1;%2)", {cells(column, 1, m_lastRow), row});
}

QString entryForLine(const Formula& formula, int line) {
    return QString(formula.entry())
        .replace(lineNumber().code(), QString::number(line))
        .replace(kLineMark, QString::number(line + 1));
}

Formula lineNumber() {
    return Formula::of("{number}");
}

} // namespace templates
