/*
 * Posts sales and receipts and compares the two printed forms of an account: the plain statement
 * with its running balance, and the T-ledger with credits on the left and debits on the right. The
 * helpers turn a report into lines of cells joined by bars, so an expected page reads as text.
 * trade sets up one month with entries on and just outside its borders. The last test makes random
 * saves and deletes and checks that both forms close at the balance stored in the account.
 */
#include "accounts/ledger.h"
#include "accounts/ledger_fixture.h"
#include "accounts/receipt_store.h"
#include "accounts/statement.h"
#include "platform/values/number.h"

#include <random>
#include <set>

namespace {

using namespace accounts;
using testing::ElementsAre;
using enum ledger::Side;

class Statement : public support::LedgerFixture {
protected:
    // Bill 3 is named B3. Only the party's row carries the narration, so the statement of X90002
    // shows none.
    void sell(double number, QDate date, const QString& party, double amount, const QString& narration = {}) {
        const QString bill = QString("B%1").arg(number);
        ledger::replace(
            books, {"SA", number, date},
            {{Debit, party, "X90002", amount, bill, narration}, {Credit, "X90002", party, amount, bill}});
    }
    // The cheque number, the bank and the narration go on the party's row alone; the cash row
    // stays bare.
    void receive(double number, QDate date, const QString& party, double amount, const QString& cheque = ".",
                 const QString& narration = ".", const QString& cash = "X90005") {
        ledger::replace(
            books, {"RC", number, date},
            {{Debit, cash, party, amount},
             {Credit, party, cash, amount, "", narration, {{"CHQ_NO", cheque}, {"NARR1", "SBI"}}}});
    }

    /// ASHA STORES owes 1200 on 1 May, and has two sales and two receipts in that month.
    void trade() {
        books.execute("UPDATE ACCOUNT SET ACC_NAME = 'SALES' WHERE ACC_CD = 'X90002'");
        // 30 April is the day before the month, so this sale goes into the opening balance: 1000 +
        // 200 = 1200.
        sell(1, QDate(2026, 4, 30), "A00001", 200);
        receive(1, may(1), "A00001", 1700.5, "4711", "AGAINST THE BILLS OF APRIL");
        // Posted before sale 2 although it is dated later, so the statement has to sort by date.
        sell(3, may(31), "A00001", 80, "GOODS SENT BY ROAD TO THE GODOWN AT NARODA");
        sell(2, may(1), "A00001", 500.5, "GOODS SENT BY ROAD TO THE GODOWN AT");
        receive(2, may(9), "A00001", 20, ".", "  .");
        // The day after the month; it must not appear.
        sell(4, QDate(2026, 6, 1), "A00001", 9);
        // Sale 2 gets a line for its transport, "VRL -  - 4". Sale 3 has no transporter and gets
        // no such line, although it has parcels.
        for (const auto& [number, transport] : {std::pair{2, "VRL"}, {3, ""}})
            books.insert("SALE", {{"VOUCH_NO", number},
                                  {"BOOK_CD", "SA"},
                                  {"TRANSPORT", transport},
                                  {"GR_NO", ""},
                                  {"PARCLE", "4"}});
    }

    static QDate may(int day) { return {2026, 5, day}; }
    // The last date is the start of the year; sales before it are not brought forward for an
    // account such as X90002.
    static StatementRequest ofMay(const QString& code, bool withNarration = false) {
        return {{code}, {may(1), may(31)}, withNarration, QDate(2026, 4, 1)};
    }
    QStringList plain(const StatementRequest& request) {
        return support::rowsOf(BuildLedgerStatement(books, request));
    }
    QStringList twoSided(const StatementRequest& request) {
        return support::rowsOf(BuildTLedgerStatement(books, request));
    }
    /// The rows that a page may begin with.
    static QList<int> pageStarts(const reportout::ReportTable& table) {
        // Row 0 has no row above it, so the search begins at 1.
        QList<int> rows;
        for (int row = 1; row < table.rowCount(); ++row) {
            if (!table.keepsWithRowAbove(row))
                rows << row;
        }
        return rows;
    }
};

TEST_F(Statement, RunsTheBalanceFromOpeningToClosing) {
    trade();
    // The balance runs 1200 + 500.50 - 1700.50 - 20 + 80 = 60, and a balance of exactly zero is
    // marked Cr. The closing 60 stands in the credit column, so that both columns total 1780.50.
    QStringList expected{"||||OPENING BALANCE|1200.00||1200.00|Dr",
                         "2|01/05/26|B2|SA|SALES|500.50||1700.50|Dr",
                         "||||GOODS SENT BY ROAD TO THE GODOWN AT",
                         "||||VRL -  - 4",
                         "1|01/05/26|4711|RC|CASH A/C||1700.50|0.00|Cr",
                         "||||AGAINST THE BILLS OF APRIL",
                         "2|09/05/26||RC|CASH A/C||20.00|20.00|Cr",
                         "3|31/05/26|B3|SA|SALES|80.00||60.00|Dr",
                         "||||GOODS SENT BY ROAD TO THE GODOWN ",
                         "||||AT NARODA",
                         "",
                         "||||Transactions : Dr : 2  Cr : 2|580.50|1720.50",
                         "||||**Closing Balance Dr.||60.00",
                         "||||***TOTAL AMOUNT|1780.50|1780.50"};
    EXPECT_EQ(plain(ofMay("A00001", true)), expected);
    // An entry's notes keep with it on a page, and the summary with the last entry.
    EXPECT_EQ(pageStarts(BuildLedgerStatement(books, ofMay("A00001", true))),
              QList<int>({1, 2, 5, 7, 8, 13}));
    // The positions of the five note lines, removed from the highest down so that the remaining
    // positions stay right.
    for (const int note : {9, 8, 5, 3, 2})
        expected.removeAt(note);
    EXPECT_EQ(plain(ofMay("A00001")), expected);
}

TEST_F(Statement, TheTLedgerRunsEachSideOnItsOwn) {
    trade();
    // The debit closing of 60 stands on the credit side: 1720.50 + 60 = 1780.50, the same as 1200
    // + 580.50 on the other.
    const QStringList summary{"",
                              "|||Transaction Total   Cr : 2|1720.50||||Transaction Total   Dr : 2|580.50",
                              "|||**Closing Bal. Dr.|60.00", "|||Total |1780.50||||Total |1780.50"};
    EXPECT_EQ(twoSided(ofMay("A00001")),
              QStringList({"1|RC|01/05/26|CASH A/C|1700.50||||OPENING BALANCE|1200.00",
                           "2|RC|09/05/26|CASH A/C|20.00|2|SA|01/05/26|SALES|500.50",
                           "|||||3|SA|31/05/26|SALES|80.00"}) +
                  summary);
    // With their notes, the n-th entries of the two sides begin on one row, and their notes keep with them.
    const StatementRequest withNotes = ofMay("A00001", true);
    // The columns are narrower than in the plain statement: the narration of 35 characters fits on
    // one line there, but here its last word moves to a second.
    EXPECT_EQ(twoSided(withNotes),
              QStringList({"1|RC|01/05/26|CASH A/C|1700.50||||OPENING BALANCE|1200.00",
                           // A narration of 26 characters goes on its second line, the first empty.
                           "|||Ch.No.: 4711 - SBI", "", "|||AGAINST THE BILLS OF APRIL",
                           "2|RC|09/05/26|CASH A/C|20.00|2|SA|01/05/26|SALES|500.50", "|||||||B2",
                           "||||||||GOODS SENT BY ROAD TO THE GODOWN ", "||||||||AT",
                           "|||||3|SA|31/05/26|SALES|80.00", "|||||||B3",
                           "||||||||GOODS SENT BY ROAD TO THE GODOWN ", "||||||||AT NARODA"}) +
                  summary);
    // Table rows count one ahead of the list above: its entries at 0, 4 and 8 are rows 1, 5 and 9.
    EXPECT_EQ(pageStarts(BuildTLedgerStatement(books, withNotes)), QList<int>({1, 5, 9}));
}

TEST_F(Statement, AnAccountSettledInPaiseOpensAtNothing) {
    // As doubles, 0.1 + 0.2 - 0.3 leaves a tiny remainder, which would print an opening balance of
    // 0.00 with a side. Counted in paise it is nothing, and the account looks like NOBODY, a code
    // that does not exist.
    sell(1, QDate(2026, 4, 2), "A00002", 0.1);
    sell(2, QDate(2026, 4, 2), "A00002", 0.2);
    receive(1, QDate(2026, 4, 3), "A00002", 0.3);
    for (const char* code : {"A00002", "NOBODY"}) {
        EXPECT_THAT(plain(ofMay(code)),
                    ElementsAre("", "||||Transactions : Dr : 0  Cr : 0|0.00|0.00",
                                "||||**Closing Balance Cr.|0.00", "||||***TOTAL AMOUNT|0.00|0.00"));
        EXPECT_THAT(twoSided(ofMay(code)),
                    ElementsAre("|||OPENING BALANCE|0.00", "",
                                "|||Transaction Total   Cr : 0|0.00||||Transaction Total   Dr : 0|0.00",
                                "|||**Closing Bal. Dr.|0.00||||**Closing Bal. Cr.|0.00",
                                "|||Total |0.00||||Total |0.00"));
    }
}

TEST_F(Statement, NegativeAmountsKeepTheirSignAndACreditReplacesTheZeroOpening) {
    // A credit of -30 raises the balance to 30, and the sale of -10 brings it to 20. GONE is no
    // account, so its name stays empty.
    receive(1, may(2), "A00002", -30, ".", ".", "GONE");
    sell(1, may(3), "A00002", -10);
    books.execute("UPDATE ACCOUNT SET ACC_NAME = 'SALES' WHERE ACC_CD = 'X90002'");
    EXPECT_THAT(twoSided(ofMay("A00002")).first(2),
                ElementsAre("1|RC|02/05/26||-30.00", "|||||1|SA|03/05/26|SALES|-10.00"));
    const QStringList statement = plain(ofMay("A00002"));
    EXPECT_EQ(statement[1], "1|03/05/26|B1|SA|SALES|-10.00||20.00|Dr");
    EXPECT_EQ(statement[4], "||||**Closing Balance Dr.||20.00");
    EXPECT_EQ(balance("A00002"), 20);
}

TEST_F(Statement, OnlyTheBalanceSheetBringsEarlierYearsForward) {
    // The last day of the earlier year; the next sale is on the first day of this one.
    sell(1, QDate(2026, 3, 31), "A00002", 70);
    sell(2, QDate(2026, 4, 1), "A00002", 5);
    // A party account brings both sales forward, 70 + 5, while X90002 below begins the year afresh
    // with 5.
    EXPECT_EQ(plain(ofMay("A00002")).first(), "||||OPENING BALANCE|75.00||75.00|Dr");
    EXPECT_THAT(plain(ofMay("X90002")),
                ElementsAre("||||OPENING BALANCE||5.00|5.00|Cr", "",
                            "||||Transactions : Dr : 0  Cr : 0|0.00|0.00", "||||**Closing Balance Cr.|5.00",
                            "||||***TOTAL AMOUNT|5.00|5.00"));
    // The T-ledger makes no such distinction and opens X90002 with both years, 75.
    const QStringList sales = twoSided(ofMay("X90002"));
    EXPECT_EQ(sales[0], "|||OPENING BALANCE|75.00");
    EXPECT_EQ(sales[3], "||||||||**Closing Bal. Cr.|75.00");
}

TEST_F(Statement, BothClosingBalancesAreTheStoredOneAfterEverySaveAndDelete) {
    // The one account that starts on the credit side, so closings of both signs are met.
    support::addParty(books, {.code = "A00003", .name = "CHETAN AGENCY", .openingBalance = -77.77});
    const values::Period year = support::TestBooks::period();
    // The closing amount stands on the side opposite to the balance.
    const auto closings = [&](const QString& code) {
        const StatementRequest request{{code}, year, false, year.from};
        const reportout::ReportTable plain = BuildLedgerStatement(books, request);
        const reportout::ReportTable twoSided = BuildTLedgerStatement(books, request);
        const auto amount = [](const reportout::ReportTable& table, int column) {
            // The closing balance is on the last row but one. An empty cell converts to 0, so the
            // side without an amount drops out of the difference.
            return values::toPaise(table.cellText(table.rowCount() - 2, column).toDouble());
        };
        // A debit closing stands in the credit column, so credit less debit gives a positive
        // number for a debit, as in CL_BAL.
        return std::pair{amount(plain, 6) - amount(plain, 5), amount(twoSided, 4) - amount(twoSided, 9)};
    };

    // One transaction spares the run a flush to the disk for every save.
    const db::Transaction run(books);
    // A fixed seed, and a remainder instead of a standard distribution, whose results may differ
    // between libraries: a failing step can be repeated.
    std::mt19937 random(2024);
    const auto pick = [&](int first, int last) {
        // Both ends are included.
        return first + static_cast<int>(random() % (last - first + 1));
    };
    // The numbers now in the books; they decide whether the next step adds, changes or deletes.
    std::set<double> stored;
    for (int step = 0; step < 60; ++step) {
        SCOPED_TRACE(step);
        // Only six numbers for 60 steps, so that the same receipts are changed and deleted again
        // and again.
        const double number = pick(1, 6);
        const bool known = stored.contains(number);
        // A stored receipt is deleted about once in four times and changed otherwise.
        if (known && pick(0, 3) == 0) {
            deleteReceipt(books, number);
            stored.erase(number);
        } else {
            // The days 0 to 364 cover exactly 1 April 2026 to 31 March 2027, and the amounts run
            // from 0.01 to 9999.99, so no save is refused.
            saveReceipt(books,
                        {number, year.from.addDays(pick(0, 364)), "X90005",
                         QString("A0000%1").arg(pick(1, 3)), pick(1, 999999) / 100.0},
                        year, known ? std::optional(number) : std::nullopt);
            stored.insert(number);
        }
        // X90005 takes part in every receipt, the three parties only in some, and all four must
        // agree after each step.
        for (const char* code : {"A00001", "A00002", "A00003", "X90005"}) {
            const values::Paise closing = values::toPaise(balance(code));
            EXPECT_EQ(closings(code), std::pair(closing, closing)) << code;
        }
    }
}

} // namespace
