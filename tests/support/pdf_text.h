#pragma once

#include <QStringList>

/// The text of each page of a PDF file as pdftotext lays it out, with every run of blanks made one blank and
/// the lines trimmed. No pages when the file cannot be read.
QStringList pdfPages(const QString& path);

/// Whether qpdf finds neither an error nor anything to warn of in a PDF file.
bool isSoundPdf(const QString& path);
