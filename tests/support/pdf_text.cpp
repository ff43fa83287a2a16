#include "support/pdf_text.h"

#include <QProcess>

QStringList pdfPages(const QString& path) {
    QProcess reader;
    reader.start("pdftotext", {"-layout", "-enc", "UTF-8", path, "-"});
    reader.waitForFinished();

    QStringList pages = QString::fromUtf8(reader.readAllStandardOutput()).split('\f');
    pages.removeLast();
    for (QString& page : pages) {
        QStringList lines = page.split('\n', Qt::SkipEmptyParts);
        for (QString& line : lines)
            line = line.simplified();
        page = lines.join('\n');
    }
    return pages;
}

bool isSoundPdf(const QString& path) {
    QProcess checker;
    checker.start("qpdf", {"--check", path});
    return checker.waitForFinished() && checker.exitStatus() == QProcess::NormalExit &&
           checker.exitCode() == 0;
}
