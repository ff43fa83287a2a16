#pragma once

#include "reportout/report_source.h"

namespace reportout {

/// Writes the report as a ruled table on A4 pages under `path`, or, when a file has that name already, under
/// the first free one of name_2.pdf, name_3.pdf and so on, and returns the path that it took. It never
/// replaces a file, not even one that appears while it writes. Throws values::Error when the table is too
/// wide for a page, which touches no file, or when the writing fails, which leaves none.
QString writePdfReport(const QString& path, const ReportSource& source, const ReportLayout& columns,
                       const Letterhead& company);

} // namespace reportout
