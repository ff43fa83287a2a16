/*
 * Checks a quotation's arithmetic first and then its way into the tables and back. The amounts
 * tests call amountsOf, totalsOf and refNoAfter without any books. The QuotationStore tests save
 * sample() quotations into test books and compare the rows of QUOT and QUOTITM as text, with
 * fields parted by a bar. The same two sample lines, of 318.6 and 63, run through most of the
 * expected figures.
 */
#include "quotations/quotation_store.h"

#include "support/printers.h"
#include "support/test_books.h"

namespace quotations {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Property;
using testing::Throws;

// The amounts are worked out here, once, from the pricing. A test that alters the pricing
// afterwards leaves them as they were.
Line lineOf(const QString& itemCode, const Pricing& pricing) {
    return {itemCode, "NAME OF " + itemCode, "BLUE", "NOS", pricing, amountsOf(pricing)};
}

TEST(QuotationAmounts, TaxesAreTakenOnTheUnroundedValue) {
    // 2 at 150 is 300, less 10% is 270; 9% of that is 24.3, taken twice.
    EXPECT_EQ(amountsOf({2, 150, 10, {9, 9, 0}}), (Amounts{270, {24.3, 24.3, 0}, 318.6}));
    // 9% of 100.5 is 9.045, which goes to the even paisa.
    EXPECT_EQ(amountsOf({1, 100.5, 0, {9, 9, 0}}), (Amounts{100.5, {9.04, 9.04, 0}, 118.58}));
    // 18% of 10.254 is 1.8457; of 10.25 it would be 1.845, and so 1.84.
    EXPECT_EQ(amountsOf({3, 3.418, 0, {0, 0, 18}}), (Amounts{10.25, {0, 0, 1.85}, 12.1}));
}

TEST(QuotationAmounts, GrandTotalGoesToTheEvenRupee) {
    // Only the lines' amounts are filled in, as the grand total is their sum, rounded.
    const auto grandTotalWith = [](double amount) {
        return totalsOf({{.amounts = {.amount = 318.6}}, {.amounts = {.amount = amount}}}).grandTotal;
    };
    // The sums are 418.6, 418.5 and 419.5: the first goes to the nearest rupee, and the two halves
    // go to 418 and 420, the even neighbours.
    EXPECT_EQ(grandTotalWith(100), 419);
    EXPECT_EQ(grandTotalWith(99.9), 418);
    EXPECT_EQ(grandTotalWith(100.9), 420);
}

TEST(QuotationRefNo, CountsOnFromTheLastFourCharacters) {
    // "2024/0009" counts on from 0009 and loses its prefix. Four digits are the least and not the
    // most, hence "10000"; an empty text or an ending that is no number, such as "Q/17", starts
    // again at "0001".
    const std::pair<QString, QString> cases[] = {
        {"", "0001"}, {"0041", "0042"}, {"2024/0009", "0010"}, {"9999", "10000"}, {"Q/17", "0001"}};
    for (const auto& [last, next] : cases)
        EXPECT_EQ(refNoAfter(last), next);
}

class QuotationStore : public testing::Test {
protected:
    // The lines come to 318.6 and 63 (60 and 5% tax), so 381.6 in all and 382 as the grand total.
    // The apostrophe in the name would end an SQL string if the text were pasted into a statement.
    static Quotation sample(double number) {
        return {
            .number = number,
            .date = QDate(2026, 6, 14),
            .party = "A00001",
            .wording = {"0007", "MR O'NEIL", "CABLES", "PO 4", "30 DAYS", "EX WORKS", "ADVANCE", "EXTRA",
                        "A WEEK", "FREE", "NIL", "SURAT"},
            .lines = {lineOf("I0000001", {2, 150, 10, {9, 9, 0}}), lineOf("MISC", {1.5, 40, 0, {0, 0, 5}})}};
    }
    // Without recalled the quotation is saved as a new one; with it, as a change of the quotation
    // of that number.
    Totals save(const Quotation& quotation, std::optional<double> recalled = {}) {
        return saveQuotation(books, quotation, support::TestBooks::stamps(), recalled);
    }
    QStringList rows(const QString& sql) { return support::rowsOf(books, sql); }
    QStringList everything() { return rows("SELECT * FROM QUOT") + rows("SELECT * FROM QUOTITM"); }

    // Must stay above books, which is initialised from it.
    support::TestBooks file;
    db::Connection& books = file.books();
};

TEST_F(QuotationStore, WritesTheRowsAndReadsThemBack) {
    // A row left lying in T_QUOTITM under the same number must not end up among the quotation's
    // lines.
    books.insert("T_QUOTITM", {{"VOUCH_NO", 3}, {"SRNO", 9}, {"ITEM_CD", "STRAY"}, {"QUANTITY", 1}});
    save(sample(3));

    // ITEM_AMT keeps the paise that NET_AMT rounds away. DISC_AMT is 0 although the first line has
    // 10% off, which is already in that line's amounts.
    EXPECT_THAT(
        rows("SELECT VOUCH_NO, ENTRY_TYP, PARTY_CD, BL_PARTY_CD, TOTQTY, ITEM_AMT, TCGST, TSGST, TIGST, "
             "NET_AMT, DISC_AMT, DATASENT FROM QUOT"),
        ElementsAre("3|QUOTATION|A00001|A00001|3.5|381.6|24.3|24.3|3|382|0|N"));
    // The fifth text of the wording goes to DESC8, and the sixth to the twelfth go to DESC1 to
    // DESC7.
    EXPECT_THAT(
        rows("SELECT REF_NO, TO_NAME, SUB_DESC, YOUR_REF_NO, DESC1, DESC2, DESC3, DESC4, DESC5, DESC6, "
             "DESC7, DESC8 FROM QUOT"),
        ElementsAre("0007|MR O'NEIL|CABLES|PO 4|EX WORKS|ADVANCE|EXTRA|A WEEK|FREE|NIL|SURAT|30 DAYS"));
    EXPECT_THAT(rows("SELECT SRNO, TNO, VOUCH_DT, DEPT_CD, ITEM_SNAME, QUANTITY, RATE, DISC, "
                     "ASSIVAL, AMOUNT FROM QUOTITM ORDER BY SRNO"),
                ElementsAre("1|1|2026-06-14|E001|NAME OF I0000001|2|150|10|270|318.6",
                            "2|2|2026-06-14|E001|NAME OF MISC|1.5|40|0|60|63"));
    EXPECT_EQ(loadQuotation(books, 3), sample(3));
    EXPECT_EQ(loadQuotation(books, 4), std::nullopt);
}

// MISC is the free item. It keeps its 63 at no quantity because the total is summed from the
// lines' stored amounts, and it moves up to serial number 1.
TEST_F(QuotationStore, DropsLinesWithoutQuantityButTheFreeItems) {
    Quotation quotation = sample(1);
    quotation.lines[0].pricing.quantity = 0;
    quotation.lines[1].pricing.quantity = 0;
    EXPECT_EQ(save(quotation).grandTotal, 63);
    EXPECT_THAT(rows("SELECT SRNO, ITEM_CD FROM QUOTITM"), ElementsAre("1|MISC"));
}

TEST_F(QuotationStore, ARefusedOrFailedSaveChangesNothing) {
    save(sample(1));
    save(sample(2));
    const QStringList before = everything();

    Quotation undated = sample(3);
    undated.date = {};
    EXPECT_THROW(save(undated), Refusal);
    // Refused in turn: the number 0, a number already taken by a new quotation, and a change of
    // quotation 2 that would land on quotation 1.
    EXPECT_THROW(save(sample(0)), Refusal);
    EXPECT_THROW(save(sample(1)), Refusal);
    EXPECT_THROW(save(sample(1), 2), Refusal);

    Quotation belowZero = sample(1);
    // The line comes to -525, against 381.6 for the other two.
    belowZero.lines.push_back(lineOf("I0000001", {-5, 100, 0, {0, 0, 5}}));
    EXPECT_THROW(save(belowZero, 1), Refusal);

    Quotation overlong = sample(1);
    overlong.wording.subject = "CHANGED";
    // The text is too long for the database, which fails the save with db::Error and not with a
    // Refusal. The changed subject shows whether the header is undone too.
    overlong.lines.back().detail = QString(251, 'X');
    EXPECT_THROW(save(overlong, 1), db::Error);
    EXPECT_EQ(everything(), before);
}

// A line below zero may lower a quotation, as goods taken back on an invoice do; but a quotation below zero
// offers nothing, and is refused with the total that it would have been stored with.
TEST_F(QuotationStore, ALineBelowZeroMayLowerAQuotationButNotBelowZero) {
    Quotation lowered = sample(1);
    // -200 and 5% tax make -210, which brings 381.6 down to 171.6, stored as 172.
    lowered.lines.push_back(lineOf("I0000001", {-5, 40, 0, {2.5, 2.5, 0}}));
    EXPECT_EQ(save(lowered).grandTotal, 172);
    EXPECT_THAT(rows("SELECT NET_AMT FROM QUOT"), ElementsAre("172"));
    EXPECT_THAT(rows("SELECT AMOUNT FROM QUOTITM ORDER BY SRNO"), ElementsAre("318.6", "63", "-210"));

    Quotation returned = sample(2);
    returned.lines = {lineOf("I0000001", {-5, 40, 0, {2.5, 2.5, 0}})};
    EXPECT_THAT([&] { save(returned); },
                Throws<Refusal>(AllOf(
                    Property(&Refusal::field, Field::Lines),
                    Property(&Refusal::message,
                             QString("The quotation comes to -210.00, below zero, and cannot be saved.")))));
    EXPECT_THAT(rows("SELECT VOUCH_NO FROM QUOT") + rows("SELECT DISTINCT VOUCH_NO FROM QUOTITM"),
                ElementsAre("1", "1"));
}

TEST_F(QuotationStore, NumbersFollowTheHighestQuotation) {
    EXPECT_EQ(nextQuotationNumber(books), 1);
    EXPECT_EQ(nextRefNo(books), "0001");
    Quotation later = sample(3);
    later.wording.refNo = "0500";
    // Quotation 10 is saved first but has the higher number, so the next reference follows its
    // 0007 and not the 0500 saved after it. Once 10 is deleted, 0500 counts.
    save(sample(10));
    save(later);
    EXPECT_EQ(nextQuotationNumber(books), 11);
    EXPECT_EQ(nextRefNo(books), "0008");

    deleteQuotation(books, 10);
    EXPECT_EQ(nextRefNo(books), "0501");
    deleteQuotation(books, 3);
    EXPECT_THAT(everything(), IsEmpty());
}

// A missing field and an empty one are both filled: the entry type with QUOTATION, the second
// party from PARTY_CD. The department comes from the item's category, and stays Null where the
// item is gone.
TEST_F(QuotationStore, RepairsRowsFromOlderFiles) {
    support::addItem(books, {.code = "I0000001", .name = "CABLE", .category = "E007"});
    books.insert("QUOT", {{"VOUCH_NO", 1}, {"PARTY_CD", "A00001"}});
    books.insert("QUOT", {{"VOUCH_NO", 2}, {"PARTY_CD", "A00002"}, {"BL_PARTY_CD", ""}, {"ENTRY_TYP", ""}});
    books.insert("QUOTITM", {{"VOUCH_NO", 1}, {"SRNO", 1}, {"ITEM_CD", "I0000001"}});
    books.insert("QUOTITM", {{"VOUCH_NO", 2}, {"SRNO", 1}, {"ITEM_CD", "GONE"}, {"ENTRY_TYP", ""}});
    repairOldQuotations(books);

    EXPECT_THAT(rows("SELECT ENTRY_TYP, BL_PARTY_CD FROM QUOT ORDER BY VOUCH_NO"),
                ElementsAre("QUOTATION|A00001", "QUOTATION|A00002"));
    EXPECT_THAT(rows("SELECT ENTRY_TYP, DEPT_CD FROM QUOTITM ORDER BY VOUCH_NO"),
                ElementsAre("QUOTATION|E007", "QUOTATION|Null"));
}

} // namespace
} // namespace quotations
