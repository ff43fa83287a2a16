#include "app/lookup_window.h"
#include "printing/print_dialog.h"
#include "printing/vouchers.h"
#include "support/pdf_text.h"
#include "support/templates.h"
#include "support/window_test.h"

#include <QDir>

namespace printing::fixtures {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Stands for a voucher window.
class Opener : public app::ChildWindow {
public:
    Opener() : ChildWindow("Opener", {3000, 2000}, Menus::MastersAndUtilities) {
        addBox({0, {0, 0, 900, 300}});
    }
};

class PrintDialog : public support::WindowTest {
protected:
    PrintDialog() {
        addMasters(books());
        support::installTemplates(folder());
    }

    void request(const char* kind, const QString& number = {}, const QString& caption = {}) {
        app::showWindow<Opener>();
        // The callback captures this test, and its count shows whether the dialog hands back once,
        // twice or not at all.
        openPrintDialog({kind, number, caption, &window<Opener>(), [this] { ++m_handedBack; }});
    }

    int m_handedBack = 0;
};

TEST_F(PrintDialog, PrintsEachKindFromItsListAndHandsBackOnce) {
    // With two vouchers of each kind and no number typed, the higher one is printed: 4, 14 and 24.
    for (const int number : {3, 4}) {
        addInvoice(books(), number, bolts(1));
        addQuotation(books(), number + 10, bolts(1));
        addChallan(books(), number + 20, bolts(1));
    }
    app::gFmtInvoice = 2;
    const std::tuple<const char*, const char*, const char*, const char*> cases[] = {
        {kind::Invoice, "GST SALES INVOICE PRINT", "/BILLS/TAMRIN_INV_4.pdf", "DETAILS OF BUYER"},
        {kind::Quotation, "QUOTATION PRINT", "/BILLS/TAMRIN_QUOT_14.pdf", "Quotation no. 14"},
        {kind::Challan, "CHALLAN PRINT", "/BILLS/TAMRIN_CH_24.pdf", "Challan no.: 524"}};
    for (const auto& [kind, caption, pdf, text] : cases) {
        SCOPED_TRACE(kind);
        request(kind);
        EXPECT_EQ(window<dlg1>().caption(), caption);
        EXPECT_FALSE(window<Opener>().isVisible());

        // The focus is checked before the last Enter, so that a changed tab order fails here and
        // not by pressing another button.
        type("\n\n\n");
        EXPECT_EQ(focusedText(), "P&df view");
        type("\n");
        EXPECT_THAT(takeOpened(), ElementsAre(folder() + pdf));
        EXPECT_TRUE(pdfPages(app::gPdfPath).join("").contains(text));
        EXPECT_EQ(app::gPrintMode, "PDF");
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);

        type("\x1b");
        // The count goes back to zero for the next kind.
        EXPECT_EQ(std::exchange(m_handedBack, 0), 1);
        EXPECT_EQ(forms::Form::active(), &window<Opener>());
        EXPECT_TRUE(window<Opener>().isVisible());
        EXPECT_EQ(app::gPrintKind + app::gPrintMode, "");
    }
}

TEST_F(PrintDialog, TakesTheOpenersNumberAndCaptionAndListsOnlyInvoicesByBillNumber) {
    request(kind::Challan, "7", "Challan Print");
    EXPECT_EQ(window<dlg1>().caption(), "Challan Print");
    EXPECT_EQ(focusedText(), "7");
    press(Qt::Key_F1);
    // F1 opens no list for a challan. For an invoice, below, it finds the bill number B/3 and
    // fills in the voucher number 3.
    EXPECT_EQ(forms::loadedForm<app::FRMHLP>(), nullptr);
    alt('C');

    addInvoice(books(), 3, bolts(1));
    addInvoice(books(), 4, bolts(1));
    request(kind::Invoice);
    press(Qt::Key_F1);
    type("B/3\n");
    EXPECT_EQ(focusedText(), "3");
}

TEST_F(PrintDialog, PrintsAnAddressCardFromTheMenuWithTheMenusOff) {
    chooseMenu("Address Card Print");
    // The menus stay off until the dialog closes, so no second window can be opened from them
    // meanwhile.
    EXPECT_THROW(chooseMenu("Voucher Format Set"), std::exception);
    type("\nshah\n");
    alt('D');
    EXPECT_THAT(takeOpened(), ElementsAre(folder() + "/BILLS/ADCARD.PDF"));
    EXPECT_TRUE(pdfPages(app::gPdfPath).join("").contains("SHAH STORES"));
    alt('C');
    EXPECT_NO_THROW(chooseMenu("Voucher Format Set"));
}

TEST_F(PrintDialog, ReportsAFailureAndOpensNothing) {
    // Whatever printers the computer has, this print server has none.
    qputenv("CUPS_SERVER", QFile::encodeName(folder() + "/no.sock"));
    addQuotation(books(), 1, bolts(1));
    // A folder that is not empty takes the name of the PDF, so the file cannot be written or put
    // in its place.
    QDir(folder()).mkpath("BILLS/TAMRIN_QUOT_1.pdf/in the way");

    request(kind::Invoice);
    alt('P');
    EXPECT_THAT(takeMessages(), ElementsAre("Wrong Selection"));
    // A wrong selection has this title, whereas a failure of the printer comes under another one.
    EXPECT_EQ(lastTitle(), "Tamrin Message");
    alt('C');

    request(kind::Quotation, "1");
    alt('P');
    EXPECT_THAT(takeMessages(), ElementsAre("No default printer is set up."));
    EXPECT_NE(lastTitle(), "Tamrin Message");
    // The second attempt shows that the dialog can still be used after a failure.
    for (int attempt = 0; attempt < 2; ++attempt) {
        alt('D');
        EXPECT_TRUE(takeMessages().join("").contains("could not be written"));
    }
    EXPECT_THAT(takeOpened(), IsEmpty());
}

TEST_F(PrintDialog, OutlivesItsOpenerAndPrintsNothingForAReceipt) {
    request(kind::Receipt, "1");
    EXPECT_EQ(window<dlg1>().caption(), "Invoice Print");
    alt('D');
    EXPECT_THAT(takeOpened(), IsEmpty());
    alt('C');

    request(kind::Quotation);
    window<Opener>().unload();
    // Deferred deletion waits for the event loop; this carries it out now, so the opener is really
    // gone when the dialog closes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    type("\x1b");
    // The count covers both dialogs of this test, not just the second.
    EXPECT_EQ(m_handedBack, 1);
    EXPECT_EQ(app::gOpenForms, 0);
}

} // namespace
} // namespace printing::fixtures
