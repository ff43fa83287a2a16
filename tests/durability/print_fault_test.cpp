#include "printing/template_print.h"
#include "printing/vouchers.h"

#include <QDateTime>
#include <QDir>
#include <QLockFile>

#include <csignal>
#include <sys/resource.h>

namespace printing::fixtures {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Prints = PrintTest;

QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

void touch(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error(file.errorString().toStdString());
}

/// Runs `work` with room on the disk for files of this many bytes only.
template <class Work>
void onAFullDisk(qint64 room, Work work) {
    rlimit usual{};
    ::getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit full{static_cast<rlim_t>(room), usual.rlim_max};
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &full);
    work();
    ::setrlimit(RLIMIT_FSIZE, &usual);
    std::signal(SIGXFSZ, handler);
}

TEST_F(Prints, AFullDiskLeavesNoWorkingCopyAndSaysInWhichFolder) {
    add(1, 1, bolts(1));
    add(7, 1, bolts(1));
    // The address card's template is smaller than a buffer of writes.
    const struct {
        PrintJob job;
        const char* folder;
        const char* copy;
    } cases[] = {{jobOf(1, 1), "FORMATS", "INVGST.xls"},
                 {jobOf(7, 1), "BILLS", "QUOTITM.xls"},
                 {addressCardJob(books(), company(), kBuyer), "BILLS", "voucher.xls"}};
    for (const auto& print : cases) {
        SCOPED_TRACE(print.copy);
        QDir(folder()).mkpath("BILLS");
        const QStringList before = filesIn(path(print.folder));
        onAFullDisk(4096, [&] {
            EXPECT_THAT([&] { exportPdf(print.job, folder()); },
                        FailsWith(QString("The disk is full: %1 has no room for the print's working copy %2.")
                                      .arg(path(print.folder), print.copy)
                                      .toStdString()));
        });
        EXPECT_EQ(filesIn(path(print.folder)), before);
    }
}

void write(const QString& path, const QByteArray& contents) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
        throw std::runtime_error(file.errorString().toStdString());
}

// A print or a report that was killed left these, which nothing else would ever delete. The user's own files
// stay, whatever their names look like.
TEST_F(Prints, RemoveWhatAKilledRunLeftAndNothingElse) {
    add(7, 1, bolts(1));
    QDir(folder()).mkpath("BILLS");
    touch(path("BILLS/.RPT261214_1030.pdf.tolvane-unfinished"));
    write(path("BILLS/.~lock.TAMRIN_INV_9.pdf#"),
          ",,host,29.12.2026 10:30,file:///home/me/.cache/tolvane/calc-1/settings;");
    QFile held(path("BILLS/INVGEN.xls.lock"));
    ASSERT_TRUE(held.open(QIODevice::WriteOnly));
    held.write("999999\ntolvane\n" + QSysInfo::machineHostName().toUtf8() + '\n'); // its print was killed
    held.close();
    // Killed between the hold's making and its writing, a minute ago.
    touch(path("BILLS/INVGST.xls.lock"));
    QFile empty(path("BILLS/INVGST.xls.lock"));
    ASSERT_TRUE(
        empty.open(QIODevice::ReadWrite) &&
        empty.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
    empty.close();
    QLockFile otherPrint(path("BILLS/voucher.xls.lock"));
    ASSERT_TRUE(otherPrint.tryLock());
    for (const char* kept : {"TAMRIN_INV_1.pdf", "report.xls", "notes.part", "lu1.tmp", "notes.ods",
                             ".writing.pdf.tolvane-unfinished"})
        touch(path("BILLS/") + kept);
    // The user's own Calc has notes.ods open, without holding the file.
    write(path("BILLS/.~lock.notes.ods#"),
          ",me,host,29.12.2026 10:30,file:///home/me/.config/libreoffice/4;");
    QFile writing(path("BILLS/.writing.pdf.tolvane-unfinished")); // as another running copy writes it
    ASSERT_TRUE(writing.open(QIODevice::Append));

    exportPdf(jobOf(7, 1), folder());
    EXPECT_THAT(filesIn(path("BILLS")),
                ElementsAre(".writing.pdf.tolvane-unfinished", ".~lock.notes.ods#", "QUOTITM.xls",
                            "TAMRIN_INV_1.pdf", "TAMRIN_QUOT_1.pdf", "lu1.tmp", "notes.ods", "notes.part",
                            "report.xls", "voucher.xls.lock"));
}

} // namespace
} // namespace printing::fixtures
