#pragma once

#include "reportout/report_table.h"
#include "support/printers.h"

#include <QFile>

namespace reportout {

inline const Letterhead kCompany{"Asha Traders", "12 Market Road, Pune"};

/// A report without rows.
inline ReportTable reportOf(const ReportLayout& columns) {
    ReportTable table(columns);
    table.setCaption("Register");
    table.setDates("01/04/2024", "31/03/2025");
    return table;
}

/// A table `width` twips wide, whose row 7 is "7", "Party 7", "7.50".
inline ReportTable numberedReport(int rows, double width = 9000) {
    ReportTable table = reportOf({{{"No.", 1000}, {"Name", width - 2500}, {"Amount", 1500, true}}});
    for (int row = 1; row <= rows; ++row) {
        const QString number = QString::number(row);
        table.addRow(RowKind::Entry, Cells{number, "Party " + number, number + ".50"});
    }
    return table;
}

inline QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeFile(const QString& path, const QByteArray& contents) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

} // namespace reportout
