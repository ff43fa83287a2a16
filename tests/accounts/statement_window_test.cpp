/*
 * Drives the account statement window by menu, key and button, and checks the same entry in the
 * grid, in the saved PDF and on paper. The fixture puts one receipt of 400.50 into the books, and
 * the tests look for its row in all three places. Messages and opened files gather as the window
 * works, and taking them empties the list, so a check covers what came since the last one. An
 * answer has to be queued before the key that raises its question.
 */
#include "accounts/ledger_fixture.h"
#include "accounts/receipt_store.h"
#include "accounts/statement_window.h"
#include "platform/desktop/system_printer.h"
#include "support/pdf_text.h"
#include "support/window_test.h"

namespace {

using accounts::regdlg1;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class StatementWindow : public support::WindowTest {
protected:
    StatementWindow() {
        support::addCustomers(books());
        // The account starts from 1000.00, so this receipt leaves 1000.00 - 400.50 = 599.50 Dr,
        // the balance looked for below.
        accounts::saveReceipt(books(), {63, QDate(2026, 5, 1), "X90005", "A00001", 400.5, "BY HAND"},
                              app::accountingPeriod());
    }

    // The default printer is set for the whole program, so it must be put back or a later test
    // would print into this test's folder.
    ~StatementWindow() override { desktop::setDefaultPrinter(nullptr); }

    static forms::Grid& grid() { return window<regdlg1>().grid(); }
    /// A statement of the same minute as one before it takes the next free name.
    std::string pdfText(const QString& name = "LDGR261214_1030") {
        const QString path = folder() + "/BILLS/" + name + ".pdf";
        alt('D');
        EXPECT_THAT(takeOpened(), ElementsAre(path));
        return pdfPages(path).join('\n').toStdString();
    }
    std::string printedText() {
        const QString path = folder() + "/printed.pdf";
        // Paper is a PDF file here, so a printout is read back in the same way as a saved
        // statement.
        desktop::setDefaultPrinter(desktop::filePrinter(path));
        alt('P');
        return pdfPages(path).join('\n').toStdString();
    }
};

TEST_F(StatementWindow, ShowsAPickedAccountAndPutsItOnPaperWithOrWithoutNumbers) {
    chooseMenu("Partty Ledger");
    type("\nasha\n\n");
    EXPECT_EQ(window<regdlg1>().caption(), "ACCOUNT Statement For ASHA STORES");
    answer("n");
    type("\n\n\n");
    EXPECT_TRUE(grid().hasFocus());
    EXPECT_EQ(grid().cellText(2, 4), "BY HAND");
    EXPECT_EQ(grid().cellText(grid().rowCount() - 2, 6), "599.50");

    // This "n" keeps the voucher numbers for one statement, whose row begins with 63. The later
    // questions go unanswered and take the default, so those rows begin with the date, which the
    // leading line break in the expected text proves.
    answer("n");
    const std::string whole = pdfText();
    EXPECT_THAT(whole, HasSubstr("63 01/05/26 63 RC CASH A/C 400.50 599.50 Dr"));
    EXPECT_THAT(whole, HasSubstr("From : 01/04/2026 To : 14/12/2026"));
    EXPECT_THAT(pdfText("LDGR261214_1030_2"), HasSubstr("\n01/05/26 63 RC CASH A/C 400.50 599.50 Dr"));
    EXPECT_THAT(printedText(), HasSubstr("\n01/05/26 63 RC CASH A/C"));
    EXPECT_THAT(takeMessages(), ElementsAre("Without NARRATION", "Without Voucher No.", "Without Voucher No.",
                                            "Without Voucher No."));
}

TEST_F(StatementWindow, TheTLedgerStaysOneAndIsHeadedByTheAccountInTheCodeBox) {
    chooseMenu("T-Ledger");
    // The print kind is a global that menu items set. Changing it while the window is open must
    // not turn this T-Ledger into another kind of print.
    app::gPrintKind = "ADDRESS";
    type("a00002\n\n\n");
    // The code is replaced after A00002 was typed, so the heading has to come from the box as it
    // stands now.
    window<regdlg1>().box(regdlg1::Code).setText("A00001");
    type("\n");
    EXPECT_EQ(window<regdlg1>().caption(),
              "ACCOUNT Statement For : ASHA STORES - 4 MILL ROAD GATE 2 NARODA AHMEDABAD");
    EXPECT_THAT(pdfText(), HasSubstr("63 RC 01/05/26 CASH A/C 400.50 OPENING BALANCE 1000.00"));
    EXPECT_THAT(printedText(), HasSubstr("63 RC 01/05/26 CASH A/C"));
    EXPECT_THAT(takeMessages(), ElementsAre("Without NARRATION"));
}

TEST_F(StatementWindow, NothingIsShownOrWrittenBeforeAnAccountAndTwoDates) {
    chooseMenu("Partty Ledger");
    for (const char button : {'S', 'P', 'E', 'D'})
        alt(button);
    EXPECT_THAT(takeOpened(), IsEmpty());
    click(window<regdlg1>().box(regdlg1::Code));
    // The digits 31022026 are shown as 31/02/2026, and the focus stays on the refused date.
    type("nobody\na00001\n31022026\n");
    EXPECT_EQ(focusedText(), "31/02/2026");
    EXPECT_FALSE(grid().isVisible());
    type("\x1b");
    // The first message belongs to the unknown party, so the four buttons pressed before it raised
    // none.
    EXPECT_THAT(takeMessages(), ElementsAre("PARTY DOES NOT EXIST",
                                            "31/02/2026 is not a date: February 2026 has 28 days", "Exit"));
    EXPECT_EQ(app::gOpenForms, 0);
}

} // namespace
