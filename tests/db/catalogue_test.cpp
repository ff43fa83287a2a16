/*
 * Checks stored queries, changes to tables, keys, indexes and field properties, through SQL run on
 * `books` and calls on `catalogue`. Rows are compared as one string, with commas between values
 * and bars between rows, and refusals by a part of their message. One test also looks beneath the
 * layer in two ways: through the engine's own handle, which sees an unfinished transaction, and
 * through the sqlcipher shell, which sees what the file holds.
 */
#include "shop.h"

#include <QProcess>

#include <sqlite3.h>

using testing::HasSubstr;

namespace {

/// The engine's handle of the connection opened last, for reading what that connection sees within its own
/// transaction, which no other reader can.
sqlite3* gLastOpened = nullptr;

// SQLite calls a registered automatic extension for each connection it opens and passes the new
// handle. Returning SQLITE_OK lets that opening go on.
int noteOpened(sqlite3* handle, const char** /*error*/, const sqlite3_api_routines* /*api*/) {
    gLastOpened = handle;
    return SQLITE_OK;
}

/// The names of the layer's speed indexes, as the engine of that connection has them now.
QStringList speedIndexesSeenBy(sqlite3* handle) {
    // If preparing fails the statement stays null. Stepping it then gives no row, and finalizing
    // null does nothing, so the result is an empty list beside the failed expectation.
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(
        sqlite3_prepare_v2(handle,
                           "SELECT name FROM sqlite_master WHERE type = 'index' AND name LIKE 'MSysSpeed.%' "
                           "ORDER BY 1",
                           -1, &statement, nullptr),
        SQLITE_OK);
    QStringList names;
    // The text belongs to the statement and lasts only until the next step, so each name is copied
    // into a QString at once.
    while (sqlite3_step(statement) == SQLITE_ROW)
        names << reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    return names;
}

using db::ColumnType;

// Two stored queries, the second reading the first under another case, PRN for prn. Tests of TOT
// thus go through two levels.
class StoredQueries : public Shop {
protected:
    StoredQueries() {
        // NO and NAME each come from two tables and DT is picked twice, which is what the naming
        // test needs.
        catalogue.createQuery(
            "prn", "SELECT SALE.NO, DT, LINE.NO, SR, rate, AMT, ITEM.NAME, B.NAME, '' AS GAP, DT "
                   "FROM (SALE LEFT JOIN (LINE LEFT JOIN ITEM ON ITEM_CD = ITEM.CODE) ON SALE.NO = LINE.NO) "
                   "LEFT JOIN PARTY AS B ON PARTY_CD = B.CODE ORDER BY SALE.NO, SR DESC");
        catalogue.createQuery("TOT", "SELECT RATE, sum(AMT) AS VAL, sale.no from PRN GROUP BY RATE, sale.no");
    }
};

TEST_F(StoredQueries, NameAndAddressTheirColumns) {
    const db::Recordset lines = books.query("SELECT PRN.*, 1 + 1 FROM PRN WHERE SALE.NO = ?", {1});
    // A name that occurs more than once gets its table in front, and one that is unique stays as
    // written. The unnamed sum is called by its position counted from 0: ten columns of PRN come
    // before it, so it is Expr1010.
    EXPECT_EQ(lines.columnNames().join(' '),
              "SALE.NO SALE.DT LINE.NO SR rate AMT ITEM.NAME B.NAME GAP SALE.DT Expr1010");
    ASSERT_EQ(lines.count(), 3);
    EXPECT_EQ(lines.at(0)["sr"], 3); // the stored order
    EXPECT_EQ(lines.at(1)["item.name"], "Nut");
    // A column can be addressed with its table even where its own name is plain AMT. DT is found
    // although it occurs twice, as both are the same column, but NAME could be ITEM's or B's and
    // throws.
    EXPECT_EQ(lines.at(1)["LINE.AMT"], 2.675);
    EXPECT_EQ(lines.at(1)["DT"], QDate(2026, 4, 30));
    EXPECT_THROW(lines.at(1)["NAME"], db::Error);

    // Sale 3 has no lines, so its outer joins leave nulls. In the next query the codes have two
    // characters and the line at rate 5 is not number 2, so it finds no party.
    EXPECT_EQ(rows("SELECT SR, B.NAME, DT FROM PRN WHERE SALE.NO = 3"), "null,null,#01/Jan/2027#");
    EXPECT_EQ(rows("SELECT BAL FROM PRN LEFT JOIN PARTY ON PRN.SR = LEN(CODE) WHERE PRN.RATE = 5"), "null");
    // In TOT the sale's number is a single column and is called just no, yet SALE.NO still reaches
    // it.
    EXPECT_EQ(books.query("SELECT * FROM TOT").columnNames().join(' '), "RATE VAL no");
    EXPECT_EQ(rows("SELECT TOT.* FROM TOT WHERE SALE.NO = 1"), "5,40,1|18,102.675,1");
    EXPECT_EQ(rows("SELECT RATE FROM TOT WHERE NO = 1 AND VAL > 101"), "18");
}

TEST_F(StoredQueries, AreLookedUpOnlyWhenRead) {
    // Both are accepted when created, though one names a missing column and the other reads
    // itself. The fault comes out at the first reading. What is refused at once is a statement
    // that is no SELECT, or a name that a table has already.
    catalogue.createQuery("ODD", "SELECT NONE FROM SALE");
    catalogue.createQuery("LOOP", "SELECT * FROM LOOP");
    EXPECT_THAT(refusal("SELECT * FROM ODD"), HasSubstr("no column NONE"));
    EXPECT_THAT(refusal("SELECT * FROM LOOP"), HasSubstr("built on itself"));
    EXPECT_THROW(catalogue.createQuery("BAD", "DELETE * FROM SALE"), db::Error);
    EXPECT_THROW(catalogue.createQuery("sale", "SELECT 1"), db::Error);

    // The groups are sale 1 at rates 5 and 18, sale 2 at its one rate, and sale 3 with no rate.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM TOT"), "4");
    catalogue.deleteQuery("tot");
    // The same name now stands for another query, so nothing of the old TOT may be remembered.
    catalogue.createQuery("TOT", "SELECT * FROM ITEM");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM TOT"), "2");
    // Names keep the case they were created with but are sorted without regard to it, so prn comes
    // between ODD and TOT.
    EXPECT_EQ(catalogue.queries(), QStringList({"LOOP", "ODD", "prn", "TOT"}));
    EXPECT_TRUE(catalogue.contains("Prn"));
    EXPECT_EQ(catalogue.tables(), QStringList({"ITEM", "LINE", "PARTY", "SALE"}));
}

using Tables = Shop;

TEST_F(Tables, GrowFromNoColumnsAndShrinkBack) {
    // SQLite has no table without columns, so whatever the layer keeps in its place must not show
    // in columns() or in SELECT *.
    books.execute("CREATE TABLE T");
    EXPECT_TRUE(catalogue.columns("t").empty());
    books.execute("ALTER TABLE T ADD COLUMN A Text(6) WITH COMPRESSION");
    books.insert("T", {{"A", "old"}});
    // The default counts for rows inserted from now on. The row "old" keeps null in B, where
    // SQLite's own ADD COLUMN would show it the default.
    books.execute("ALTER TABLE T ADD COLUMN B Double DEFAULT 0");
    books.execute("ALTER TABLE T ADD COLUMN [DESC] DATE ");
    books.insert("T", {{"A", "new"}});
    EXPECT_EQ(rows("SELECT * FROM T"), "'old',null,null|'new',0,null");
    EXPECT_EQ(catalogue.columns("T"),
              (std::vector<db::Column>{
                  {"A", ColumnType::Text, 6}, {"B", ColumnType::Double, 0, 0}, {"DESC", ColumnType::Date}}));
    EXPECT_THAT(refusal("ALTER TABLE T ADD COLUMN b DATE"), HasSubstr("already"));
    EXPECT_THAT(refusal("CREATE TABLE t"), HasSubstr("already"));

    books.execute("ALTER TABLE T DROP COLUMN a");
    // Dropping a column takes its values but not the rows, so both are still there.
    EXPECT_EQ(rows("SELECT * FROM T"), "null,null|0,null");
    books.execute("ALTER TABLE T DROP COLUMN B");
    books.execute("ALTER TABLE T DROP COLUMN DESC");
    EXPECT_TRUE(catalogue.columns("T").empty());
    books.execute("DROP TABLE T");
    EXPECT_FALSE(catalogue.contains("T"));
}

TEST_F(Tables, AlteringAColumnConvertsItsValuesOrChangesNothing) {
    // A blank text has no number in it. It becomes null in the conversion, and not the column's
    // default of 0.
    books.execute("UPDATE SALE SET BILL = ' ' WHERE NO = 3");
    books.execute("ALTER TABLE SALE ALTER COLUMN bill Double DEFAULT 0");
    // A date turns into text of exactly 11 characters, such as 30/Apr/2026, and can be turned back
    // from it.
    books.execute("ALTER TABLE SALE ALTER COLUMN DT Text(11)");
    EXPECT_EQ(rows("SELECT BILL, DT FROM SALE"), "9,'30/Apr/2026'|10,'02/May/2026'|null,'01/Jan/2027'");
    books.execute("ALTER TABLE SALE ALTER COLUMN DT DATE");

    // The refusals happen inside an open transaction. Each has to undo its own work alone and
    // leave the transaction usable, which the last statement here relies on.
    db::Transaction open(books);
    const QString before = rows("SELECT * FROM SALE");
    EXPECT_THAT(refusal("ALTER TABLE SALE ALTER COLUMN PARTY_CD Text(3)"), HasSubstr("SALE.PARTY_CD"));
    EXPECT_THAT(refusal("ALTER TABLE SALE ALTER COLUMN PARTY_CD Double"), HasSubstr("SALE.PARTY_CD"));
    EXPECT_THAT(refusal("ALTER TABLE SALE DROP COLUMN NO"), HasSubstr("PrimaryKey"));
    EXPECT_THAT(refusal("INSERT INTO SALE (NO) VALUES (1)"), HasSubstr("same key"));
    EXPECT_EQ(rows("SELECT * FROM SALE"), before);
    books.execute("ALTER TABLE SALE DROP COLUMN DAYS");
}

TEST_F(Tables, KeysAreSetOnlyOnDistinctValues) {
    EXPECT_THAT(refusal("ALTER TABLE ITEM ADD PRIMARY KEY (NAME)"), HasSubstr("already"));
    books.execute("DROP INDEX PrimaryKey ON ITEM");
    // Keys ignore case, so i1 repeats I1. I3 and I4 have no name, which bars NAME from being a
    // key.
    for (const auto& [code, name] : db::Fields{{"i1", "Last"}, {"I3", {}}, {"I4", {}}})
        books.insert("ITEM", {{"CODE", code}, {"NAME", name}});
    EXPECT_THAT(refusal("ALTER TABLE ITEM ADD PRIMARY KEY (CODE)"), HasSubstr("same key"));
    EXPECT_THAT(refusal("ALTER TABLE ITEM ADD PRIMARY KEY (NAME)"), HasSubstr("without a value"));

    // The count is of rows removed. I1 and i1 differ in name, so both columns together remove
    // none, and rows without a name are not taken as duplicates of each other. By CODE alone one
    // goes, and the later row, "Last", is the one kept.
    EXPECT_EQ(catalogue.removeDuplicates("ITEM", {"CODE", "NAME"}), 0);
    EXPECT_EQ(catalogue.removeDuplicates("ITEM", {"NAME"}), 0);
    EXPECT_EQ(catalogue.removeDuplicates("ITEM", {"CODE"}), 1);
    books.execute(" ALTER TABLE ITEM ADD PRIMARY KEY (code)");
    EXPECT_EQ(rows("SELECT NAME FROM ITEM WHERE CODE = 'I1'"), "'Last'");

    // A speed index is the layer's own matter and does not appear in indexes(), while one made by
    // CREATE INDEX does.
    catalogue.ensureSpeedIndex("LINE", {"item_cd"});
    books.execute("CREATE INDEX BYNAME ON PARTY (NAME)");
    EXPECT_EQ(catalogue.indexes(), (std::vector<db::Index>{{"ITEM", "PrimaryKey", {"CODE"}},
                                                           {"LINE", "PrimaryKey", {"NO", "SR"}},
                                                           {"PARTY", "BYNAME", {"NAME"}},
                                                           {"PARTY", "PrimaryKey", {"CODE"}},
                                                           {"SALE", "PrimaryKey", {"NO"}}}));
}

TEST_F(Tables, SpeedIndexesSetAsideForARewriteComeBackWhateverBecomesOfIt) {
    catalogue.ensureSpeedIndex("LINE", {"ITEM_CD", "AMT"});
    catalogue.ensureSpeedIndex("SALE", {"DT"});
    // As the stock shell reads them from the file's own list.
    const auto indexes = [this] {
        // A separate process reads the file, so it sees only what has been committed. The key has
        // to be given before the query, or the file cannot be read.
        QProcess shell;
        shell.start("sqlcipher",
                    {path, "PRAGMA key = " + db::quoted(kPassword) + ';' + db::kCipherPragmas +
                               "SELECT sql FROM sqlite_master WHERE type = 'index' ORDER BY 1;"});
        EXPECT_TRUE(shell.waitForFinished());
        return QString::fromUtf8(shell.readAllStandardOutput());
    };
    const QString before = indexes();
    ASSERT_THAT(before.toStdString(), HasSubstr("MSysSpeed.LINE.ITEM_CD.AMT"));
    // Registered just around the reopening, so that the handle noted is that of `books`. Left in
    // place it would go on noting later connections.
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(&noteOpened));
    books.close();
    books.open(path, kPassword);
    sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&noteOpened));
    sqlite3* const engine = std::exchange(gLastOpened, nullptr);
    ASSERT_NE(engine, nullptr);
    const QStringList all{"MSysSpeed.LINE.ITEM_CD.AMT", "MSysSpeed.SALE.DT"};
    ASSERT_EQ(speedIndexesSeenBy(engine), all);
    // Only the rewritten table's are set aside, and only while the rewrite runs.
    const QStringList aside{"MSysSpeed.SALE.DT"};

    // The table is named in another case here, and its index must be found nevertheless. SALE's
    // index stays, as that table is not rewritten.
    catalogue.rewriteWithoutSpeedIndexes("line", [&] {
        EXPECT_EQ(speedIndexesSeenBy(engine), aside);
        books.execute("DELETE FROM LINE");
        books.execute("INSERT INTO LINE VALUES (4, 1, 'I2', 5, 3)");
    });
    EXPECT_EQ(speedIndexesSeenBy(engine), all);
    EXPECT_EQ(indexes(), before);
    EXPECT_EQ(rows("SELECT NO FROM LINE WHERE ITEM_CD = 'I2' AND AMT = 3"), "4");

    // The failing rewrite is run once by itself and once within a transaction of the caller, where
    // it has to go back to its own start without ending that transaction.
    for (const bool inTransaction : {false, true}) {
        std::optional<db::Transaction> around;
        if (inTransaction)
            around.emplace(books);
        EXPECT_THROW(catalogue.rewriteWithoutSpeedIndexes("LINE",
                                                          [&] {
                                                              // The insert gives no SR, which is part of LINE's
                                                              // key, so it fails after the rows have been deleted.
                                                              EXPECT_EQ(speedIndexesSeenBy(engine), aside);
                                                              books.execute("DELETE FROM LINE");
                                                              books.execute(
                                                                  "INSERT INTO LINE (NO) VALUES (5)");
                                                          }),
                     db::Error);
        // The caller goes on and commits after the failure. The row of sale 4 and both indexes
        // must be there all the same.
        if (around)
            around->commit();
        EXPECT_EQ(rows("SELECT NO FROM LINE"), "4");
        EXPECT_EQ(speedIndexesSeenBy(engine), all);
        EXPECT_EQ(indexes(), before);
    }
}

TEST_F(Tables, PropertiesLastAsLongAsTheirField) {
    // An empty field name sets the property on the table itself.
    catalogue.setProperty("SALE", {}, "SubdatasheetName", "[None]");
    catalogue.setProperty("SALE", "BILL", db::kAllowZeroLength, false);
    catalogue.setProperty("SALE", "DAYS", db::kDefaultValue, 7);
    // Opened anew, so the properties found below have come from the file.
    books.open(path, kPassword);
    EXPECT_EQ(catalogue.property("sale", {}, "subdatasheetname"), "[None]");
    EXPECT_THAT(refusal("UPDATE SALE SET BILL = ''"), HasSubstr("cannot be empty"));
    books.insert("SALE", {{"NO", 4}});
    EXPECT_EQ(rows("SELECT DAYS FROM SALE WHERE NO = 4"), "7");
    EXPECT_THROW(catalogue.setProperty("SALE", "NONE", "Format", "x"), db::Error);

    books.execute("ALTER TABLE SALE DROP COLUMN BILL");
    books.execute("ALTER TABLE SALE ADD COLUMN BILL Text(4)");
    // The new BILL has the name of the dropped one but not its ban on empty text. The count is the
    // three sales of the shop and the one added above.
    EXPECT_EQ(books.execute("UPDATE SALE SET BILL = ''"), 4);
}

} // namespace
