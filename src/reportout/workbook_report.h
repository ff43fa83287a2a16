#pragma once

#include "reportout/report_source.h"

#include <functional>

namespace reportout {

struct WorkbookFiles {
    /// The workbook to write, in the place of an earlier one.
    QString path;
    /// An add-in to open first, with its macros off, if it exists.
    QString addIn;
};

/// Writes the report as a workbook under a heading block: in the Excel 97 format when the rows fit that, else
/// in the newer one. Calls `pause` after each block of rows. Throws values::Error when the earlier workbook
/// is still open in a spreadsheet program, when no sheet has room for the rows, and when any step fails.
void writeWorkbookReport(const WorkbookFiles& files, const ReportSource& source, const ReportLayout& columns,
                         const Letterhead& company, const std::function<void()>& pause = {});

} // namespace reportout
