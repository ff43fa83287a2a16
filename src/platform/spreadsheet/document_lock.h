#pragma once

#include <QString>

namespace spreadsheet {

/// Deletes a workbook's file, unless somebody has it open in Calc; says whether the file is gone. A lock that
/// this user's Calc left behind in a crash or a power cut does not count, and goes too.
bool removeUnlessOpen(const QString& path);

} // namespace spreadsheet
