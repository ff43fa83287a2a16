/*
 * Saves, changes, deletes and finds receipts directly through the store, without a window. A save
 * writes the RPTPAY row, its two ALEDGER rows and the balances, and the tests compare all three.
 * Refused or failed saves must leave what was stored before, which is why the receipt is read back
 * after them.
 */
#include "accounts/ledger.h"
#include "accounts/ledger_fixture.h"
#include "accounts/receipt_store.h"

namespace {

using namespace accounts;
using testing::ElementsAre;

class Receipts : public support::LedgerFixture {
protected:
    // Without loadedNo the receipt is saved as a new one; with it, as a change of the stored
    // receipt of that number.
    void save(const Receipt& receipt, std::optional<double> loadedNo = {}) {
        saveReceipt(books, receipt, support::TestBooks::period(), loadedNo);
    }

    const QDate day{2026, 5, 1};
    const Receipt seventh{7, day, "X90005", "A00001", 400.5, "ON A/C", "7"};
};

TEST_F(Receipts, AreStoredAndPostedToThePaisa) {
    EXPECT_EQ(NextReceiptNo(books), 1);
    books.execute("UPDATE ACCOUNT SET GSTINNO = NULL");
    // A voucher of book CM with the number that the receipt will get. The save takes its rows
    // away: only RC rows are left below, and X90005 stands at 400.5 instead of 395.5.
    ledger::replace(
        books, {"CM", 7, day},
        {{ledger::Side::Debit, "A00002", "X90005", 5}, {ledger::Side::Credit, "X90005", "A00002", 5}});

    // The untidy input is stored trimmed, the party in capitals and the amount as 400.5. The last
    // text keeps its zeros in RPTPAY, as 007, but reaches the ledger as 7.
    save({7, day, "X90005", " a00001", 400.505, " ON A/C ", "007 "});
    EXPECT_THAT(rows("SELECT * FROM RPTPAY"),
                ElementsAre("7|2026-05-01|007|RC|X90005|A00001|400.5|A|ON A/C|.|.|.|2026-05-01|."));
    EXPECT_THAT(rows("SELECT * FROM ALEDGER"),
                ElementsAre("2026-05-01|7|RC|D|X90005|A00001|400.5|7|ON A/C|0|.|2026-05-01|A|.|Null|7|0",
                            "2026-05-01|7|RC|C|A00001|X90005|400.5|7|ON A/C|0|.|2026-05-01|A|.|Null|7|0"));
    EXPECT_EQ(balance("A00001"), 599.5);
    EXPECT_EQ(balance("X90005"), 400.5);
    EXPECT_THAT(rows("SELECT DISTINCT GSTINNO FROM ACCOUNT"), ElementsAre("."));
    EXPECT_EQ(NextReceiptNo(books), 8);
}

TEST_F(Receipts, TheSaveChecksWhatEnterChecks) {
    save(seventh);
    // Receipt 2 is saved after 7, yet the next number stays 8, so it follows the highest number
    // and not the latest save.
    save({2, day, "X90005", "A00002", 1});
    const QString outside = "Pl. Enter Date Between 01/Apr/2026 and 31/Mar/2027";
    // Each case breaks one rule. The underscore in A0000_ would match A00001 if the code were
    // sought as a LIKE pattern, 1 April 2027 is the first day after the period, and 0.004 is
    // nothing once rounded to paise. Number 7 loaded as 2 is refused although both receipts exist,
    // since a change may not move to another number.
    const struct {
        Receipt receipt;
        QString message;
        std::optional<double> loadedNo;
    } cases[] = {{{0, day, "X90005", "A00001", 1}, "Invalid Entry"},
                 {{8, day, "", "A00001", 1}, "Invalid Entry"},
                 {{8, day, "X90005", "A0000_", 1}, "Invalid Entry"},
                 {{7, day, "X90005", "A00001", 1}, "Voucher No. already exists"},
                 {{7, day, "X90005", "A00001", 1}, "Invalid Entry", 2},
                 {{8, day, "X90005", "A00001", 1}, "VOUCHER DOES NOT EXISTS", 8},
                 {{8, {}, "X90005", "A00001", 1}, outside},
                 {{8, QDate(2027, 4, 1), "X90005", "A00001", 1}, outside},
                 {{8, day, "X90005", "x90005", 1}, " BOTH THE CODE CAN NOT BE SAME"},
                 {{8, day, "X90005", "A00001", 0.004}, "CAN NOT ACCEPT"},
                 {{7, day, "X90005", "A00001", -5}, "CAN NOT ACCEPT", 7}};
    for (const auto& refused : cases)
        EXPECT_THAT([&] { save(refused.receipt, refused.loadedNo); },
                    testing::ThrowsMessage<ReceiptRefusal>(refused.message.toStdString()));
    EXPECT_EQ(FindReceipt(books, 7), seventh);
    EXPECT_EQ(NextReceiptNo(books), 8);
}

TEST_F(Receipts, AFailedChangeOrDeleteKeepsTheReceipt) {
    save(seventh);
    // Without ALEDGER the ledger's part of the work must fail, so an unchanged receipt shows that
    // both parts are undone together.
    books.execute("DROP TABLE ALEDGER");
    EXPECT_THROW(save({7, day, "X90005", "A00002", 1}, 7), db::Error);
    EXPECT_THROW(deleteReceipt(books, 7), db::Error);
    EXPECT_EQ(FindReceipt(books, 7), seventh);
}

TEST_F(Receipts, ASaveSumsAfreshTheBalancesThatAnotherProgramSpoiled) {
    save(seventh);
    // 9e999 is stored as infinity. Neither taking the old amount off an infinite row nor adding to
    // the text abc gives a balance, so 1000 - 300 = 700 needs a fresh sum.
    fromOutside("UPDATE ALEDGER SET VOUCH_AMT = 9e999 WHERE VOUCH_TYPE = 'D';"
                "UPDATE ACCOUNT SET CL_BAL = 'abc' WHERE ACC_CD = 'A00001'");
    save({7, day, "X90005", "A00001", 300, "ON A/C", "7"}, 7);
    EXPECT_EQ(balance("A00001"), 700);
    EXPECT_EQ(balance("X90005"), 300);
}

} // namespace
