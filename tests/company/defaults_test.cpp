/*
 * Checks what seedDefaults writes into books and what it leaves alone: parameters in SPSFILE,
 * accounts, account groups and the tax rows of DISCHTAX. The books of the fixture hold the default
 * rows from the start, so each test changes or removes some of them, or none, runs seed() and
 * reads the tables back. The returned Parameters are checked as well, since they follow the
 * operator's changes to the rows.
 */
#include "company/defaults.h"
#include "support/printers.h"
#include "support/test_books.h"

namespace {

using testing::ElementsAre;

class Defaults : public testing::Test {
protected:
    company::Parameters seed() { return company::seedDefaults(books, 2026, 2027); }
    QStringList rows(const QString& sql) { return support::rowsOf(books, sql); }

    // Has to stay above books, which is a reference into it.
    support::TestBooks file;
    db::Connection& books = file.books();
};

TEST_F(Defaults, NewBooksGetEachRowOnce) {
    const company::Parameters parameters = seed();
    EXPECT_EQ(parameters.period.from, QDate(2026, 4, 1));
    EXPECT_EQ(parameters.period.to, QDate(2027, 3, 31));
    EXPECT_EQ(rows("SELECT VOUCH_NO FROM SPSFILE ORDER BY VOUCH_NO").join(' '),
              "211 212 221 222 223 224 225 226 371 372 373");
    EXPECT_THAT(rows("SELECT VOUCH_DT, VOUCH_NM, VOUCH_QTY, VOUCH_FLAG FROM SPSFILE WHERE VOUCH_NO = 372"),
                ElementsAre("2026-04-01|Quot Format|7|0"));
    // The inner join drops an account whose group is missing and repeats one whose group is there
    // twice, so nine means that each account has exactly one group.
    EXPECT_THAT(rows("SELECT COUNT(*) FROM ACCOUNT INNER JOIN GRP ON ACCOUNT.GROUP_CD = GRP.GROUP_CD"),
                ElementsAre("9"));
    EXPECT_THAT(
        rows("SELECT CODE FROM DISCHTAX INNER JOIN ACCOUNT ON tax_acc = ACC_CD AND tax_acnm = ACC_NAME "
             "ORDER BY CODE"),
        ElementsAre("31", "32", "33"));
    EXPECT_THAT(rows("SELECT COUNT(*) FROM GRP"), ElementsAre("39"));
    EXPECT_THAT(rows("SELECT GROUP_NAME, SUB_GROUP, MOBNOCO FROM GRP WHERE GROUP_CD = 87 OR GROUP_CD = 130"),
                ElementsAre("BANK ACCOUNTS|78|Null", "CURRENT LIABILITY |6|Null"));
}

TEST_F(Defaults, TheOperatorsChangesStandAndMissingRowsComeBack) {
    // Run before seed(), these need the default rows to be there already. Moving X90005 to another
    // code leaves that code missing, while X90015 keeps its code and changes only its name.
    for (const char* sql : {"UPDATE SPSFILE SET VOUCH_QTY = 4.5 WHERE VOUCH_NO = 371",
                            "UPDATE SPSFILE SET VOUCH_DT = #01/Jul/2026# WHERE VOUCH_NO = 211",
                            "DELETE * FROM SPSFILE WHERE VOUCH_NO = 373",
                            "UPDATE ACCOUNT SET ACC_NAME = 'KASAR' WHERE ACC_CD = 'X90015'",
                            "UPDATE ACCOUNT SET ACC_CD = 'A00001' WHERE ACC_CD = 'X90005'",
                            "DELETE * FROM GRP WHERE GROUP_CD = 87 OR GROUP_CD = 130"})
        books.execute(sql);

    const company::Parameters parameters = seed();
    EXPECT_EQ(parameters.period.from, QDate(2026, 7, 1));
    // The 4.5 put into row 371 is read as design 4.
    EXPECT_EQ(parameters.invoiceDesign, 4);
    EXPECT_EQ(parameters.challanDesign, 8);
    // Accounts are looked up by code: X90005 is written again as CASH A/C, and the renamed X90015
    // stands.
    EXPECT_THAT(
        rows("SELECT ACC_NAME FROM ACCOUNT WHERE ACC_CD = 'X90005' OR ACC_CD = 'X90015' ORDER BY ACC_CD"),
        ElementsAre("CASH A/C", "KASAR"));
    // Groups put back one by one differ from those of a new chart: 87 comes under 5 instead of 78,
    // and 130 loses the blank at the end of its name.
    EXPECT_THAT(
        rows("SELECT GROUP_NAME, SUB_GROUP FROM GRP WHERE GROUP_CD IN (51, 87, 130) ORDER BY GROUP_CD"),
        ElementsAre("MISC. INCOMES|4", "BANK ACCOUNTS|5", "CURRENT LIABILITY|6"));
}

TEST_F(Defaults, NoAccountIsLeftInADeletedGroup) {
    books.execute("UPDATE GRP SET GROUP_NAME = 'INDIRECT EXPENSES' WHERE GROUP_CD = 35");
    for (const int code : {31, 50, 141})
        books.insert("GRP", {{"GROUP_CD", code}, {"GROUP_NAME", code == 141 ? "OLD" : "INDIRECT EXPENSES"}});
    for (const int group : {31, 33, 35, 50, 141})
        support::addParty(books, {.code = QString("A%1").arg(group), .name = "RENT", .group = group});
    seed();

    // The left join would show Null for an account left without a group. A141 sorts before A31
    // because the codes are compared as text.
    EXPECT_THAT(
        rows("SELECT ACC_CD, GROUP_NAME FROM ACCOUNT LEFT JOIN GRP ON ACCOUNT.GROUP_CD = GRP.GROUP_CD "
             "WHERE ACC_NAME = 'RENT' ORDER BY ACC_CD"),
        ElementsAre("A141|OLD", "A31|PROVISIONS", "A33|INDIRECT EXPENSES", "A35|ADMINISTRATIVE EXPENSES",
                    "A50|INDIRECT EXPENSES"));
    // The chart's 39 groups and the added 141; the rows added for 31 and 50 leave no extra behind.
    EXPECT_THAT(rows("SELECT COUNT(*) FROM GRP"), ElementsAre("40"));
}

// Group 33 stands in the chart's form after every run, whether or not it had to be written again.
TEST_F(Defaults, IndirectExpensesStandsAsTheChartHasIt) {
    const struct {
        const char* change;
        // Tells how group 51 came to be there: MISC. INCOMES in a chart written whole, MISC.
        // INCOME where the row alone was put back.
        const char* group51;
    } cases[] = {
        {"UPDATE GRP SET GROUP_NAME = 'indirect expenses' WHERE GROUP_CD = 33", "MISC. INCOMES"},
        {"UPDATE GRP SET SUB_GROUP = 5, MOBNOCO = '9090909090' WHERE GROUP_CD = 33", "MISC. INCOMES"},
        {"DELETE * FROM GRP WHERE GROUP_CD = 51", "MISC. INCOME"},
        // A table that holds no group but that one counts as empty, as it did when it was deleted.
        {"DELETE * FROM GRP WHERE GROUP_CD <> 33", "MISC. INCOMES"}};
    // The cases share the same books, each starting from what the one before left, so their order
    // matters.
    for (const auto& group : cases) {
        SCOPED_TRACE(group.change);
        books.execute(group.change);
        seed();
        EXPECT_THAT(rows("SELECT GROUP_NAME, SUB_GROUP, MOBNOCO FROM GRP WHERE GROUP_CD = 33"),
                    ElementsAre("INDIRECT EXPENSES|3|Null"));
        EXPECT_THAT(rows("SELECT GROUP_NAME FROM GRP WHERE GROUP_CD = 51"), ElementsAre(group.group51));
        EXPECT_THAT(rows("SELECT COUNT(*) FROM GRP"), ElementsAre("39"));
    }
}

TEST_F(Defaults, BooksThatLackATableOrAColumnStillOpen) {
    for (const char* sql :
         {"DROP TABLE SPSFILE", "DELETE * FROM ACCOUNT", "ALTER TABLE ACCOUNT DROP COLUMN AREA",
          "DELETE * FROM DISCHTAX", "ALTER TABLE GRP DROP COLUMN GROUP_NAME"})
        books.execute(sql);
    // Without SPSFILE the period does not follow the 2027 passed to seed(), but ends in 2034.
    EXPECT_EQ(seed().period.to, QDate(2034, 3, 31));
    EXPECT_THAT(rows("SELECT COUNT(*) FROM ACCOUNT"), ElementsAre("9"));
    EXPECT_THAT(rows("SELECT COUNT(*) FROM DISCHTAX"), ElementsAre("3"));
}

} // namespace
