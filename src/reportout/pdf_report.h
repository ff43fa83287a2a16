#pragma once

#include "reportout/report_source.h"

namespace reportout {

/// Writes the report as a ruled table on A4 pages, in the place of any file at `path`. Throws values::Error
/// when the table is too wide for a page, which touches no file, or when the writing fails, which leaves
/// none.
void writePdfReport(const QString& path, const ReportSource& source, const ReportLayout& columns,
                    const Letterhead& company);

} // namespace reportout
