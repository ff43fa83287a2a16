#pragma once

#include "reportout/report_source.h"

#include <functional>

namespace reportout {

/// Writes the report at `path`, in the place of an earlier workbook, as a workbook in the Office Open XML
/// format under a heading block, whatever the name ends in. Calls `pause` after each block of rows. Throws
/// values::Error when the earlier workbook is still open in a spreadsheet program, when no sheet has room for
/// the rows, and when the file cannot be written.
void writeWorkbookReport(const QString& path, const ReportSource& source, const ReportLayout& columns,
                         const Letterhead& company, const std::function<void()>& pause = {});

} // namespace reportout
