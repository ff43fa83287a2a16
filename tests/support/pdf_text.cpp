/*
 * Runs pdftotext and qpdf as child processes and turns what they print or return into values that
 * a test can compare. Each function starts a process of its own and waits for it, so the calls
 * share nothing.
 */
#include "support/pdf_text.h"

#include <QProcess>
#include <QRegularExpression>

QStringList pdfPages(const QString& path) {
    QProcess reader;
    reader.start("pdftotext", {"-layout", "-enc", "UTF-8", path, "-"});
    reader.waitForFinished();

    QStringList pages = QString::fromUtf8(reader.readAllStandardOutput()).split('\f');
    // pdftotext ends every page with a form feed, so two pages split into three pieces, the last
    // one empty. No output at all splits into one empty piece, which leaves no pages.
    pages.removeLast();
    for (QString& page : pages) {
        QStringList lines = page.split('\n', Qt::SkipEmptyParts);
        for (QString& line : lines)
            line = line.simplified();
        page = lines.join('\n');
    }
    return pages;
}

std::vector<PdfWord> pdfWords(const QString& path) {
    QProcess reader;
    reader.start("pdftotext", {"-bbox", "-f", "1", "-l", "1", path, "-"});
    reader.waitForFinished();
    static const QRegularExpression kWord(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    std::vector<PdfWord> words;
    for (const QRegularExpressionMatch& word :
         kWord.globalMatch(QString::fromUtf8(reader.readAllStandardOutput()))) {
        const auto at = [&](int corner) { return word.captured(corner).toDouble(); };
        words.push_back({word.captured(5), QRectF(QPointF(at(1), at(2)), QPointF(at(3), at(4)))});
    }
    return words;
}

bool isSoundPdf(const QString& path) {
    QProcess checker;
    checker.start("qpdf", {"--check", path});
    // waitForFinished() is false when qpdf could not start, so a missing qpdf reads as an unsound
    // file.
    return checker.waitForFinished() && checker.exitStatus() == QProcess::NormalExit &&
           checker.exitCode() == 0;
}
