/*
 * Checks how delivery challans are totalled, saved, changed, deleted and numbered, against a real
 * book file. Saving writes a header, its lines and two ledger rows, and moves the balances of the
 * party and of X90002 by the net amount. A change is a save that also names the challan it
 * replaces. The tests compare rows as text, often taken before and after a call, to show that a
 * refused or failed call leaves the books as they were.
 */
#include "challans/challan_store.h"

#include "accounts/repost.h"
#include "support/printers.h"
#include "support/test_books.h"

namespace challans {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(ChallanAmounts, OnlyTheProposedDiscountIsRounded) {
    const Challan challan{.lines = {{.quantity = 3, .rate = 33.335}, {.quantity = 0.1, .rate = 9000}},
                          .discount = 1000,
                          .charges = 0.1};
    // The values are compared exactly, so totals must come without the tail of binary arithmetic.
    // Goods are 3 x 33.335 + 0.1 x 9000 = 1000.005, and the net is 1000.005 - 1000 + 0.1 = 0.105,
    // with its half paisa kept.
    EXPECT_EQ(totalsOf(challan).quantity, 3.1);
    EXPECT_EQ(totalsOf(challan).items, 1000.005);
    EXPECT_EQ(totalsOf(challan).net, 0.105);

    // At 2.5% these come to 25.125, 12.5 and 13.5. A half goes to the even rupee, so 12.5 gives 12
    // and 13.5 gives 14.
    const std::pair<double, double> discounts[] = {{1005, 25}, {500, 12}, {540, 14}};
    for (const auto& [items, discount] : discounts)
        EXPECT_EQ(proposedDiscount({.lines = {{.quantity = 1, .rate = items}}, .discountPercent = 2.5}),
                  discount);
}

class ChallanStore : public testing::Test {
protected:
    ChallanStore() {
        support::addParty(books, {"A00001", "SHAH STORES"});
        support::addParty(books, {"A00002", "PUNE AGENCIES"});
        support::addItem(books, {"I0000001", "CABLE"});
    }

    /// 900 + 100 + 40 - 25 is 1015.
    static Challan sample(double number) {
        // MISC is not among the items added above, so a line may carry a code that has no item.
        // The apostrophes in the remarks would break a statement that pasted them in unescaped.
        return {
            .number = number,
            .date = QDate(2026, 6, 14),
            .party = "A00001",
            .orderNo = "PO 4",
            .type = "JOB",
            .challanNo = QString::number(number),
            .lines = {{"I0000001", "CABLE", "BLUE", "NOS", 3, 300}, {"MISC", "OLD DRUM", "", "KG", 2.5, 40}},
            .remarks = "O'NEIL'S SITE",
            .discountPercent = 2.5,
            .discount = 25,
            .charges = 40,
            .transport = "Road Carriers",
            .lrNo = "LR9",
            .destination = "SURAT"};
    }
    // Leave recalled empty for a new challan; for a change it is the number of the challan being
    // replaced.
    void save(const Challan& challan, std::optional<double> recalled = {}) {
        saveChallan(books, challan, support::TestBooks::stamps(), recalled);
    }
    QStringList rows(const QString& sql) { return support::rowsOf(books, sql); }
    QStringList balances() {
        // Accounts at zero are left out, so a party whose last challan is taken back vanishes from
        // the list.
        return rows("SELECT ACC_CD, CL_BAL FROM ACCOUNT WHERE CL_BAL <> 0 ORDER BY ACC_CD");
    }
    // Does not read ALEDGER, so it still works after a test has dropped that table.
    QStringList vouchers() { return rows("SELECT * FROM CHLN") + rows("SELECT * FROM CHLNITM") + balances(); }

    // Must stay above books, which is bound to it when the fixture is built.
    support::TestBooks file;
    db::Connection& books = file.books();
};

TEST_F(ChallanStore, WritesHeaderLinesAndLedger) {
    Challan challan = sample(7);
    // The header keeps just the number, 12, while the ledger rows carry the whole "12A". A blank
    // destination is stored as ".".
    challan.challanNo = "12A";
    challan.destination = " ";
    // A line with no quantity is not written and takes no serial number: the stored lines are
    // still 1 and 2.
    challan.lines.insert(challan.lines.begin(), {"I0000001", "CABLE", "", "NOS", 0, 300});
    save(challan);

    EXPECT_THAT(
        rows("SELECT VOUCH_NO, BOOK_CD, CHLN_TYP, CHLN_NO, NO_OF_ITEM, ITEM_AMT, NET_AMT, DESTI, GWDN, "
             "SMAN_CD, VEHI_NO, TAX_CD1, GR_DATE FROM CHLN"),
        ElementsAre("7|CH|JOB|12|5.5|1000|1015|.|1|S001|.|0|2026-06-14"));
    EXPECT_THAT(
        rows("SELECT SR_NO, VOUCH_DT, DEPT_CD, ITEM_CD, DESC1, NET_AMOUNT, AMOUNT, NOS "
             "FROM CHLNITM ORDER BY SR_NO"),
        ElementsAre("1|2026-06-14|E001|I0000001|.|900|0|0", "2|2026-06-14|E001|MISC|OLD DRUM|100|0|0"));
    // One row debits the party and the other credits X90002. Each names the other account and both
    // have the same amount, which keeps the ledger in balance.
    EXPECT_THAT(
        rows("SELECT VOUCH_NO, BOOK_CD, VOUCH_TYPE, PARTY_CD, PARTY_TCD, VOUCH_AMT, PARTY_BL, NARRATION "
             "FROM ALEDGER ORDER BY PARTY_CD"),
        ElementsAre("7|CH|D|A00001|X90002|1015|12A|O'NEIL'S SITE",
                    "7|CH|C|X90002|A00001|1015|12A|O'NEIL'S SITE"));
}

TEST_F(ChallanStore, BalancesFollowEveryChange) {
    save(sample(1));
    EXPECT_EQ(loadChallan(books, 1), sample(1));
    EXPECT_THAT(balances(), ElementsAre("A00001|1015", "X90002|-1015"));

    Challan changed = sample(1);
    changed.party = "A00002";
    changed.lines.pop_back();
    // The old posting is taken back before the new one counts: A00001 loses its 1015 and drops
    // out, and A00002 gets 900 + 40 - 25 = 915.
    save(changed, 1);
    EXPECT_EQ(loadChallan(books, 1), changed);
    EXPECT_THAT(balances(), ElementsAre("A00002|915", "X90002|-915"));

    deleteChallan(books, 1);
    EXPECT_THAT(vouchers() + rows("SELECT * FROM ALEDGER"), IsEmpty());
}

TEST_F(ChallanStore, FractionsOfAPaisaArePostedAsTheRepostPostsThem) {
    for (const int number : {1, 2}) {
        Challan challan = sample(number);
        // Each net is 3 x 33.335 + 40 - 25 = 115.005. Both are posted as 115, so the balance is
        // 230 and not the 230.01 that rounding the sum would give.
        challan.lines = {{"I0000001", "CABLE", "", "NOS", 3, 33.335}};
        save(challan);
    }
    EXPECT_THAT(balances(), ElementsAre("A00001|230", "X90002|-230"));
    // The repost must arrive at the same balances, or running it would shift the books by a paisa
    // here and there.
    accounts::repost(books, accounts::ZeroRows::Remove);
    EXPECT_THAT(balances(), ElementsAre("A00001|230", "X90002|-230"));
}

TEST_F(ChallanStore, RefusesWhatWouldSpoilTheBooks) {
    save(sample(1));
    const QStringList before = vouchers();
    // Each case spoils one thing in a good challan numbered 2, and the refusal must name the field
    // at fault.
    const struct {
        const char* name;
        void (*spoil)(Challan&);
        Field field;
        std::optional<double> recalled;
    } cases[] = {
        {"no number", [](Challan& c) { c.number = 0; }, Field::Number},
        {"number taken", [](Challan& c) { c.number = 1; }, Field::Number},
        {"not the one recalled", [](Challan& c) { c.number = 1; }, Field::Number, 2},
        {"no date", [](Challan& c) { c.date = {}; }, Field::Date},
        {"no such party", [](Challan& c) { c.party = "A0000_"; }, Field::Party},
        {"challan number taken", [](Challan& c) { c.challanNo = "01A"; }, Field::ChallanNo},
        {"below zero", [](Challan& c) { c.lines[0].quantity = -5; }, Field::Lines},
        {"discount beyond the goods", [](Challan& c) { c.discount = 1041; }, Field::Lines},
    };
    for (const auto& refused : cases) {
        Challan challan = sample(2);
        refused.spoil(challan);
        EXPECT_THAT([&] { save(challan, refused.recalled); },
                    testing::Throws<Refusal>(testing::Property(&Refusal::field, refused.field)))
            << refused.name;
    }
    EXPECT_EQ(vouchers(), before);

    // A line that only lowers the goods' value stays allowed: 900 - 100 + 40 - 25.
    Challan lowered = sample(2);
    lowered.lines[1].quantity = -2.5;
    save(lowered);
    EXPECT_THAT(rows("SELECT NET_AMT FROM CHLN WHERE VOUCH_NO = 2"), ElementsAre("815"));
}

TEST_F(ChallanStore, AFailureToPostTakesTheWholeChangeBack) {
    save(sample(1));
    const QStringList before = vouchers();
    // Without its ledger table the posting must fail, and header, lines and balances have to come
    // back together.
    books.execute("DROP TABLE ALEDGER");

    Challan changed = sample(1);
    // The net is still 40 - 25 = 15, so the save is not refused for a negative value and gets as
    // far as the database error.
    changed.lines.clear();
    EXPECT_THROW(save(changed, 1), db::Error);
    EXPECT_THROW(deleteChallan(books, 1), db::Error);
    EXPECT_EQ(vouchers(), before);
}

TEST_F(ChallanStore, EachTypeCountsOnFromItsLatestChallan) {
    const std::tuple<double, QString, QString> challans[] = {
        {7, "JOB", "5"}, {2, "JOB", "9"}, {3, "LOAN", "5"}};
    for (const auto& [number, type, challanNo] : challans) {
        Challan challan = sample(number);
        challan.type = type;
        challan.challanNo = challanNo;
        save(challan);
    }
    EXPECT_EQ(nextEntryNumber(books), 8);
    // The latest JOB challan is the one with the highest entry number, 7, whose number is 5. So 6
    // follows, although entry 2 has a 9. Spaces around the type do not count.
    EXPECT_EQ(nextChallanNo(books, " JOB "), 6);
    // A type with no challan yet starts at 1.
    EXPECT_EQ(nextChallanNo(books, "RETURN"), 1);
}

} // namespace
} // namespace challans
