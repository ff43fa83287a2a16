/*
 * Works the receipt window as a user would, by keys and clicks, and compares the stored receipts,
 * the balances and the dialogs. The fixture stores receipts 3 and 7 and opens the window from the
 * menu; reply types keys and gathers the messages they caused. Keys go to whatever has the focus,
 * so the strings depend on the order of the boxes: date, party, amount, narration, save. The
 * number box stands before the date and is skipped when adding.
 */
#include "accounts/ledger_fixture.h"
#include "accounts/receipt_window.h"
#include "app/lookup_window.h"
#include "support/window_test.h"

namespace {

using accounts::bwrcpy;
using testing::ElementsAre;

class ReceiptWindow : public support::WindowTest {
protected:
    // The gap between 3 and 7 gives number 4 for the tests of a receipt that does not exist, and
    // makes 8 the next free one.
    ReceiptWindow() {
        support::addCustomers(books());
        accounts::saveReceipt(books(), {3, QDate(2026, 5, 1), "X90005", "A00001", 400.5, "BY HAND"},
                              app::accountingPeriod());
        accounts::saveReceipt(books(), {7, QDate(2026, 6, 2), "X90005", "A00002", 25, "ADVANCE"},
                              app::accountingPeriod());
        chooseMenu("Receipts");
    }

    static forms::TextBox& box(bwrcpy::Box box) { return window<bwrcpy>().box(box); }
    QStringList receipts() {
        return rows("SELECT VOUCH_NO, VOUCH_DT, PARTY_CD, AMOUNT, NARRATION FROM RPTPAY ORDER BY VOUCH_NO");
    }
    double balance(const QString& account) { return support::balanceOf(books(), account); }
    /// Types, and returns what the dialogs said.
    QString reply(const QString& keys) {
        type(keys);
        return takeMessages().join('|');
    }

    // What receipts() returns for untouched books; tests compare with it to show that nothing was
    // written.
    const QStringList stored{"3|2026-05-01|A00001|400.5|BY HAND", "7|2026-06-02|A00002|25|ADVANCE"};
};

TEST_F(ReceiptWindow, AReceiptIsAddedWithEnterAlone) {
    type("\n");
    EXPECT_EQ(window<bwrcpy>().caption(), "RECEIPT ENTRY : ADD MODE");
    // The first Enter accepts the offered date, the second opens the finder from the empty party
    // box. There "ash" and Enter pick ASHA STORES, and the last Enter leaves the box, which shows
    // the balance 1000 - 400.5.
    type("\n\nash\n\n");
    EXPECT_EQ(box(bwrcpy::PartyBalance).text(), "599.5");
    // The letter is dropped while typing, which leaves 99.50.
    type("9x9.50\n");
    // F1 in the narration offers the stored ones: "han" picks BY HAND, and " too" is then typed
    // behind it.
    press(Qt::Key_F1);
    EXPECT_EQ(reply("han\n too\n\n"),
              QString(60, ' ') +
                  "RECEIPT ENTRY Saved\r\n\r\n   Entry No   : 8\r\n   Party Name : ASHA STORES\r\n"
                  "   AMOUNT     : 99.50\r\n\r\n   Press ok to Proceed ");
    EXPECT_EQ(receipts(), stored + QStringList{"8|2026-12-14|A00001|99.5|BY HAND TOO"});
    EXPECT_EQ(balance("A00001"), 500);
    EXPECT_EQ(focusedText(), "&Add");
    EXPECT_EQ(window<bwrcpy>().caption(), "RECEIPT ENTRY");
}

TEST_F(ReceiptWindow, EnterRefusesEachBadBoxAndStaysInIt) {
    alt('A');
    // Adding starts in the date box, so Shift+Tab is needed to reach the number.
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(reply("7\n"), "VOUCHER ALREADY EXISTS");
    EXPECT_EQ(reply("9\n01042027\n"), "Pl. Enter Date Between 01/Apr/2026 and 31/Mar/2027");
    EXPECT_EQ(lastTitle(), "Tamrin Message");
    // 31 March 2027 is the last day of the period and is accepted, so the refusal comes from the
    // party box.
    EXPECT_EQ(reply("31032027\nz\n"), "PARTY DOES NOT EXIST");
    EXPECT_EQ(reply("x90005\n"), " BOTH THE CODE CAN NOT BE SAME");
    // Two refusals: Enter on the empty amount, then -5.
    EXPECT_EQ(reply("a00002\n\n-5\n"), "CAN NOT ACCEPT|CAN NOT ACCEPT");
    EXPECT_TRUE(reply("0.5\n\n\n").contains("Saved"));
    EXPECT_EQ(receipts().last(), "9|2027-03-31|A00002|0.5|");
}

TEST_F(ReceiptWindow, EachFinderFindsAReceipt) {
    books().execute("UPDATE RPTPAY SET CHQ_NO = '4711' WHERE VOUCH_NO = 3");
    alt('M');
    // The same receipt is sought by party name, number, cheque number and amount. The finder opens
    // on receipt 7, so arriving at 3 shows that the typed text moved the choice.
    for (const auto& [key, sought] :
         {std::pair{Qt::Key_Return, "asha"}, {Qt::Key_F1, "3"}, {Qt::Key_F3, "47"}, {Qt::Key_F4, "400.5"}}) {
        press(key);
        EXPECT_EQ(window<app::FRMHLP>().list().cellText(0, 0), "7");
        type(QString(sought) + "\n");
        EXPECT_EQ(focusedText(), "3") << sought;
        // Empties the number box, as Enter opens the finder only from an empty one.
        type("\b");
    }
    press(Qt::Key_F2);
    press(Qt::Key_F5);
    type("\t\t");
    press(Qt::Key_F2);
    // From the party box the finder lists accounts, one row for each in ACCOUNT.
    EXPECT_EQ(window<app::FRMHLP>().list().rowCount(), rows("SELECT ACC_CD FROM ACCOUNT").size());
}

TEST_F(ReceiptWindow, AChangeOfPartyPutsBothBalancesRight) {
    alt('M');
    EXPECT_EQ(reply("4\n"), "VOUCHER DOES NOT EXISTS");
    type("3\n");
    EXPECT_EQ(focusedText(), "01/05/2026");
    EXPECT_EQ(box(bwrcpy::CashName).text(), "CASH A/C");
    EXPECT_TRUE(reply("\na00002\t\n\n\n").contains("BHAVIN & CO"));
    EXPECT_THAT(receipts(), ElementsAre("3|2026-05-01|A00002|400.5|BY HAND", stored[1]));
    // The old party is back at its opening 1000, and the new one has -25 - 400.5.
    EXPECT_EQ(balance("A00001"), 1000);
    EXPECT_EQ(balance("A00002"), -425.5);
}

TEST_F(ReceiptWindow, ASaveThatPassedTheBoxesByWritesNothing) {
    alt('A');
    // Tab leaves a box without the check that Enter makes, so the empty amount is met only by the
    // save.
    EXPECT_EQ(reply("\ta00001\t\t\n\n"), "CAN NOT ACCEPT");
    // Set from code, the number passes no check in its box either.
    box(bwrcpy::Number).setText("7");
    EXPECT_EQ(reply("5\n\n\n"), "Voucher No. already exists");
    EXPECT_EQ(focusedText(), "&Cancel");
    type("\n");

    alt('M');
    // Tab leaves number 7 typed but not loaded, and a change without a loaded receipt is refused.
    EXPECT_EQ(reply("7\t\ta00001\n5\n\n\n"), "Invalid Entry");
    EXPECT_EQ(lastTitle(), "Tamrin Check");
    click(box(bwrcpy::Number));
    type("\b3\n");
    // Receipt 3 is loaded, then its number is altered to one that also exists; the save must not
    // write over receipt 7.
    box(bwrcpy::Number).setText("7");
    EXPECT_EQ(reply("\n\n\n\n\n"), "Invalid Entry");
    EXPECT_EQ(receipts(), stored);
}

TEST_F(ReceiptWindow, AFailedSaveKeepsTheEntry) {
    books().execute("DROP TABLE ALEDGER");
    EXPECT_THAT(reply("\n\na00001\n5\n\n\n").toStdString(), testing::HasSubstr("ALEDGER"));
    // The window stays in add mode with its boxes filled, so the user can try again.
    EXPECT_EQ(window<bwrcpy>().BWTRNMODE, app::EntryMode::Add);
    EXPECT_EQ(box(bwrcpy::Amount).text(), "5");
    EXPECT_EQ(receipts(), stored);
}

TEST_F(ReceiptWindow, ReceiptsAreDeletedOneAfterAnother) {
    alt('D');
    EXPECT_EQ(reply("4\n"), "PARTY DOES NOT EXIST");
    // Answers only the first question: receipt 7 is kept and receipt 3 deleted.
    answer("n");
    EXPECT_EQ(reply("7\n3\n"), "ARE YOU SURE|ARE YOU SURE");
    EXPECT_THAT(receipts(), ElementsAre(stored[1]));
    EXPECT_EQ(balance("A00001"), 1000);
    EXPECT_EQ(balance("X90005"), 25);
    EXPECT_EQ(reply("\x1b"), "Do you want to exit");
    EXPECT_EQ(app::gOpenForms, 0);
}

} // namespace
