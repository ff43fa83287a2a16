/*
 * Posts vouchers with ledger::replace and reads back the ALEDGER rows and account balances that it
 * leaves. Every voucher made by sell is one balanced pair of rows, a party against X90002, and
 * ledgerRows sorts the rows so that lists can be compared. The fixture's books open A00001 at
 * 1000, and the expected balances count from there.
 */
#include "accounts/ledger.h"
#include "accounts/ledger_fixture.h"

namespace {

using testing::ElementsAre;
using enum ledger::Side;

class Ledger : public support::LedgerFixture {
protected:
    void sell(const QString& book, double number, const QString& party, double amount) {
        ledger::replace(books, {book, number, QDate(2026, 5, 1)},
                        {{Debit, party, "X90002", amount}, {Credit, "X90002", party, amount}});
    }
    QStringList ledgerRows() {
        return rows("SELECT BOOK_CD, VOUCH_NO, VOUCH_TYPE, PARTY_CD, VOUCH_AMT FROM ALEDGER ORDER BY "
                    "BOOK_CD, VOUCH_NO, VOUCH_TYPE");
    }
};

TEST_F(Ledger, AVoucherMovedToAnotherPartyAndThenRemovedLeavesNoTrace) {
    sell("CH", 7, "A00001", 0.1);
    sell("SA", 7, "A00001", 250.2);
    EXPECT_EQ(balance("A00001"), 1250.3);

    // Book and number together name a voucher: SA 7 is replaced, CH 7 stays, and X90002 comes to
    // -(0.1 + 99.99) = -100.09.
    sell("SA", 7, "a00002", 99.99);
    EXPECT_EQ(balance("A00001"), 1000.1);
    EXPECT_EQ(balance("A00002"), 99.99);
    EXPECT_EQ(balance("X90002"), -100.09);

    // An empty list of postings removes the voucher, and the key then needs no date.
    ledger::replace(books, {"SA", 7}, {});
    EXPECT_THAT(ledgerRows(), ElementsAre("CH|7|C|X90002|0.1", "CH|7|D|A00001|0.1"));
    EXPECT_EQ(balance("A00002"), 0);
    EXPECT_EQ(balance("X90002"), -0.1);
}

TEST_F(Ledger, WhatCannotBePostedChangesNothing) {
    sell("SA", 1, "A00001", 100);
    const QStringList before = ledgerRows();
    // In turn: sides that differ by a paisa, a text of 101 characters, and an amount that would
    // take A00001 to 1000 + 9999999999999.
    const ledger::Postings refused[] = {
        {{Debit, "A00001", "X90002", 100.01}, {Credit, "X90002", "A00001", 100}},
        {{Debit, "A00001", "X90002", 5}, {Credit, "X90002", "A00001", 5, QString(101, 'R')}},
        {{Debit, "A00001", "X90002", 9999999999999}, {Credit, "X90002", "A00001", 9999999999999}}};
    for (const ledger::Postings& postings : refused) {
        EXPECT_THROW(ledger::replace(books, {"SA", 1, QDate(2026, 5, 1)}, postings), values::Error);
        EXPECT_EQ(ledgerRows(), before);
        EXPECT_EQ(balance("A00001"), 1100);
    }
}

TEST_F(Ledger, ABalanceThatWasNeverComputedIsSummedAfresh) {
    sell("SA", 1, "A00001", 100);
    // A Null leaves nothing to add 50.25 to, so 1150.25 can only come from the opening 1000 and
    // both sales.
    books.execute("UPDATE ACCOUNT SET CL_BAL = NULL");
    sell("SA", 2, "A00001", 50.25);
    EXPECT_EQ(balance("A00001"), 1150.25);
    EXPECT_EQ(balance("X90002"), -150.25);
}

} // namespace
