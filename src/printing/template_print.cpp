#include "printing/template_print.h"

#include "platform/desktop/paths.h"
#include "platform/spreadsheet/document_lock.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>

namespace printing {
namespace {

using desktop::resolvePath;
using values::Error;

constexpr auto kTemplateMissing = "Format File Is Missing Or Deleted Pl Contact Vendor";
constexpr auto kAlreadyOpen = "Excel File Is Already Open\r\nClose It First";

void deleteOld(const QString& path) {
    if (!spreadsheet::removeUnlessOpen(path))
        throw Error(kAlreadyOpen);
}

QByteArray readTemplate(const PrintJob& job, const QString& folder) {
    QFile file(resolvePath(folder, job.templateFile));
    if (job.numbered && !file.exists())
        throw Error(kTemplateMissing);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(file.fileName() + ": " + file.errorString());
    return file.readAll();
}

void replaceWorkingCopy(const QString& path, const QByteArray& contents) {
    deleteOld(path);
    QFile copy(path);
    // Unbuffered, a disk that had room for part of it is told by a short write.
    if (!copy.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw Error(path + ": " + copy.errorString());
    if (copy.write(contents) == contents.size())
        return;
    const bool full = desktop::lacksRoom(copy);
    const QString why = copy.errorString();
    // What was written of it would only be in the way.
    copy.close();
    QFile::remove(path);
    if (full)
        throw Error(QString("The disk is full: %1 has no room for the print's working copy %2.")
                        .arg(QFileInfo(path).absolutePath(), QFileInfo(path).fileName()));
    throw Error(path + ": " + why);
}

/// A design whose page count was set higher than its template's pages, or a restyled template with fewer of
/// them, must not drop the lines beyond its last page: the template's own rows of lines tell its room.
void checkTemplateHolds(const spreadsheet::Workbook& book, const PrintJob& job) {
    if (job.lines < 1)
        return;
    std::optional<spreadsheet::Sheet> fields;
    try {
        fields = book.sheet(kFieldsSheet);
    } catch (const spreadsheet::Error&) {
        return; // a template of another making, which says nothing of its room
    }
    if (!fields->text({job.lines + 1, kFirstLineColumn}).isEmpty())
        return;
    int room = job.lines - 1;
    while (room > 0 && fields->text({room + 1, kFirstLineColumn}).isEmpty())
        --room;
    throw Error(QString("This document has %1 lines, and the template %2 holds %3.")
                    .arg(job.lines)
                    .arg(QFileInfo(job.templateFile).fileName())
                    .arg(room));
}

/// Prepares the layout sheet and hands it to `output`.
template <class Output>
void run(const PrintJob& job, const QString& folder, bool deletesPdf, Output output) {
    const QByteArray contents = readTemplate(job, folder);
    QDir().mkpath(resolvePath(folder, "BILLS"));
    removeLeftovers(folder);
    if (!job.leftoverCopy.isEmpty())
        deleteOld(resolvePath(folder, job.leftoverCopy));
    const QString copy = resolvePath(folder, job.workingCopy);
    // Another running copy of the program must not put its own design in this one's place meanwhile.
    QLockFile hold(copy + ".lock");
    if (!hold.tryLock() && hold.error() == QLockFile::LockFailedError)
        throw Error(kAlreadyOpen);
    replaceWorkingCopy(copy, contents);

    spreadsheet::Application calc;
    const spreadsheet::Workbook book = calc.open(copy);
    checkTemplateHolds(book, job);
    spreadsheet::Sheet data = book.sheet(job.dataSheet);
    data.clearContents();
    job.data.writeTo(data);

    spreadsheet::Sheet layout = book.sheet(job.layoutSheet);
    if (job.hiddenRows)
        layout.hideRows(job.hiddenRows->first, job.hiddenRows->last);
    try {
        if (job.resetsPageBreaks)
            layout.resetPageBreaks();
    } catch (const spreadsheet::Error&) {
        // The pages then break where the template says.
    }

    if (deletesPdf)
        deleteOld(resolvePath(folder, job.pdfFile));
    output(layout);
}

} // namespace

/// Seconds after which an empty hold is surely no running print's.
constexpr int kHoldWritten = 10;

void removeLeftovers(const QString& programFolder) {
    for (const QString& folder :
         {programFolder, resolvePath(programFolder, "BILLS"), resolvePath(programFolder, "FORMATS")}) {
        spreadsheet::removeLeftovers(folder);
        // The hold on a working copy of a print that never ended. A running one's is kept however long it
        // runs.
        for (const QFileInfo& held : QDir(folder).entryInfoList({"*.xls.lock"}, QDir::Files | QDir::Hidden)) {
            // A kill between a hold's making and its writing leaves it empty, and so never seen as stale; a
            // running print writes its own at once.
            if (held.size() == 0 && held.lastModified().secsTo(QDateTime::currentDateTime()) > kHoldWritten) {
                QFile::remove(held.filePath());
                continue;
            }
            QLockFile hold(held.filePath());
            hold.setStaleLockTime(0);
            if (hold.tryLock())
                hold.unlock();
        }
    }
}

QString exportPdf(const PrintJob& job, const QString& programFolder) {
    QString path;
    run(job, programFolder, job.oldPdf != OldPdf::Kept, [&](spreadsheet::Sheet& layout) {
        path = resolvePath(programFolder, job.pdfFile);
        layout.exportPdf(path);
    });
    return path;
}

void printOnPaper(const PrintJob& job, const QString& programFolder, const QString& printer) {
    run(job, programFolder, job.oldPdf == OldPdf::Deleted,
        [&](spreadsheet::Sheet& layout) { layout.print(printer); });
}

} // namespace printing
