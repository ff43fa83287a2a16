#pragma once

#include "pdf/pdf_writer.h"
#include "support/pdf_text.h"
#include "support/printers.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>

/// A writer on a file in a temporary folder.
class WrittenPdf : public testing::Test {
protected:
    /// Closes the document and returns its bytes, each as the Latin-1 character of its code.
    QString finish() {
        writer.ClosePDFFile();
        return contentsOf(path);
    }

    static QString contentsOf(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    }

    /// What stands between the first `before` and the next `after`.
    static QString between(const QString& text, const QString& before, const QString& after) {
        return text.section(before, 1).section(after, 0, 0);
    }

    QTemporaryDir folder;
    QString path = folder.filePath("test.pdf");
    pdf::PdfWriter writer{folder.path()};
};
