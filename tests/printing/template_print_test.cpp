/*
 * Runs exports and paper prints against template files in a working folder, and checks which files
 * are left and which message a failure carries. Documents are added to the books first, and files
 * are planted in FORMATS or BILLS to be replaced, kept or run into. In the last test the order of
 * steps matters, since what one step leaves on disk is still there for the next.
 */
#include "printing/vouchers.h"
#include "support/pdf_text.h"

#include <QDir>
#include <QLockFile>

namespace printing::fixtures {
namespace {

using testing::HasSubstr;
using TemplatePrint = PrintTest;

constexpr auto kAlreadyOpen = "Excel File Is Already Open\r\nClose It First";

void write(const QString& path, const QByteArray& contents) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

// A missing file reads as "no file", so it can't pass for an empty one.
QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : "no file";
}

TEST_F(TemplatePrint, FillsACopyThatItNeverSavesAndReplacesTheEarlierPdf) {
    addInvoice(books(), 12, bolts(1));
    write(path("bills/invgst.xls"), "leftover");
    write(path("bills/tamrin_inv_12.PDF"), "earlier");
    write(path("FORMATS/INVGST.xls"), QByteArray(1'000'000, 'x'));

    const QString pdf = exportPdf(jobOf(3, 12), folder());
    EXPECT_EQ(pdf, path("bills/TAMRIN_INV_12.pdf"));
    EXPECT_EQ(pdfPages(pdf).size(), 1);
    // Hidden files are listed too, so a forgotten lock file would show up beside the PDF.
    EXPECT_EQ(QDir(path("bills")).entryList(QDir::Files | QDir::Hidden), QStringList{"TAMRIN_INV_12.pdf"});
    EXPECT_TRUE(contentsOf(path("FORMATS/INVGST.xls")) == contentsOf(path("FORMATS/INVGST3.xls")));
}

TEST_F(TemplatePrint, ADesignSetToMorePagesThanItsTemplateHasLosesNoLine) {
    books().execute("UPDATE HIDELINESET SET BLPGS = 9 WHERE SRNO = 4");
    addInvoice(books(), 3, bolts(41));
    EXPECT_THAT([&] { exportPdf(jobOf(4, 3), folder()); },
                FailsWith("This document has 41 lines, and the template INVGST4.xls holds 40."));
    EXPECT_FALSE(QFile::exists(path("BILLS/TAMRIN_INV_3.pdf")));
}

TEST_F(TemplatePrint, OnPaperDeletesOnlyAnInvoicesOrAChallansEarlierPdf) {
    for (const int design : {1, 7, 8})
        add(design, 5, bolts(1));
    const std::tuple<PrintJob, const char*, bool> cases[] = {
        {jobOf(1, 5), "BILLS/TAMRIN_INV_5.pdf", false},
        {jobOf(7, 5), "BILLS/TAMRIN_QUOT_5.pdf", true},
        {jobOf(8, 5), "BILLS/TAMRIN_CH_5.pdf", false},
        {addressCardJob(books(), company(), kBuyer), "BILLS/ADCARD.PDF", true}};
    for (const auto& [job, pdf, stays] : cases) {
        write(path(pdf), "earlier");
        // The printer doesn't exist, so each job throws; an earlier PDF that is gone afterwards
        // was therefore deleted before the failure.
        EXPECT_THROW(printOnPaper(job, folder(), "No Such Printer"), spreadsheet::Error);
        EXPECT_EQ(QFile::exists(path(pdf)), stays) << pdf;
    }
}

TEST_F(TemplatePrint, TellsWhyItCannotPrint) {
    addQuotation(books(), 1, bolts(1));
    const auto printQuotation = [&] { exportPdf(jobOf(7, 1), folder()); };
    write(path("BILLS/QUOTITM.xls"), "the operator's");
    {
        // As Calc has a workbook open.
        write(path("BILLS/.~lock.QUOTITM.xls#"), "");
        QFile inCalc(path("BILLS/QUOTITM.xls"));
        ASSERT_TRUE(inCalc.open(QIODevice::ReadWrite));
        EXPECT_THAT(printQuotation, FailsWith(kAlreadyOpen));
    }
    {
        // The lock is released at the end of this block, without which the later exports would be
        // refused as well.
        QLockFile otherPrint(path("BILLS/QUOTITM.xls.lock"));
        ASSERT_TRUE(otherPrint.tryLock());
        EXPECT_THAT(printQuotation, FailsWith(kAlreadyOpen));
    }
    EXPECT_EQ(contentsOf(path("BILLS/QUOTITM.xls")), "the operator's");

    write(path("BILLS/.~lock.TAMRIN_QUOT_1.pdf#"), ""); // as an export to a full disk leaves it
    EXPECT_NO_THROW(printQuotation());
    QFile::remove(path("BILLS/TAMRIN_QUOT_1.pdf"));

    // A folder that isn't empty can't be replaced by a file. The PDF of the step before had to be
    // removed first, or this folder could not be made.
    QDir(folder()).mkpath("BILLS/TAMRIN_QUOT_1.pdf/in the way");
    EXPECT_THAT(printQuotation, FailsWith(HasSubstr("TAMRIN_QUOT_1.pdf could not be written")));
    // The folder is still in the way, so this message also shows that the sheet is looked up
    // before the PDF is written.
    write(path("FORMATS/QUOTITM7.xls"), contentsOf(path("FORMATS/INVGST1.xls")));
    EXPECT_THAT(printQuotation, FailsWith(HasSubstr("no sheet named QUOT")));
    QFile::rename(path("FORMATS/QUOTITM7.xls"), path("FORMATS/QUOTITM.xls"));
    EXPECT_THAT(printQuotation, FailsWith("Format File Is Missing Or Deleted Pl Contact Vendor"));

    QFile::remove(path("FORMATS/voucher.xls"));
    EXPECT_THAT([&] { exportPdf(addressCardJob(books(), company(), kBuyer), folder()); },
                FailsWith(HasSubstr("voucher.xls: ")));
}

} // namespace
} // namespace printing::fixtures
