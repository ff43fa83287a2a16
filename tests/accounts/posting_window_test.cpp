/*
 * Drives the posting window from the keyboard and checks its log, its messages and the balances
 * afterwards. The fixture stores a receipt of 400 and then alters only the voucher, so the ledger
 * and the voucher disagree when the window opens. A balance of 750 for A00001 therefore means that
 * the posting ran, and 600 that the ledger was left alone.
 */
#include "accounts/ledger_fixture.h"
#include "accounts/posting_window.h"
#include "accounts/receipt_store.h"
#include "support/window_test.h"

namespace {

using accounts::FRMPOST;
using testing::ElementsAre;

class PostingWindow : public support::WindowTest {
protected:
    /// The one receipt has changed behind the ledger's back.
    PostingWindow() {
        support::addCustomers(books());
        accounts::saveReceipt(books(), {1, QDate(2026, 5, 1), "X90005", "A00001", 400},
                              app::accountingPeriod());
        // Plain SQL changes RPTPAY alone; the ALEDGER rows and CL_BAL still say 400.
        books().execute("UPDATE RPTPAY SET AMOUNT = 250");
        chooseMenu("Posting");
    }
};

TEST_F(PostingWindow, EnterRepostsLogsEachStepAndCloses) {
    EXPECT_EQ(mainWindow().prompt(), "Press Enter To Do Posting.");
    QString log;
    // The log goes when the window closes, so it is copied at each change of focus and the last
    // copy is compared. With the window as context, the connection ends together with it.
    QObject::connect(qApp, &QApplication::focusChanged, &window<FRMPOST>(), [&] {
        if (const auto* posting = forms::loadedForm<FRMPOST>())
            log = posting->log();
    });
    type("\n");
    EXPECT_EQ(log, "Press Ok To Continue \n Progress ....\n Receipt Payment Posting ....       Done \n"
                   " Sales Posting ....       Done \n Challan Posting ....       Done \n"
                   " Updating Closing Balanes .....       Done ");
    EXPECT_THAT(takeMessages(), ElementsAre("POSTING IS COMPLETE"));
    EXPECT_EQ(support::balanceOf(books(), "A00001"), 750);
    EXPECT_EQ(app::gOpenForms, 0);
}

TEST_F(PostingWindow, AFailureIsReportedAndTheWindowCanBeLeft) {
    books().execute("DROP TABLE CHLN");
    type("\n");
    // The messages are joined by a bar and the pattern admits none, so exactly one message may
    // have appeared.
    EXPECT_THAT(takeMessages().join('|').toStdString(),
                testing::MatchesRegex("POSTING FAILED[^|]*CHLN[^|]*"));
    EXPECT_EQ(support::balanceOf(books(), "A00001"), 600);
    alt('C');
    EXPECT_EQ(app::gOpenForms, 0);
}

TEST_F(PostingWindow, AVoucherThatNoKeyCouldTypeIsNamedAndNothingIsPosted) {
    // The text goes into the database file itself, past the checks of the entry window.
    support::writeFromOutside(folder() + "/M00126.mdb", "UPDATE RPTPAY SET AMOUNT = 'abc'");
    type("\n");
    EXPECT_THAT(
        takeMessages(),
        ElementsAre("POSTING FAILED. The ledger is as it was before.\nVoucher 1 of book RC (bill No. 1) "
                    "cannot be posted: its AMOUNT holds \"abc\", which is not an amount."));
    EXPECT_THAT(rows("SELECT DISTINCT VOUCH_AMT FROM ALEDGER"), ElementsAre("400"));
    EXPECT_EQ(support::balanceOf(books(), "A00001"), 600);
}

} // namespace
