/*
 * Random saves, changes and deletions, and in the second test harm as well, are let loose on one
 * set of books, with a re-post giving the result to compare against. step() draws a book and a
 * number and keeps m_stored in line with the vouchers saved, so that it knows a new voucher from a
 * change. The first test checks after a step that debits equal credits and that a full re-post
 * alters nothing. The second spoils rows with damage() and expects repostChanged to end where a
 * full re-post from the same state ends.
 */
#include "accounts/ledger_fixture.h"
#include "accounts/receipt_store.h"
#include "accounts/repost.h"
#include "challans/challan_store.h"
#include "sales/invoice_store.h"

#include <random>
#include <set>

namespace {

using support::TestBooks;
using testing::IsEmpty;

/// Saves, changes and deletes vouchers at random. All three books draw on the same few numbers, so that
/// a posting that minds the number but not the book is found out.
class RandomLedger : public support::LedgerFixture {
protected:
    // A00003 starts from -77.77 and not from nothing, so that a re-post which left out the opening
    // balance would show.
    RandomLedger() {
        support::addParty(books, {.code = "A00003", .name = "CHETAN AGENCY", .openingBalance = -77.77});
        support::addCategory(books);
        support::addItem(books, {.code = "I0000001", .name = "VALVE"});
    }

    // Draws one of 36 vouchers. One that is stored is deleted in one case out of three and changed
    // otherwise; one that is not is saved as new.
    void step() {
        const int book = pick(0, 2);
        const int number = pick(1, 12);
        // The voucher is entered in m_stored before it is saved, and insert tells whether it was
        // there already. refused() takes a new one out again.
        const bool stored = !m_stored.insert({book, number}).second;
        if (stored && pick(0, 2) == 0) {
            m_stored.erase({book, number});
            // Indexed by book: 0 is an invoice, 1 a challan, 2 a receipt, as in the saves below.
            // The array's type is deduced, so the three functions must keep the same signature.
            std::array{sales::deleteInvoice, challans::deleteChallan, accounts::deleteReceipt}[book](books,
                                                                                                     number);
            return;
        }
        const auto recalled = stored ? std::optional<double>(number) : std::nullopt;
        // A voucher that comes to less than nothing is refused, and leaves the books as they were.
        try {
            if (book == 0)
                sales::saveInvoice(books, invoice(number), TestBooks::period(), TestBooks::stamps(),
                                   recalled);
            else if (book == 1)
                challans::saveChallan(books, challan(number), TestBooks::stamps(), recalled);
            else
                accounts::saveReceipt(books, receipt(number), TestBooks::period(), recalled);
        } catch (const sales::Refusal& refusal) {
            refused(refusal.field() == sales::Field::Lines, stored, {book, number});
        } catch (const challans::Refusal& refusal) {
            refused(refusal.field() == challans::Field::Lines, stored, {book, number});
        }
    }

    // A total below zero is the one refusal expected. A refused change leaves the earlier voucher
    // in the books, so its entry in m_stored stays.
    void refused(bool belowZero, bool stored, std::pair<int, int> voucher) {
        ASSERT_TRUE(belowZero);
        if (!stored)
            m_stored.erase(voucher);
    }

    /// The rows that move a balance, and the balances to the last bit.
    QStringList state() {
        // Rows of nothing are left out, since a re-post with ZeroRows::Remove may take them away
        // without moving a balance.
        QStringList state =
            rows("SELECT BOOK_CD, VOUCH_NO, VOUCH_DT, VOUCH_TYPE, PARTY_CD, PARTY_TCD, VOUCH_AMT"
                 " FROM ALEDGER WHERE VOUCH_AMT <> 0");
        // Seventeen significant digits tell any two doubles apart.
        for (const db::Row& account : books.query("SELECT ACC_CD, CL_BAL FROM ACCOUNT"))
            state << account[0].text() + ' ' + QString::number(account[1].number(), 'g', 17);
        // Neither query asks for an order, and a re-post may write the rows in another one.
        state.sort();
        return state;
    }

    /// Harms the ledger, a balance or a voucher behind the program's back, as a crash, another program or a
    /// careless hand might.
    void damage() {
        const QStringList rows = this->rows("SELECT ROWID FROM ALEDGER");
        // An empty ledger gives 0, which matches no row there. pick(0, -1) would divide by a span
        // of 0.
        const db::Params row{rows.isEmpty() ? 0 : rows[pick(0, static_cast<int>(rows.size()) - 1)].toInt()};
        switch (pick(0, 8)) {
        case 0: books.execute("DELETE FROM ALEDGER WHERE ROWID = ?", row); break;
        case 1: books.execute("INSERT INTO ALEDGER SELECT * FROM ALEDGER WHERE ROWID = ?", row); break;
        case 2: books.execute("UPDATE ALEDGER SET VOUCH_AMT = VOUCH_AMT + 0.01 WHERE ROWID = ?", row); break;
        case 3:
            books.execute("UPDATE ALEDGER SET BOOK_CD = 'sa' WHERE ROWID = ? AND BOOK_CD = 'SA'", row);
            break;
        case 4: books.execute("UPDATE ALEDGER SET PARTY_BL = NULL WHERE ROWID = ?", row); break;
        case 5: books.execute("UPDATE ACCOUNT SET CL_BAL = CL_BAL + 0.01 WHERE ACC_CD = ?", {party()}); break;
        case 6:
            books.execute("UPDATE SALE SET NET_AMT = NET_AMT + 1, ITEM_AMT = ITEM_AMT + 1 WHERE VOUCH_NO = ?",
                          {pick(1, 12)});
            break;
        // A lone debit with no credit against it, under a number that may or may not belong to a
        // voucher.
        case 7:
            books.insert("ALEDGER", {{"VOUCH_NO", pick(1, 12)},
                                     {"BOOK_CD", std::array{"SA", "CH", "RC", "CM"}[pick(0, 3)]},
                                     {"VOUCH_TYPE", "D"},
                                     {"PARTY_CD", party()},
                                     {"VOUCH_AMT", price()}});
            break;
        default: books.execute("DELETE FROM ALEDGER"); break;
        }
    }

    // Both ends are included, and last must not be less than first: pick(0, 2) takes the remainder
    // by 3 and gives 0, 1 or 2.
    int pick(int first, int last) { return first + static_cast<int>(m_random() % (last - first + 1)); }

private:
    QDate date() { return TestBooks::period().from.addDays(pick(0, 364)); }
    // One of three parties, its code in capitals or with a small a, so that postings must find
    // their account either way.
    QString party() { return QString(pick(0, 1) ? "A0000%1" : "a0000%1").arg(pick(1, 3)); }
    /// With a third decimal, and now and then a return.
    double quantity() { return pick(1, 20000) / (pick(0, 7) == 0 ? -1000.0 : 1000.0); }
    double price() { return pick(10, 999999) / 1000.0; }

    sales::Invoice invoice(int number) {
        sales::Invoice invoice{static_cast<double>(number), date(), party(), "TAX", QString::number(number)};
        // Drawn once for the invoice, so that its lines agree: a rate of 5 is either 2.5 and 2.5
        // or 5 integrated.
        const bool withinState = pick(0, 1);
        for (int count = pick(1, 4); count > 0; --count) {
            const double rate = std::array{0.0, 0.25, 5.0, 18.0, 28.0}[pick(0, 4)];
            invoice.lines.push_back(sales::withTaxes(
                {"I0000001", "NOS", quantity(), price(), pick(0, 3) * 2.5,
                 withinState ? sales::Gst{rate / 2, rate / 2} : sales::Gst{.integrated = rate}}));
        }
        return invoice;
    }

    // The discount can reach almost 100 and so outweigh a small line, which is a second way to a
    // total below zero.
    challans::Challan challan(int number) {
        return {.number = static_cast<double>(number),
                .date = date(),
                .party = party(),
                .type = "SALE",
                .challanNo = QString::number(number),
                .lines = {{.itemCode = "I0000001", .unit = "NOS", .quantity = quantity(), .rate = price()}},
                .discount = price() / 10,
                .charges = price() / 10};
    }

    accounts::Receipt receipt(int number) {
        return {static_cast<double>(number), date(), "X90005", party(), price()};
    }

    // The fixed seed gives the same sequence of numbers in every run, and each test starts it
    // afresh.
    std::mt19937 m_random{1947};
    std::set<std::pair<int, int>> m_stored;
};

TEST_F(RandomLedger, AfterEveryStepTheBooksBalanceAndAgreeWithAFullRepost) {
    // One transaction spares the run a flush to the disk for every step.
    const db::Transaction run(books);
    for (int i = 0; i < 400; ++i) {
        SCOPED_TRACE(i);
        step();
        // Debits count up and the other rows down within a voucher, so a balanced one sums to 0
        // but for the rounding of doubles.
        ASSERT_THAT(rows("SELECT BOOK_CD, VOUCH_NO FROM ALEDGER GROUP BY BOOK_CD, VOUCH_NO"
                         " HAVING Abs(Sum(IIf(VOUCH_TYPE = 'D', VOUCH_AMT, -VOUCH_AMT))) > 0.000001"),
                    IsEmpty());

        // The re-post is rolled back, so that a drift of the running balances would add up.
        const QStringList kept = state();
        const db::Transaction trial(books);
        accounts::repost(books, accounts::ZeroRows::Remove);
        ASSERT_EQ(kept, state());
    }
    // Without rows from three books at the end, the checks above could have passed on a ledger
    // that was hardly used.
    EXPECT_EQ(rows("SELECT DISTINCT BOOK_CD FROM ALEDGER").size(), 3);
}

/// TOLVANE_LEDGER_STEPS asks for a longer run.
TEST_F(RandomLedger, OpeningTheBooksLeavesThemAsAFullRepostDoesAfterAnyDamage) {
    const db::Transaction run(books);
    // The variable must hold a whole number: toInt gives 0 for other text, and then no step is
    // run.
    const int steps = qEnvironmentVariable("TOLVANE_LEDGER_STEPS", "300").toInt();
    for (int i = 0; i < steps; ++i) {
        SCOPED_TRACE(i);
        // Either count may be 0, so that some rounds bring only changes, some only harm and some
        // nothing at all.
        for (int changes = pick(0, 2); changes > 0; --changes)
            step();
        for (int harms = pick(0, 2); harms > 0; --harms)
            damage();

        QStringList repostGives;
        {
            // The block ends the trial before repostChanged runs, which must meet the harm and not
            // the books already put right.
            const db::Transaction trial(books);
            accounts::repost(books, accounts::ZeroRows::Keep);
            repostGives = support::exactBooks(books);
        }
        accounts::repostChanged(books);
        ASSERT_EQ(support::exactBooks(books), repostGives);
    }
}

} // namespace
