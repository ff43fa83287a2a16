/*
 * Writes a report to a workbook sheet: five heading rows, then the report's own rows, with texts
 * turned into numbers and dates where they read as such. The public function first checks the row
 * count and clears away the earlier workbook, then sets up the columns, writes the rows from top
 * to bottom and saves at the end. Sheet rows and columns count from 1, while those of the report
 * count from 0.
 */
#include "reportout/workbook_report.h"

#include "platform/spreadsheet/document_lock.h"
#include "platform/spreadsheet/sheet_file.h"
#include "platform/values/date.h"
#include "reportout/page_fit.h"

#include <cmath>

namespace reportout {
namespace {

using spreadsheet::CellValue;
using spreadsheet::SheetFile;
using spreadsheet::Style;

// The rows of the heading block. The report's row 0 follows them.
constexpr int kAddressEndRow = 3;
constexpr int kHeadingBlockRows = 5;
constexpr qsizetype kLongestAddressLine = 50;
constexpr int kRowsPerBlock = 5000;
constexpr double kTwipsPerCharacter = 120;
/// A shorter text, such as 1/4/23, is left as it is.
constexpr qsizetype kShortestDate = 8;
/// From here on a date has its month by name.
constexpr int kFirstNamedMonthColumn = 3;

CellValue textValue(QStringView text) {
    return text.isEmpty() ? CellValue() : CellValue(text.toString());
}

// A text in a numeric column that is no plain number, such as "1,234.50" with its separator, stays
// a text. Column 0 keeps its number unrounded and is not tried as a date.
CellValue cellValue(QStringView text, int column, bool numeric) {
    if (numeric) {
        bool isNumber = false;
        const double number = text.toDouble(&isNumber);
        if (!isNumber || !std::isfinite(number))
            return textValue(text);
        return column == 0 ? number : values::roundHalfEven(number);
    }
    // A date such as 01/04/2023 is rewritten with its month in figures in columns 1 and 2, and by
    // name from column 3 on.
    if (const auto date = column > 0 && text.size() >= kShortestDate ? values::parseDate(text) : std::nullopt)
        return values::formatDate(*date, column < kFirstNamedMonthColumn ? u"dd/mm/yy" : u"dd/mmm/yy");
    return textValue(text);
}

QString withMonthName(const QString& dateText) {
    const std::optional<QDate> date = values::parseDate(dateText);
    return date ? values::formatDate(*date, u"dd/MMM/yyyy") : dateText;
}

/// Where the second line of a long address begins: after the first blank from its middle on.
qsizetype addressBreak(const QString& address) {
    // For 60 characters the search starts at index 29; a blank at 33 gives 34, so the first line
    // keeps the blank. Where no blank follows, indexOf gives -1 and the result is 0, which leaves
    // the whole address to the second line.
    const double middle = values::roundHalfEven(static_cast<double>(address.size()) / 2, 0);
    return address.indexOf(' ', static_cast<qsizetype>(middle) - 1) + 1;
}

// Negative amounts appear red and in brackets; "@" marks a column as text, so that codes made of
// digits are not treated as numbers.
QString numberFormatOf(const Column& column) {
    return column.numeric ? "0.00_);[Red](0.00)" : "@";
}

void writeHeadingBlock(SheetFile& sheet, const ReportSource& source, const ReportLayout& columns,
                       const Letterhead& company) {
    // At least one cell, even for a layout without widths, because the lines go into
    // cells.front().
    const int span = std::max(columnCount(columns), 1);
    const bool split = company.address.size() > kLongestAddressLine;
    const qsizetype end = split ? addressBreak(company.address) : company.address.size();
    const QString period = periodLine(withMonthName(source.fromText()), withMonthName(source.toText()));
    const CellValue lines[kHeadingBlockRows] = {
        textValue(company.name), textValue(company.address.first(end)),
        textValue(company.address.sliced(end)), textValue(source.caption()), period};
    std::vector<CellValue> cells(span);
    for (int row = 1; row <= kHeadingBlockRows; ++row) {
        // The second address row is merged only when the address is split. Otherwise it stays
        // empty, but still carries the line below the address.
        const bool merged = span > 1 && (split || row != kAddressEndRow);
        cells.front() = lines[row - 1];
        // A merged row looks like its first cell throughout, as in a spreadsheet program.
        Style style{.numberFormat = merged ? std::optional(numberFormatOf(columns[0])) : std::nullopt,
                    .align = spreadsheet::Align::Centre};
        if (row == kAddressEndRow)
            style.bottom = spreadsheet::Line();
        sheet.writeRow(row, cells, style);
        if (merged)
            sheet.merge({{row, 1}, {row, span}});
    }
}

// All columns of the layout are set, so that sheet column k + 1 belongs to layout column k. A
// width of 1440 twips becomes 12 characters.
void formatColumns(SheetFile& sheet, const ReportLayout& columns) {
    for (int column = 1; const Column& format : columns) {
        sheet.setColumn(column++, format.width / kTwipsPerCharacter,
                        {.numberFormat = numberFormatOf(format), .shrinkToFit = true});
    }
}

/// Writes the report's rows under the heading block, and calls `pause` after each block of them.
void writeRows(SheetFile& sheet, const ReportSource& source, const ReportLayout& columns,
               const std::function<void()>& pause) {
    const int count = columnCount(columns);
    // Reused for every row. A column of width 0 is skipped below and so keeps its blank cell,
    // while the others are overwritten each time.
    std::vector<CellValue> cells(count);
    for (int row = 0; row < source.rowCount(); ++row) {
        for (int column = 0; column < count; ++column) {
            if (columns[column].width <= 0)
                continue;
            const QStringView text = source.cellText(row, column);
            // Headings are written as texts, even one that would read as a number or a date.
            cells[column] = row == 0 ? textValue(text) : cellValue(text, column, columns[column].numeric);
        }
        // The report's row 0 goes to sheet row 6, right below the heading block.
        sheet.writeRow(kHeadingBlockRows + 1 + row, cells);
        if (pause && (row + 1) % kRowsPerBlock == 0)
            pause();
    }
}

} // namespace

void writeWorkbookReport(const QString& path, const ReportSource& source, const ReportLayout& columns,
                         const Letterhead& company, const std::function<void()>& pause) {
    const int rows = source.rowCount();
    if (rows < 1)
        throw values::Error(QStringLiteral("Conversion succesfully not completed"));
    // Row 0 is among the rows counted, so only the heading block has to be allowed for.
    if (rows > spreadsheet::kMostRows - kHeadingBlockRows) {
        throw values::Error(
            QStringLiteral("The report has %1 rows, more than a sheet holds. Choose a shorter period.")
                .arg(rows));
    }
    // Comes after the checks on the row count, so that a report refused by them leaves the earlier
    // workbook in place.
    if (!spreadsheet::removeUnlessOpen(path))
        throw values::Error(QStringLiteral("Excel File is Already Openned By Another User"));

    SheetFile sheet(path);
    formatColumns(sheet, columns);
    writeHeadingBlock(sheet, source, columns, company);
    writeRows(sheet, source, columns, pause);
    sheet.setPageSetup(
        {.landscape = widthOf(columns) > kWidestPortrait, .centredHorizontally = true, .gridlines = true});
    sheet.save(pause);
}

} // namespace reportout
