#include "accounts/ledger_fixture.h"
#include "accounts/repost.h"

namespace {

using accounts::ZeroRows;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

class Repost : public support::LedgerFixture {
protected:
    void store(const QString& table, db::Fields row, const db::Fields& usual) {
        for (const db::Field& field : usual) {
            if (std::ranges::find(row, field.column, &db::Field::column) == row.end())
                row.push_back(field);
        }
        row.push_back({"VOUCH_DT", QDate(2026, 5, 1)});
        row.push_back({"PARTY_CD", "A00001"});
        books.insert(table, row);
    }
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
    void challan(const db::Fields& row) {
        store("CHLN", row, {{"BOOK_CD", "CH"}, {"NARRATION", "N"}, {"GR_NO", "LR"}, {"DESTI", "."}});
    }
    void receipt(const db::Fields& row) {
        store("RPTPAY", row,
              {{"BOOK_CD", "RC"},
               {"CSHBNK_CD", "X90005"},
               {"REF_NO", "R9"},
               {"RPTPAY_DTL", "A"},
               {"NARRATION", "PAID"}});
    }
    QStringList ledgerRows() {
        return rows(
            "SELECT BOOK_CD, VOUCH_NO, VOUCH_TYPE, PARTY_CD, PARTY_TCD, VOUCH_AMT, PARTY_BL, NARRATION,"
            " SUB_DESC, BW_AB, SRNO FROM ALEDGER");
    }
};

TEST_F(Repost, PostsEveryBookAndTheBalances) {
    invoice(
        {{"ITEM_AMT", 100.34}, {"TCGSTRT", 9.03}, {"TSGSTRT", 9.03}, {"ROUND_OFF", -0.4}, {"NET_AMT", 118}});
    invoice({{"VOUCH_NO", 2},
             {"ITEM_AMT", -20.4},
             {"TIGSTRT", -1.02},
             {"ROUND_OFF", 0.42},
             {"NET_AMT", -21},
             {"DESTI", {}}});
    invoice({{"VOUCH_NO", 3}, {"GSTPOST", 0}, {"ITEM_AMT", 5}, {"NET_AMT", 5}});
    challan({{"VOUCH_NO", 1}, {"CHLN_NO", "12"}, {"NET_AMT", 50}});
    challan({{"VOUCH_NO", 2}, {"CHLN_NO", "DC-4"}, {"NET_AMT", 3}});
    receipt({{"VOUCH_NO", 9}, {"AMOUNT", 100.25}});
    receipt({{"VOUCH_NO", 9}, {"BOOK_CD", "PY"}, {"AMOUNT", 1}});
    books.insert("ALEDGER",
                 {{"BOOK_CD", "SA"}, {"VOUCH_TYPE", "D"}, {"PARTY_CD", "A00002"}, {"VOUCH_AMT", 77}});
    books.execute("UPDATE ACCOUNT SET CL_BAL = 77");

    accounts::repost(books, ZeroRows::Keep);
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
    EXPECT_THAT(rows("SELECT ACC_CD, CL_BAL FROM ACCOUNT WHERE CL_BAL <> 0 ORDER BY ACC_CD"),
                ElementsAre("A00001|1049.75", "X90002|-132.94", "X90005|100.25", "X90015|-0.02",
                            "X90061|-9.03", "X90062|-9.03", "X90063|1.02"));
    EXPECT_THAT(rows("SELECT CL_BAL, TOT_DR, TOT_CR FROM T_ACLST WHERE ACC_CD = 'A00001'"),
                UnorderedElementsAre("77|0|0", "0|150|0", "0|0|100.25"));
}

TEST_F(Repost, RowsOfNoAmountGoOnlyWhenAsked) {
    challan({{"CHLN_NO", "1"}});
    accounts::repost(books, ZeroRows::Keep);
    EXPECT_EQ(ledgerRows().size(), 2);
    accounts::repost(books, ZeroRows::Remove);
    EXPECT_THAT(ledgerRows(), ElementsAre());
    EXPECT_EQ(balance("A00001"), 1000);
}

TEST_F(Repost, AFullNarrationIsCutAndDoesNotStopThePosting) {
    invoice({{"ITEM_AMT", 5}, {"NET_AMT", 5}, {"NARRATION", QString(198, 'N')}});
    accounts::repost(books, ZeroRows::Keep);
    EXPECT_THAT(rows("SELECT DISTINCT NARRATION FROM ALEDGER"), ElementsAre(QString(198, 'N') + " L"));
}

TEST_F(Repost, AFailureKeepsTheOldLedgerAndBalances) {
    receipt({{"VOUCH_NO", 1}, {"AMOUNT", 400}});
    accounts::repost(books, ZeroRows::Keep);
    const QStringList before = ledgerRows();
    receipt({{"VOUCH_NO", 2}, {"AMOUNT", 1}});
    books.execute("DROP TABLE CHLN");

    EXPECT_THROW(accounts::repost(books, ZeroRows::Keep), db::Error);
    EXPECT_EQ(ledgerRows(), before);
    EXPECT_EQ(balance("A00001"), 600);
}

} // namespace
