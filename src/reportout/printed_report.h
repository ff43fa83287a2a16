#pragma once

#include "platform/desktop/printer.h"
#include "reportout/report_source.h"

namespace reportout {

/// Throws the values::Error with which printReport refuses a table that is too wide for a page.
void requirePrintable(const ReportLayout& columns);

/// Prints the report as one document: a ruled table under a header on every page.
void printReport(desktop::Printer& printer, const ReportSource& source, const ReportLayout& columns,
                 const Letterhead& company);

} // namespace reportout
