#pragma once

#include "reportout/report_source.h"

/// What the Pdf, Print and Excel buttons of a window call. Each output tells the operator itself when it is
/// refused or fails, and throws nothing. `columns` is the table's own layout, or a changed copy of it.
namespace reportout {

/// The prefix with the date and the minute, as RPT250331_1745; also left in app::gPdfPath.
QString StampFileName(const QString& prefix);

/// Writes BILLS/<pdfName>.pdf, or BILLS/<pdfName>_2.pdf and so on where the name is taken, shows the file
/// made in the user's viewer and leaves its name in app::gPdfPath.
void ReportToPdf(const QString& pdfName, const ReportSource& source, const ReportLayout& columns);

/// Prints the report on the default printer.
void ReportToPrinter(const ReportSource& source, const ReportLayout& columns);

/// Writes report.xls in the program folder and shows it in the user's spreadsheet program. Its period line
/// spells the source's two dates as dd/MMM/yyyy.
void ReportToExcel(const ReportSource& source, const ReportLayout& columns);

} // namespace reportout
