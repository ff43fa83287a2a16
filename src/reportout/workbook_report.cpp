#include "reportout/workbook_report.h"

#include "platform/spreadsheet/document_lock.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/values/date.h"
#include "reportout/page_fit.h"

#include <QFile>

#include <cmath>

namespace reportout {
namespace {

using spreadsheet::Block;
using spreadsheet::CellValue;
using spreadsheet::Sheet;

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

CellValue cellValue(QStringView text, int column, bool numeric) {
    if (numeric) {
        bool isNumber = false;
        const double number = text.toDouble(&isNumber);
        if (!isNumber || !std::isfinite(number))
            return textValue(text);
        return column == 0 ? number : values::roundHalfEven(number);
    }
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
    const double middle = values::roundHalfEven(static_cast<double>(address.size()) / 2, 0);
    return address.indexOf(' ', static_cast<qsizetype>(middle) - 1) + 1;
}

void writeHeadingBlock(Sheet& sheet, const ReportSource& source, const Letterhead& company, int span) {
    const bool split = company.address.size() > kLongestAddressLine;
    const qsizetype end = split ? addressBreak(company.address) : company.address.size();
    const QString period = periodLine(withMonthName(source.fromText()), withMonthName(source.toText()));
    sheet.write({1, 1}, {{textValue(company.name)},
                         {textValue(company.address.first(end))},
                         {textValue(company.address.sliced(end))},
                         {textValue(source.caption())},
                         {period}});
    for (int row = 1; row <= kHeadingBlockRows; ++row) {
        if (span > 1 && (split || row != kAddressEndRow))
            sheet.merge({{row, 1}, {row, span}});
    }
    sheet.setStyle({{1, 1}, {kHeadingBlockRows, span}}, {.align = spreadsheet::Align::Centre});
    sheet.setStyle({{kAddressEndRow, 1}, {kAddressEndRow, span}}, {.bottom = spreadsheet::Line()});
}

void formatColumns(Sheet& sheet, const ReportLayout& columns) {
    sheet.setStyle(spreadsheet::wholeColumns(1, kMaxColumns), {.numberFormat = "@", .shrinkToFit = true});
    for (int column = 1; const Column& format : columns) {
        if (format.numeric)
            sheet.setStyle(spreadsheet::wholeColumns(column, column), {.numberFormat = "0.00_);[Red](0.00)"});
        sheet.setColumnWidth(column++, format.width / kTwipsPerCharacter);
    }
}

/// The report's rows from `first` up to `end`.
Block blockOf(const ReportSource& source, const ReportLayout& columns, int first, int end) {
    const int count = columnCount(columns);
    Block block(end - first, std::vector<CellValue>(count));
    for (int row = first; row < end; ++row) {
        for (int column = 0; column < count; ++column) {
            if (columns[column].width <= 0)
                continue;
            const QStringView text = source.cellText(row, column);
            block[row - first][column] =
                row == 0 ? textValue(text) : cellValue(text, column, columns[column].numeric);
        }
    }
    return block;
}

} // namespace

void writeWorkbookReport(const WorkbookFiles& files, const ReportSource& source, const ReportLayout& columns,
                         const Letterhead& company, const std::function<void()>& pause) {
    const int rows = source.rowCount();
    if (rows < 1)
        throw values::Error(QStringLiteral("Conversion succesfully not completed"));
    if (rows > spreadsheet::kMostRows - kHeadingBlockRows) {
        throw values::Error(
            QStringLiteral("The report has %1 rows, more than a sheet holds. Choose a shorter period.")
                .arg(rows));
    }
    if (!spreadsheet::removeUnlessOpen(files.path))
        throw values::Error(QStringLiteral("Excel File is Already Openned By Another User"));

    spreadsheet::Application engine;
    if (QFile::exists(files.addIn))
        engine.open(files.addIn);
    spreadsheet::Workbook workbook = engine.add();
    Sheet sheet = workbook.firstSheet();

    formatColumns(sheet, columns);
    writeHeadingBlock(sheet, source, company, std::max(columnCount(columns), 1));
    for (int first = 0; first < rows; first += kRowsPerBlock) {
        sheet.write({kHeadingBlockRows + 1 + first, 1},
                    blockOf(source, columns, first, std::min(first + kRowsPerBlock, rows)));
        if (pause)
            pause();
    }
    sheet.setPageSetup(
        {.landscape = widthOf(columns) > kWidestPortrait, .centredHorizontally = true, .gridlines = true});

    const bool fitsExcel97 = kHeadingBlockRows + rows <= spreadsheet::kExcel97Rows;
    workbook.saveAs(files.path,
                    fitsExcel97 ? spreadsheet::FileFormat::Excel97 : spreadsheet::FileFormat::OfficeOpenXml);
}

} // namespace reportout
