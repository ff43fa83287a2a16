/*
 * Checks the two ways of deriving the ledger from the vouchers: repost, which posts everything
 * anew, and repostChanged, which writes only what differs. The first tests pin down the exact rows
 * and balances of the full re-post. StartupPosting then uses the full re-post as the measure:
 * whatever damage the books hold, repostChanged must end with the same contents. The remaining
 * tests give both postings values that cannot be posted, and both must refuse by name and change
 * nothing.
 */
#include "accounts/balances.h"
#include "accounts/ledger_fixture.h"
#include "accounts/repost.h"

#include <QFile>

#include <cmath>
#include <optional>

namespace {

using accounts::ZeroRows;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

class Repost : public support::LedgerFixture {
protected:
    // Completes a row with the usual fields that it does not name itself, so a test spells out
    // only what matters to it. VOUCH_DT and PARTY_CD are added without that look, so callers must
    // not pass either of them.
    void store(const QString& table, db::Fields row, const db::Fields& usual) {
        for (const db::Field& field : usual) {
            if (std::ranges::find(row, field.column, &db::Field::column) == row.end())
                row.push_back(field);
        }
        row.push_back({"VOUCH_DT", QDate(2026, 5, 1)});
        row.push_back({"PARTY_CD", "A00001"});
        books.insert(table, row);
    }
    // An invoice has GSTPOST 1 unless the row says otherwise; with 0 it is left out of the ledger.
    // Its items are credited to SALE_CD.
    void invoice(const db::Fields& row) {
        store("SALE", row,
              {{"VOUCH_NO", 1},
               {"BOOK_CD", "SA"},
               {"GSTPOST", 1},
               {"SALE_CD", "X90002"},
               {"BILL_NO", "B7"},
               {"CR_DAYS", 30},
               {"NARRATION", "N"},
               {"GR_NO", "LR"},
               {"DESTI", "PUNE"}});
    }
    // The row names no sales account; the posting credits challans to X90002 by itself.
    void challan(const db::Fields& row) {
        store("CHLN", row, {{"BOOK_CD", "CH"}, {"NARRATION", "N"}, {"GR_NO", "LR"}, {"DESTI", "."}});
    }
    // A receipt debits CSHBNK_CD and credits the party. Only book RC is posted, so a row that
    // names PY stays out.
    void receipt(const db::Fields& row) {
        store("RPTPAY", row,
              {{"BOOK_CD", "RC"},
               {"CSHBNK_CD", "X90005"},
               {"REF_NO", "R9"},
               {"RPTPAY_DTL", "A"},
               {"NARRATION", "PAID"}});
    }
    // The query sets no order, so callers compare without one, or compare two readings of the same
    // rows.
    QStringList ledgerRows() {
        return rows(
            "SELECT BOOK_CD, VOUCH_NO, VOUCH_TYPE, PARTY_CD, PARTY_TCD, VOUCH_AMT, PARTY_BL, NARRATION,"
            " SUB_DESC, BW_AB, SRNO FROM ALEDGER");
    }
};

TEST_F(Repost, PostsEveryBookAndTheBalances) {
    // The parts add up to the total: 100.34 + 9.03 + 9.03 - 0.40 = 118.00.
    invoice(
        {{"ITEM_AMT", 100.34}, {"TCGSTRT", 9.03}, {"TSGSTRT", 9.03}, {"ROUND_OFF", -0.4}, {"NET_AMT", 118}});
    // An invoice below zero: -20.40 - 1.02 + 0.42 = -21.00. The Null DESTI is there to reach the
    // narration of the debit row.
    invoice({{"VOUCH_NO", 2},
             {"ITEM_AMT", -20.4},
             {"TIGSTRT", -1.02},
             {"ROUND_OFF", 0.42},
             {"NET_AMT", -21},
             {"DESTI", {}}});
    // GSTPOST 0, so no row of voucher 3 appears below.
    invoice({{"VOUCH_NO", 3}, {"GSTPOST", 0}, {"ITEM_AMT", 5}, {"NET_AMT", 5}});
    challan({{"VOUCH_NO", 1}, {"CHLN_NO", "12"}, {"NET_AMT", 50}});
    challan({{"VOUCH_NO", 2}, {"CHLN_NO", "DC-4"}, {"NET_AMT", 3}});
    receipt({{"VOUCH_NO", 9}, {"AMOUNT", 100.25}});
    // Shares its number with the receipt above but belongs to PY, and must not post.
    receipt({{"VOUCH_NO", 9}, {"BOOK_CD", "PY"}, {"AMOUNT", 1}});
    // A leftover row without a voucher, and false balances of 77, which the re-post has to clear
    // away.
    books.insert("ALEDGER",
                 {{"BOOK_CD", "SA"}, {"VOUCH_TYPE", "D"}, {"PARTY_CD", "A00002"}, {"VOUCH_AMT", 77}});
    books.execute("UPDATE ACCOUNT SET CL_BAL = 77");

    accounts::repost(books, ZeroRows::Keep);
    // A negative total keeps its side and its sign, as in SA 2 with -21 on the debit side, but a
    // rounding changes side: -0.4 becomes a debit of 0.4. Only the debit row of an invoice carries
    // DESTI, so the Null there makes that one narration Null. A challan number that is purely
    // digits gets a blank in front, " 12", while DC-4 does not.
    EXPECT_THAT(ledgerRows(),
                UnorderedElementsAre(
                    "RC|9|D|X90005|A00001|100.25|R9|PAID|.|A|9", "RC|9|C|A00001|X90005|100.25|R9|PAID|.|A|9",
                    "SA|1|D|A00001|X90002|118|B7|N LR PUNE|30|A|0",
                    "SA|1|C|X90002|A00001|100.34|B7|N LR|30|A|0", "SA|1|C|X90061|A00001|9.03|Null|N|Null|A|0",
                    "SA|1|C|X90062|A00001|9.03|Null|N|Null|A|0", "SA|1|D|X90015|A00001|0.4|B7|N|Null|A|0",
                    "SA|2|D|A00001|X90002|-21|B7|Null|30|A|0", "SA|2|C|X90002|A00001|-20.4|B7|N LR|30|A|0",
                    "SA|2|C|X90063|A00001|-1.02|Null|N|Null|A|0", "SA|2|C|X90015|A00001|0.42|B7|N|Null|A|0",
                    "CH|1|D|A00001|X90002|50| 12|N LR .|0|A|0", "CH|1|C|X90002|A00001|50| 12|N LR .|0|A|0",
                    "CH|2|D|A00001|X90002|3|DC-4|N LR .|0|A|0", "CH|2|C|X90002|A00001|3|DC-4|N LR .|0|A|0"));
    // For A00001: 1000 + 118 - 21 + 50 + 3 - 100.25 = 1049.75. For X90015 the two roundings leave
    // 0.4 - 0.42 = -0.02.
    EXPECT_THAT(rows("SELECT ACC_CD, CL_BAL FROM ACCOUNT WHERE CL_BAL <> 0 ORDER BY ACC_CD"),
                ElementsAre("A00001|1049.75", "X90002|-132.94", "X90005|100.25", "X90015|-0.02",
                            "X90061|-9.03", "X90062|-9.03", "X90063|1.02"));
    // T_ACLST holds three rows for the account: the balance before the posting, 77, the debits 118
    // - 21 + 50 + 3 = 150, and the credits 100.25.
    EXPECT_THAT(rows("SELECT CL_BAL, TOT_DR, TOT_CR FROM T_ACLST WHERE ACC_CD = 'A00001'"),
                UnorderedElementsAre("77|0|0", "0|150|0", "0|0|100.25"));
}

TEST_F(Repost, RowsOfNoAmountGoOnlyWhenAsked) {
    // No NET_AMT is given, so both rows of the challan are posted without an amount.
    challan({{"CHLN_NO", "1"}});
    accounts::repost(books, ZeroRows::Keep);
    EXPECT_EQ(ledgerRows().size(), 2);
    accounts::repost(books, ZeroRows::Remove);
    EXPECT_THAT(ledgerRows(), ElementsAre());
    EXPECT_EQ(balance("A00001"), 1000);
}

TEST_F(Repost, AFullNarrationIsCutAndDoesNotStopThePosting) {
    // 198 letters and " LR" make 201 characters, and the cut at 200 leaves " L". Both rows are cut
    // alike, although the debit row would go on with PUNE, so DISTINCT finds one text.
    invoice({{"ITEM_AMT", 5}, {"NET_AMT", 5}, {"NARRATION", QString(198, 'N')}});
    accounts::repost(books, ZeroRows::Keep);
    EXPECT_THAT(rows("SELECT DISTINCT NARRATION FROM ALEDGER"), ElementsAre(QString(198, 'N') + " L"));
}

TEST_F(Repost, AFailureKeepsTheOldLedgerAndBalances) {
    receipt({{"VOUCH_NO", 1}, {"AMOUNT", 400}});
    accounts::repost(books, ZeroRows::Keep);
    const QStringList before = ledgerRows();
    // Posted, this receipt would bring the balance to 599. The 600 at the end shows that neither
    // posting kept a part of its work.
    receipt({{"VOUCH_NO", 2}, {"AMOUNT", 1}});
    books.execute("DROP TABLE CHLN");

    EXPECT_THROW(accounts::repost(books, ZeroRows::Keep), db::Error);
    EXPECT_THROW(accounts::repostChanged(books), db::Error);
    EXPECT_EQ(ledgerRows(), before);
    EXPECT_EQ(balance("A00001"), 600);
}

/// The books as opening the company leaves them, beside what the full re-post would make of them.
class StartupPosting : public Repost {
protected:
    // Posts a small year in full, so each test starts from books in which ledger and vouchers
    // agree. Challan 2 has no amount and its rows are kept. A00001 comes to 1000 + 118 + 59 + 50 -
    // 100.25 - 7 = 1119.75.
    StartupPosting() {
        invoice({{"ITEM_AMT", 100.34},
                 {"TCGSTRT", 9.03},
                 {"TSGSTRT", 9.03},
                 {"ROUND_OFF", -0.4},
                 {"NET_AMT", 118}});
        invoice({{"VOUCH_NO", 2}, {"ITEM_AMT", 50}, {"TIGSTRT", 9}, {"NET_AMT", 59}, {"DESTI", {}}});
        challan({{"VOUCH_NO", 1}, {"CHLN_NO", "12"}, {"NET_AMT", 50}});
        challan({{"VOUCH_NO", 2}, {"CHLN_NO", "13"}, {"NET_AMT", 0}});
        receipt({{"VOUCH_NO", 1}, {"AMOUNT", 100.25}});
        receipt({{"VOUCH_NO", 2}, {"AMOUNT", 7}});
        accounts::repost(books, ZeroRows::Keep);
    }

    // Runs the full re-post in a transaction that is not committed, so the books are afterwards as
    // they were. The result is read before the transaction ends, because a return value is built
    // before local objects are destroyed.
    QStringList afterFullRepost() {
        const db::Transaction trial(books);
        accounts::repost(books, ZeroRows::Keep);
        return support::exactBooks(books);
    }
    // A row deleted and inserted again gets another ROWID here, so equal ids mean that the rows
    // were not rewritten.
    QStringList rowIdsOf(const QString& book, int number) {
        return rows(QString("SELECT ROWID FROM ALEDGER WHERE BOOK_CD = '%1' AND VOUCH_NO = %2")
                        .arg(book)
                        .arg(number));
    }
};

TEST_F(StartupPosting, LeavesTheBooksAsTheFullRepostDoesWhateverTheFileHeld) {
    // Each entry is a label for the failure message and one statement that spoils the books. Many
    // differ only slightly from the right content, in the case of letters, in '30.0' for '30', or
    // in a billionth of a rupee, since a comparison that is too lenient would take them as equal.
    // Others change the vouchers, so that the ledger is what has become outdated.
    const std::pair<const char*, const char*> damages[] = {
        {"an empty ledger", "DELETE FROM ALEDGER"},
        {"most of the ledger gone", "DELETE FROM ALEDGER WHERE BOOK_CD <> 'RC'"},
        {"a row deleted", "DELETE FROM ALEDGER WHERE PARTY_CD = 'X90061'"},
        {"a row doubled", "INSERT INTO ALEDGER SELECT * FROM ALEDGER WHERE PARTY_CD = 'X90063'"},
        {"an amount off in its last bits",
         "UPDATE ALEDGER SET VOUCH_AMT = VOUCH_AMT + 0.000000001 WHERE PARTY_CD = 'X90015'"},
        {"a text in other letters",
         "UPDATE ALEDGER SET NARRATION = 'n lr pune' WHERE NARRATION = 'N LR PUNE'"},
        {"a book in other letters",
         "UPDATE ALEDGER SET BOOK_CD = 'rc' WHERE BOOK_CD = 'RC' AND VOUCH_NO = 2"},
        {"a Null for a value", "UPDATE ALEDGER SET PARTY_BL = NULL WHERE BOOK_CD = 'CH'"},
        {"a value for a Null", "UPDATE ALEDGER SET REF_NO = 'X' WHERE BOOK_CD = 'SA' AND VOUCH_NO = 2"},
        {"a number as a text", "UPDATE ALEDGER SET SUB_DESC = '30.0' WHERE SUB_DESC = '30'"},
        {"the rows of a voucher gone", "DELETE FROM SALE WHERE VOUCH_NO = 2"},
        {"rows of a book that posts nothing",
         "INSERT INTO ALEDGER (VOUCH_NO, BOOK_CD, VOUCH_TYPE, PARTY_CD, VOUCH_AMT)"
         " VALUES (1, 'CM', 'D', 'A00001', 5)"},
        {"a row without a voucher number",
         "INSERT INTO ALEDGER (VOUCH_NO, BOOK_CD, VOUCH_TYPE, PARTY_CD, VOUCH_AMT)"
         " VALUES (NULL, 'SA', 'D', 'A00001', 5)"},
        {"a voucher changed by another program",
         "UPDATE SALE SET ITEM_AMT = 60, NET_AMT = 69 WHERE VOUCH_NO = 2"},
        {"every voucher of a book changed", "UPDATE SALE SET ITEM_AMT = ITEM_AMT + 1, NET_AMT = NET_AMT + 1"},
        {"a voucher added by another program",
         "INSERT INTO RPTPAY (VOUCH_NO, VOUCH_DT, BOOK_CD, CSHBNK_CD, PARTY_CD,"
         " AMOUNT) VALUES (3, #01/May/2026#, 'RC', 'X90005', 'A00002', 3)"},
        {"a balance off by a paisa", "UPDATE ACCOUNT SET CL_BAL = CL_BAL + 0.01 WHERE ACC_CD = 'A00001'"},
        {"a balance off in its last bit",
         "UPDATE ACCOUNT SET CL_BAL = CL_BAL + 0.0000000000001 WHERE ACC_CD = 'X90005'"},
        {"a Null balance", "UPDATE ACCOUNT SET CL_BAL = NULL WHERE ACC_CD = 'X90002'"},
    };
    // Within a trial that is undone after each damage, the posting counts the stored rows on its own
    // connection; with the damage committed, on a reader beside it while it counts in.
    const QString pristine = year.path() + ".pristine";
    // Closed first, so that the copy is taken from a file that nobody is writing; the later
    // replacement of the file closes it for the same reason.
    books.close();
    ASSERT_TRUE(QFile::copy(year.path(), pristine));
    books.open(year.path(), support::TestBooks::password());
    // Every damage is tried in both ways, since the stored rows are then read over different
    // connections.
    for (const bool committed : {false, true}) {
        for (const auto& [damage, sql] : damages) {
            SCOPED_TRACE(std::string(damage) + (committed ? ", committed" : ""));
            // Lives for one round only: when it ends uncommitted, the damage and its repair are
            // both undone. In the committed rounds it stays empty.
            std::optional<db::Transaction> trial;
            if (committed) {
                books.close();
                // A committed damage cannot be undone, so each such round begins with the file
                // copied before the first damage.
                ASSERT_TRUE(QFile::remove(year.path()) && QFile::copy(pristine, year.path()));
                books.open(year.path(), support::TestBooks::password());
            } else {
                trial.emplace(books);
            }
            books.execute(sql);
            // Worked out after the damage, because a changed voucher also changes the right
            // result.
            const QStringList expected = afterFullRepost();
            // Makes sure that the damage left something to repair; otherwise the comparison below
            // would hold even if repostChanged did nothing.
            ASSERT_NE(support::exactBooks(books), expected);
            accounts::repostChanged(books);
            EXPECT_EQ(support::exactBooks(books), expected);
        }
    }
}

// Compares the raw bytes, which would also show a write that puts back the same values.
TEST_F(StartupPosting, LeavesTheFileOfAnUnchangedYearAsItWas) {
    // Stands before the loop on purpose: its year is the fixture's file, while inside the loop
    // that name is the label.
    const auto bytes = [this] {
        QFile file(year.path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    for (const char* year : {"with vouchers", "without any"}) {
        SCOPED_TRACE(year);
        // The first call settles whatever still differs, such as the rows of vouchers just
        // deleted; only the second must leave the file alone.
        accounts::repostChanged(books);
        const QByteArray before = bytes();
        accounts::repostChanged(books);
        EXPECT_EQ(bytes(), before);
        // Empties the books for the second round, where there are no vouchers at all.
        books.execute("DELETE FROM SALE");
        books.execute("DELETE FROM CHLN");
        books.execute("DELETE FROM RPTPAY");
    }
}

TEST_F(StartupPosting, WritesOnlyTheVouchersWhoseRowsDiffer) {
    // One voucher from each book that is not touched below. CH 2 has rows of no amount, so this
    // also shows that repostChanged keeps such rows.
    const QStringList untouched = rowIdsOf("SA", 1) + rowIdsOf("RC", 1) + rowIdsOf("CH", 2);
    // One difference of each kind: here the voucher changes, and in the next statement only a
    // single ledger row.
    books.execute("UPDATE RPTPAY SET AMOUNT = 8 WHERE VOUCH_NO = 2");
    books.execute(
        "UPDATE ALEDGER SET VOUCH_AMT = 51 WHERE BOOK_CD = 'CH' AND VOUCH_NO = 1 AND VOUCH_TYPE = 'C'");
    const QStringList changed = rowIdsOf("RC", 2) + rowIdsOf("CH", 1);

    accounts::repostChanged(books);
    EXPECT_EQ(rowIdsOf("SA", 1) + rowIdsOf("RC", 1) + rowIdsOf("CH", 2), untouched);
    // A voucher is replaced as a whole: the debit row of CH 1 was right, yet it too has a new id.
    for (const QString& row : rowIdsOf("RC", 2) + rowIdsOf("CH", 1))
        EXPECT_FALSE(changed.contains(row)) << qPrintable(row);
    // Receipt 2 now counts 8 instead of 7, so the balance is 1118.75.
    EXPECT_EQ(balance("A00001"), 1000 + 118 + 59 + 50 - 100.25 - 8);
}

/// A value that no key can type, written into a voucher by another program.
struct Unpostable {
    // Becomes the end of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    // May hold several statements, separated by semicolons.
    const char* sql;
    // The whole message, compared word for word.
    const char* refusal;
};

// GoogleTest finds this by its name and argument type, and PrintToStringParamName uses its output
// to name the tests.
void PrintTo(const Unpostable& value, std::ostream* out) {
    *out << value.name;
}

// Joins the posted books of StartupPosting with one Unpostable for each test.
class UnpostableVoucher : public StartupPosting, public testing::WithParamInterface<Unpostable> {};

// Runs the full and the partial posting one after the other on the same spoiled books. The second
// can be judged only because the first must have left them untouched.
TEST_P(UnpostableVoucher, IsRefusedByNameAndNothingChanges) {
    fromOutside(GetParam().sql);
    const QStringList before = support::exactBooks(books);
    // ZeroRows::Remove makes the check stricter: the rows of challan 2 have no amount, and a
    // refused posting must not remove even those.
    for (const auto& posting : {std::function([this] { accounts::repost(books, ZeroRows::Remove); }),
                                std::function([this] { accounts::repostChanged(books); })}) {
        try {
            posting();
            // Reached only when nothing was thrown. An exception of another type passes the catch
            // below and fails the test as well.
            ADD_FAILURE() << "posted";
        } catch (const values::Error& refusal) {
            EXPECT_EQ(refusal.message(), GetParam().refusal);
        }
        EXPECT_EQ(support::exactBooks(books), before);
    }
}

// The message names the bill by the voucher's own field: BILL_NO for invoices, CHLN_NO for
// challans, REF_NO for receipts. -1e13 is refused although 9999999999999 is allowed as an opening
// balance; there the sum is what fails, 9999999999999 + 119.75 = 10000000000118.75. In the last
// case voucher and ledger are both Null and so agree, which means that a posting looking only for
// differences would pass it over.
INSTANTIATE_TEST_SUITE_P(
    WrittenByAnotherProgram, UnpostableVoucher,
    testing::ValuesIn(std::initializer_list<Unpostable>{
        {"Text", "UPDATE SALE SET NET_AMT = 'abc' WHERE VOUCH_NO = 2",
         "Voucher 2 of book SA (bill No. B7) cannot be posted: its NET_AMT holds \"abc\", which is not an "
         "amount."},
        {"Null", "UPDATE SALE SET NET_AMT = NULL WHERE VOUCH_NO = 2",
         "Voucher 2 of book SA (bill No. B7) cannot be posted: its NET_AMT is empty."},
        {"Infinite", "UPDATE SALE SET NET_AMT = 9e999 WHERE VOUCH_NO = 2",
         "Voucher 2 of book SA (bill No. B7) cannot be posted: its NET_AMT holds an infinite number."},
        {"TooLarge", "UPDATE SALE SET NET_AMT = 1e300 WHERE VOUCH_NO = 2",
         "Voucher 2 of book SA (bill No. B7) cannot be posted: its NET_AMT holds 1E+300, more than the books "
         "keep."},
        {"JustTooLarge", "UPDATE SALE SET ROUND_OFF = -1e13 WHERE VOUCH_NO = 1",
         "Voucher 1 of book SA (bill No. B7) cannot be posted: its ROUND_OFF holds -10000000000000, more "
         "than "
         "the books keep."},
        {"TaxWithoutValue", "UPDATE SALE SET TIGSTRT = NULL WHERE VOUCH_NO = 2",
         "Voucher 2 of book SA (bill No. B7) cannot be posted: its TIGSTRT is empty."},
        {"NoDate", "UPDATE SALE SET VOUCH_DT = 'garbage' WHERE VOUCH_NO = 2",
         "Voucher 2 of book SA (bill No. B7) cannot be posted: its VOUCH_DT holds \"garbage\", which is not "
         "a "
         "date."},
        {"NoSuchDay", "UPDATE CHLN SET VOUCH_DT = '2026-02-31' WHERE VOUCH_NO = 1",
         "Voucher 1 of book CH (bill No. 12) cannot be posted: its VOUCH_DT holds \"2026-02-31\", which is "
         "not "
         "a date."},
        {"ChallanInfinite", "UPDATE CHLN SET NET_AMT = -9e999 WHERE VOUCH_NO = 2",
         "Voucher 2 of book CH (bill No. 13) cannot be posted: its NET_AMT holds an infinite number."},
        {"ReceiptText", "UPDATE RPTPAY SET AMOUNT = 'ten' WHERE VOUCH_NO = 2",
         "Voucher 2 of book RC (bill No. R9) cannot be posted: its AMOUNT holds \"ten\", which is not an "
         "amount."},
        {"ClearingDate", "UPDATE RPTPAY SET CHQ_CLG_DT = 'soon' WHERE VOUCH_NO = 2",
         "Voucher 2 of book RC (bill No. R9) cannot be posted: its CHQ_CLG_DT holds \"soon\", which is not a "
         "date."},
        {"OpeningBalance", "UPDATE ACCOUNT SET OP_BAL = 'abc' WHERE ACC_CD = 'A00001'",
         "The balance of account A00001 (ASHA STORES) cannot be worked out: its OP_BAL holds \"abc\", which "
         "is not an amount."},
        {"BalanceBeyondTheBooks", "UPDATE ACCOUNT SET OP_BAL = 9999999999999 WHERE ACC_CD = 'A00001'",
         "The balance of account A00001 (ASHA STORES) cannot be worked out: it would come to "
         "10000000000118.75, "
         "more than the books keep."},
        // As the posting of an earlier version would have left it.
        {"AlreadyInTheLedger",
         "UPDATE RPTPAY SET AMOUNT = NULL WHERE VOUCH_NO = 1;"
         "UPDATE ALEDGER SET VOUCH_AMT = NULL WHERE BOOK_CD = 'RC' AND VOUCH_NO = 1",
         "Voucher 1 of book RC (bill No. R9) cannot be posted: its AMOUNT is empty."},
    }),
    testing::PrintToStringParamName());

// The opposite of the refusals: unreadable values in an invoice with GSTPOST 0 and in a PY row do
// no harm, because neither is posted. Receipt 3 is added to carry a clearing date written day
// first.
TEST_F(StartupPosting, TakesAnythingFromVouchersThatItDoesNotPost) {
    // A blank clearing date, and one typed as a day, the ledger takes as they are.
    fromOutside(
        "UPDATE SALE SET GSTPOST = 0, NET_AMT = 'abc', VOUCH_DT = 'garbage' WHERE VOUCH_NO = 2;"
        "UPDATE RPTPAY SET BOOK_CD = 'PY', AMOUNT = 9e999 WHERE VOUCH_NO = 2;"
        "UPDATE RPTPAY SET CHQ_CLG_DT = '' WHERE VOUCH_NO = 1;"
        "INSERT INTO RPTPAY (VOUCH_NO, VOUCH_DT, BOOK_CD, CSHBNK_CD, PARTY_CD, AMOUNT, CHQ_CLG_DT)"
        " SELECT 3, VOUCH_DT, 'RC', CSHBNK_CD, PARTY_CD, 5, '14/12/2026' FROM RPTPAY WHERE VOUCH_NO = 1");
    // That the full re-post gets through without an exception is already half of the test; the
    // other half is that repostChanged agrees with it.
    const QStringList expected = afterFullRepost();
    accounts::repostChanged(books);
    EXPECT_EQ(support::exactBooks(books), expected);
    // The bound agrees with what the books keep to the paisa.
    EXPECT_THROW(values::toPaise(accounts::kAmountLimit), values::Error);
    // The largest double below the limit is still accepted, so the limit itself is the first value
    // refused.
    EXPECT_NO_THROW(values::toPaise(std::nextafter(accounts::kAmountLimit, 0)));
}

} // namespace
