#pragma once

#include "reportout/report_table.h"
#include "support/printers.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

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

/// Invoices in crores: at full size the amounts of the last two rows, and the invoice number of the last, are
/// wider than their columns. The columns begin at 0, 1200, 2000 and 3200 twips.
inline ReportTable croresReport() {
    ReportLayout columns{{{"Inv No.", 1200}, {"Qty", 800, true}, {"Amount", 1200, true}, {"Party", 2000}}};
    columns[0].whole = true;
    ReportTable table = reportOf(columns);
    table.addRow(RowKind::Entry, {u"MT/26-27/0001", u"12.50", u"10000000.50", u"Gita"});
    table.addRow(RowKind::Entry, {u"MT/2026-27/00012", u"35714287.50", u"-999999999.99", u"Ravi"});
    table.addRow(RowKind::Total, {u"MT/2026-27/000123456", u"999999999.99", u"1999999999.98", u"Total"});
    return table;
}

/// A word as poppler reads it back from a PDF page, in points from the page's top left corner.
struct Word {
    QString text;
    double left;
    double right;
    double top;
    double bottom;
};

/// The words of every page of a PDF file, in the order in which poppler reads them.
inline std::vector<Word> wordsOf(const QString& path) {
    QProcess reader;
    reader.start("pdftotext", {"-bbox", path, "-"});
    reader.waitForFinished();
    std::vector<Word> words;
    static const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    for (const QRegularExpressionMatch& match :
         word.globalMatch(QString::fromUtf8(reader.readAllStandardOutput())))
        words.push_back({match.captured(5), match.captured(1).toDouble(), match.captured(3).toDouble(),
                         match.captured(2).toDouble(), match.captured(4).toDouble()});
    return words;
}

/// The first word that reads `text`, which is none when the text was cut or broken up.
inline std::optional<Word> wordOf(const std::vector<Word>& words, QStringView text) {
    const auto found = std::ranges::find(words, text, &Word::text);
    return found == words.end() ? std::nullopt : std::optional(*found);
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
