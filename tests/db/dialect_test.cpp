/*
 * Runs statements of the program's SQL dialect on the shop's tables, and compares the rows they
 * give or the message that refuses them. Reading and refusing are written as lists of cases that
 * go through two helpers of the fixture, while statements that write are followed by a query of
 * what they left. Parameters are passed apart from the SQL and take part with their own type.
 */
#include "shop.h"

using testing::HasSubstr;

namespace {

// What `expected` means depends on the helper: the whole result for expectRows, a part of the
// message for expectRefusals. The parameters come last so that a case without any can leave them
// out.
struct Case {
    const char* sql;
    const char* expected;
    db::Params params;
};

class Dialect : public Shop {
protected:
    // A failed case prints its SQL and the remaining ones still run.
    void expectRows(std::initializer_list<Case> cases) {
        for (const auto& [sql, expected, params] : cases)
            EXPECT_EQ(rows(sql, params), expected) << sql;
    }

    void expectRefusals(std::initializer_list<Case> cases) {
        for (const auto& [sql, expected, params] : cases)
            EXPECT_THAT(refusal(sql, params), HasSubstr(expected)) << sql;
    }
};

// The operator + joins two texts and adds as soon as one side is a number: '1' + '2' is '12', but
// '1' + 2 is 3. Null makes the result of + null, while & takes it as nothing. Division keeps its
// fraction, so 7 / 2 is 3.5, and dividing by zero gives null.
TEST_F(Dialect, Expressions) {
    // FORMAT and ROUND treat a half differently: FORMAT makes 2.68 of 2.675, while ROUND goes to
    // the even digit, so 2.5 becomes 2 and 9.045 becomes 9.04. A tiny negative is formatted
    // without its sign. IIf has one type for both branches, so 1 beside 'x' comes out as '1'.
    // Dates with slashes are read day first.
    expectRows({
        {"SELECT 1 + 2 * 3, -(4 - 6), 7 / 2, 1 / 0, 1E2, .5", "7,2,3.5,null,100,0.5"},
        {"SELECT '1' + '2', '1' + 2, 'a' + NULL, 1 + NULL, 'a' & NULL & 1", "'12',3,null,null,'a1'"},
        {"SELECT 'it''s', \"a 'b' ? #\"", "'it's','a 'b' ? #'"},
        {"SELECT ? + ?", "'ab'", {"a", "b"}},
        {"SELECT ? + ?", "3", {1, 2}},
        {"SELECT STR(12), STR(-1.5), TRIM(STR(12)), STR(NULL)", "' 12','-1.5','12',null"},
        {"SELECT LEN('äb'), LEN(120), LEN(NULL), VAL('12A'), ABS(-2)", "2,3,null,12,2"},
        {"SELECT MID('äbcd', 2, 2), MID(1234, 1, 9), MID(NULL, 1, 1)", "'bc','1234',null"},
        {"SELECT FORMAT(2.675,'0.00'), FORMAT(-0.001,'0.00'), FORMAT(NULL,'0.00')", "'2.68','0.00',''"},
        {"SELECT FORMAT('5','0.00'), FORMAT('n/a','0.00'), ROUND(9.045, 2), ROUND(2.5)",
         "'5.00','n/a',9.04,2"},
        {"SELECT ISDATE('14/Dec/2026'), ISDATE('1/24-25'), ISDATE(NULL), ISDATE(5)", "1,0,0,0"},
        {"SELECT IIf(NULL, 1, 2), IIf(1 < 2, 1, 'x'), IIf(1 > 2, NULL, #1/2/2026#)", "2,'1',#01/Feb/2026#"},
        {"SELECT #14:05#, #14/Dec/2026 2:05 PM#", "#14:05:00#,#14/Dec/2026 14:05:00#"},
        {"SELECT DT + 2, DT - #1/Apr/2026#, format(DT,'dd/MM/yyyy') FROM SALE WHERE NO = 1",
         "#02/May/2026#,29,'30/04/2026'"},
        {"SELECT MIN(DT), MAX(DT), COUNT(*) / COUNT(BILL) FROM SALE", "#30/Apr/2026#,#01/Jan/2027#,1.5"},
    });
}

// BILL is text but is compared as a number with a number: 10 is greater than 9, although '10'
// sorts before '9' as text.
TEST_F(Dialect, ComparesByTypeAndWithoutRegardToCase) {
    // A parameter is a value and never SQL, so "1 OR 1 = 1" matches no sale. Case is ignored on
    // what a function returns as well: TRIM(NAME) + '!' equals 'AMIN!' for amin, and amin sorts
    // before Zaveri.
    expectRows({
        {"SELECT NO FROM SALE WHERE DT >= #01/May/2026# AND DT <= ?", "2", {QDate(2026, 5, 2)}},
        {"SELECT NO FROM SALE WHERE DT BETWEEN '01/05/2026' AND ?", "2|3", {"01/Jan/2027"}},
        {"SELECT NO FROM SALE WHERE NO = ? OR BILL = 10", "1|2", {"1"}},
        {"SELECT NO FROM SALE WHERE BILL > 9", "2"},
        {"SELECT NO FROM SALE WHERE NO = ?", "", {"1 OR 1 = 1"}},
        {"SELECT SR FROM LINE WHERE AMT = 2.675 AND AMT = ?", "2", {2.675}},
        {"SELECT NO FROM SALE WHERE ISDATE(DT) = FALSE OR NOT BILL IS NOT NULL", "3"},
        {"SELECT NO FROM SALE WHERE PARTY_CD IN ('P1', 'gone') AND NO NOT IN ('3')", "1"},
        {"SELECT CODE FROM PARTY WHERE TRIM(NAME) + '!' = 'AMIN!'", "'P2'"},
        {"SELECT CODE FROM PARTY WHERE NAME LIKE '%VER_' AND NAME NOT LIKE '%!_' ESCAPE '!'", "'P1'"},
        {"SELECT NAME FROM PARTY ORDER BY NAME", "'amin'|'Zaveri'"},
        {"SELECT TRIM(NAME) AS N FROM PARTY ORDER BY N", "'amin'|'Zaveri'"},
        {"SELECT MAX(TRIM(NAME)) FROM PARTY", "'Zaveri'"},
        {"SELECT COUNT(*) FROM (SELECT CODE FROM PARTY UNION SELECT TRIM(PARTY_CD) FROM SALE)", "3"},
    });
}

TEST_F(Dialect, Selects) {
    // A column alias can be used further on in the same list, so T * 2 is 14 where T is 7. In the
    // EXISTS case the bare NO belongs to LINE, the inner table, and S.NO to the sale outside. The
    // UNION keeps D a date though its first part is only NULL. ROWID gives the lines as they were
    // entered, not in the order of their key.
    expectRows({
        {"select DISTINCT[rate] from LINE WHERE LEN(rate)>0 order by 1", "5|18"},
        {"SELECT TOP 1 [SALE.NO], [SALE].[BILL] FROM SALE ORDER BY DT DESC;", "3,null"},
        {"SELECT NO, SUM(AMT) AS T, T * 2 FROM LINE GROUP BY NO HAVING COUNT(DISTINCT RATE) = 1", "2,7,14"},
        {"SELECT NO FROM SALE, PARTY WHERE PARTY_CD = CODE ORDER BY NAME", "2|1"},
        {"SELECT NO FROM SALE S WHERE NOT EXISTS (SELECT * FROM LINE WHERE NO = S.NO)", "3"},
        {"SELECT NO FROM SALE WHERE PARTY_CD IN (SELECT CODE FROM PARTY WHERE BAL > 0)", "1"},
        {"SELECT (SELECT MAX(DT) FROM SALE WHERE PARTY_CD = CODE) FROM PARTY", "#30/Apr/2026#|#02/May/2026#"},
        {"SELECT NULL AS D UNION ALL SELECT DT FROM SALE WHERE NO = 3 UNION ALL SELECT NULL ORDER BY D DESC",
         "#01/Jan/2027#|null|null"},
        {"SELECT SR FROM LINE WHERE NO = 1 ORDER BY ROWID", "2|1|3"},
    });
}

// Each of these gives other rows when a join is flattened, or a query merged into its reader, without care.
TEST_F(Dialect, RewritingKeepsTheMeaning) {
    // The TOP 1 case has to pick sale 1 first and then find it too small; with the condition moved
    // inside it would give sale 2. ONE has to be null for sales without a match, so it cannot
    // simply be replaced by 1. TWO likewise cannot become a bare 2 in GROUP BY, which would mean
    // the second column. In the last lookup the groups have 3 lines and 1, so it reads the bills
    // of sales 3 and 1.
    expectRows({
        {"SELECT SALE.NO, NAME FROM SALE LEFT JOIN (LINE LEFT JOIN ITEM ON CODE = 'I1') ON SALE.NO = LINE.NO "
         "WHERE SALE.NO > 1",
         "2,'Bolt'|3,null"},
        {"SELECT SALE.NO, SR FROM SALE LEFT JOIN (LINE INNER JOIN ITEM ON ITEM_CD = CODE) ON SALE.NO = "
         "LINE.NO "
         "ORDER BY 1, 2",
         "1,1|1,2|2,1|3,null"},
        {"SELECT SALE.NO, SR FROM SALE LEFT JOIN (LINE LEFT JOIN ITEM ON ITEM_CD = CODE) "
         "ON SALE.NO = LINE.NO AND NAME = 'Nut' ORDER BY 1",
         "1,2|2,null|3,null"},
        {"SELECT ONE FROM SALE LEFT JOIN (SELECT NO, 1 AS ONE FROM LINE WHERE NO = 2) AS L ON L.NO = SALE.NO",
         "null|1|null"},
        {"SELECT SALE.NO FROM SALE LEFT JOIN (LINE INNER JOIN ITEM ON ITEM_CD = CODE) ON SALE.NO = LINE.NO "
         "WHERE SR IS NULL",
         "3"},
        {"SELECT NO FROM (SELECT TOP 1 NO FROM SALE ORDER BY NO) WHERE NO > 1", ""},
        {"SELECT NO FROM (SELECT NO, SUM(AMT) AS T FROM LINE GROUP BY NO) WHERE T < 50 AND NO > 0", "2"},
        {"SELECT MAX(N) FROM (SELECT COUNT(*) AS N FROM LINE GROUP BY NO)", "3"},
        {"SELECT N FROM (SELECT COUNT(*) AS N FROM LINE) WHERE N > 4", ""},
        {"SELECT (SELECT BILL FROM SALE WHERE NO = N) FROM (SELECT COUNT(*) AS N FROM LINE GROUP BY NO)",
         "null|'9'"},
        {"SELECT COUNT(*) FROM (SELECT 2 AS TWO, NO FROM LINE) GROUP BY TWO", "4"},
    });
}

TEST_F(Dialect, WritesAreConvertedToTheColumnsType) {
    // Each value takes the type of its column: "4" becomes a number, 1 becomes the text '1', and
    // 2.5 goes into DAYS as 2.
    books.insert("sale", {{"no", "4"}, {"dt", "14/Dec/2026"}, {"bill", 1}, {"days", 2.5}});
    // Without a column list the values are placed by the names of the SELECT, not by position. NO
    // + 1 comes first, yet lands in BILL as '5', and DAYS, which is not named, stays null.
    books.execute("INSERT INTO SALE SELECT NO + 1 AS BILL, 5 AS NO, ? AS DT FROM SALE WHERE NO = 4",
                  {QTime(9, 30)});
    EXPECT_EQ(rows("SELECT * FROM SALE WHERE NO > 3"),
              "4,#14/Dec/2026#,null,'1',2|5,#09:30:00#,null,'5',null");

    // The date is written into the text column in its dd/Mmm/yyyy form, and BAL, left out here,
    // takes its default of 0.
    books.execute("INSERT INTO PARTY ([CODE], [NAME]) SELECT NO, DT FROM SALE WHERE NO = 1");
    EXPECT_EQ(rows("SELECT * FROM PARTY WHERE CODE = '1'"), "'1','30/Apr/2026',0");
    // Goes in because the length of a text is counted in characters and not in bytes.
    books.insert("ITEM", {{"CODE", "ગુજરાત"}}); // six characters in eighteen bytes
}

TEST_F(Dialect, RefusesWhatDoesNotFitAndNamesTheColumn) {
    catalogue.setProperty("SALE", "PARTY_CD", db::kAllowZeroLength, false);
    const QString before = rows("SELECT * FROM SALE");
    // Each refusal below happens inside this one transaction and must take back its own statement
    // entirely, including rows changed before the one that failed. The comparison afterwards shows
    // it.
    db::Transaction open(books);
    // The cases cover values given as parameters, values computed from the row, and values coming
    // from a SELECT, since each must be checked against its column. The key p1 is refused because
    // P1 exists and case does not count.
    expectRefusals({
        {"UPDATE SALE SET BILL = ?", "too long for SALE.BILL", {"12345"}},
        {"UPDATE SALE SET BILL = BILL + 'abc'", "too long for SALE.BILL"},
        {"INSERT INTO SALE SELECT NO + 10 AS NO, BILL + 'abc' AS BILL FROM SALE", "too long for SALE.BILL"},
        {"UPDATE SALE SET PARTY_CD = ?", "SALE.PARTY_CD cannot be empty", {QString()}},
        {"UPDATE SALE SET DT = '31/02/2026'", "SALE.DT needs a date"},
        {"UPDATE SALE SET DAYS = '12A'", "SALE.DAYS needs a number"},
        {"UPDATE SALE SET DAYS = 3E9", "too large for SALE.DAYS"},
        {"UPDATE SALE SET NO = ?", "too large", {std::numeric_limits<double>::infinity()}},
        {"UPDATE LINE SET AMT = AMT * 1E308", "too large for LINE.AMT"},
        {"INSERT INTO SALE (BILL) VALUES ('1')", "SALE.NO is part of a key"},
        {"INSERT INTO PARTY (CODE) VALUES ('p1')", "same key: PARTY.CODE"},
    });
    EXPECT_EQ(rows("SELECT * FROM SALE"), before);
    // A value is checked when a row receives it. No sale has the number 99, so neither the bad
    // date nor the empty code is refused.
    EXPECT_EQ(books.execute("UPDATE SALE SET DT = 'never', PARTY_CD = '' WHERE NO = 99"), 0);
}

TEST_F(Dialect, UpdatesAndDeletesAcrossJoins) {
    // The table that is changed reads from the other one: the party's balance grows by the days of
    // its sale. The count is of rows changed, and only one sale with a party has days other than
    // 0.
    EXPECT_EQ(books.execute("UPDATE PARTY, SALE SET PARTY.BAL = PARTY.bal + SALE.DAYS WHERE CODE = PARTY_CD "
                            "AND DAYS <> ?",
                            {0}),
              1);
    EXPECT_EQ(books.execute("UPDATE SALE INNER JOIN PARTY ON PARTY_CD = CODE SET NAME = DT"), 2);
    EXPECT_EQ(rows("SELECT NAME, BAL FROM PARTY"), "'30/Apr/2026',40.5|'02/May/2026',0");

    // The table before .* is the one that loses rows, and ITEM is only read. One of the four lines
    // has no item and goes.
    EXPECT_EQ(books.execute("DELETE LINE.* FROM LINE LEFT JOIN ITEM ON ITEM_CD = CODE WHERE CODE IS NULL"),
              1);
    // Sale 3 is the one without lines. The deletion above has left sales 1 and 2 at least one line
    // each.
    EXPECT_EQ(books.execute("DELETE sale.* from SALE where NO NOT IN (SELECT NO FROM LINE)"), 1);
    // Three lines are left after the one deleted above.
    EXPECT_EQ(books.execute("DELETE * FROM  LINE "), 3);
}

TEST_F(Dialect, RefusesWhatItCannotMean) {
    // A name has to fit exactly one column, so NO is refused where both SALE and LINE are read. A
    // statement after the semicolon is a syntax error, so neither of the two is run. The layer's
    // own tables, such as MSysQueries, are treated as if they did not exist.
    expectRefusals({
        {"SELECT NO FROM SALE, LINE", "NO could mean more than one"},
        {"SELECT NONE FROM SALE", "no column NONE"},
        {"SELECT * FROM MSysQueries", "no table or query"},
        {"SELECT NOW(1)", "no function NOW"},
        {"SELECT 'open", "closing '"},
        {"SELECT #1/24-25#", "no valid value"},
        {"SELECT ?", "1 parameters, but 0"},
        {"DELETE * FROM LINE; DROP TABLE SALE", "Syntax error"},
        {"DELETE ITEM.* FROM LINE", "not among those named"},
        {"INSERT INTO ITEM SELECT CODE, BAL FROM PARTY", "no column BAL"},
        {"INSERT INTO ITEM (CODE, code) VALUES (1, 2)", "two values"},
    });
    // Nesting has a limit, so 100,000 brackets end in a message and do not use up the stack.
    EXPECT_THAT(refusal("SELECT " + QString(100'000, '(')), HasSubstr("too complex"));
    // insert() puts column names into brackets of its own accord, so a name holding a closing
    // bracket could pass for two columns. It is refused as a name.
    EXPECT_THAT(errorOf([&] {
                    books.insert("ITEM", {{"CODE],[NAME", 1}});
                }).what(),
                HasSubstr("no valid name"));
}

} // namespace
