/*
 * Measures a report's layout and words its period line.
 */
#include "reportout/report_source.h"

namespace reportout {

// Searches from the end, so a column of width 0 between others still counts: widths of 900, 0 and
// 1200 followed by zeros give 3.
int columnCount(const ReportLayout& columns) {
    int count = kMaxColumns;
    while (count > 0 && columns[count - 1].width <= 0)
        --count;
    return count;
}

double widthOf(const ReportLayout& columns, int count) {
    double width = 0;
    for (int column = 0; column < count; ++column)
        width += columns[column].width;
    return width;
}

QString periodLine(const QString& from, const QString& to) {
    return QStringLiteral("From : %1 To : %2").arg(from, to);
}

} // namespace reportout
