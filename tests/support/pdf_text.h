#pragma once

#include <QRectF>
#include <QStringList>

#include <vector>

/// The text of each page of a PDF file as pdftotext lays it out, with every run of blanks made one blank and
/// the lines trimmed. No pages when the file cannot be read.
QStringList pdfPages(const QString& path);

/// Whether qpdf finds neither an error nor anything to warn of in a PDF file.
bool isSoundPdf(const QString& path);

/// A word of a PDF page as poppler reads it, with its box in points from the page's top left corner, which is
/// as high as its type's ascent and descent.
struct PdfWord {
    QString text;
    QRectF box;
};

/// The words of a PDF file's first page, in the order in which poppler reads them.
std::vector<PdfWord> pdfWords(const QString& path);
