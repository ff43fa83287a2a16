/*
 * Runs schema::updateDatabase on a temporary set of books and checks the structure, the rows and
 * the returned list. The books have the whole schema from the start, so a test first spoils
 * something through the connection, then calls run and reads the result back through the
 * catalogue, SQL or the sqlcipher shell. The list that run returns names the tables whose primary
 * key could not be set; an empty one means that the keys are in place.
 */
#include "company/defaults.h"
#include "platform/db/catalogue.h"
#include "schema/structure.h"
#include "schema/update.h"
#include "support/printers.h"
#include "support/test_books.h"

#include <QFile>
#include <QProcess>

namespace {

using support::TestBooks;
using testing::ElementsAre;
using testing::IsEmpty;

// The update copies this day into other columns of a sale: as 14/Dec/2026 in the text column
// ORDER_DT and as 2026-12-14 in GR_DATE.
const QDate kDay(2026, 12, 14);

class Update : public testing::Test {
protected:
    // The seeder is a parameter so that a test can make this step fail. The company's name holds
    // an apostrophe, which would end an SQL literal early if it were pasted in unquoted.
    QStringList run(const schema::LayoutSeeder& seeder = company::SeedPrintLayouts) {
        return schema::updateDatabase(books, {"M001", "D'SOUZA & SONS", "2026", "2027", "24 GUJARAT",
                                              TestBooks::period().from, TestBooks::stamps(), seeder});
    }

    void execute(const QStringList& statements) {
        for (const QString& sql : statements)
            books.execute(sql);
    }

    QStringList rows(const QString& sql) { return support::rowsOf(books, sql); }

    // Keeps the catalogue's order, so that first(3) and last(2) can test where columns stand;
    // structure() sorts its lines and cannot show that.
    QStringList columnNames(const QString& table) {
        QStringList names;
        for (const db::Column& column : catalogue.columns(table))
            names << column.name;
        return names;
    }

    /// The columns and keys of every table, in an order that does not depend on their history.
    QStringList structure() {
        QStringList lines;
        for (const QString& table : catalogue.tables()) {
            for (const db::Column& column : catalogue.columns(table)) {
                // A column without a default prints -1, which keeps it apart from one whose
                // default is 0.
                lines << QString("%1.%2 %3(%4) %5")
                             .arg(table, column.name)
                             .arg(static_cast<int>(column.type))
                             .arg(column.size)
                             .arg(column.defaultValue.value_or(-1));
            }
        }
        // Upper case makes two keys equal when their column names differ only in case, while the
        // order of the columns within the key still counts.
        for (const db::Index& index : catalogue.indexes())
            lines << index.table + ' ' + index.name + ' ' + index.columns.join(',').toUpper();
        for (const QString& query : catalogue.queries())
            lines << query + ' ' + catalogue.queryText(query).value_or("");
        lines.sort();
        return lines;
    }

    /// What the stock shell prints for these statements, once it has the password.
    QString shell(const QString& sql) {
        QProcess shell;
        // SQLCipher needs the key and the cipher settings before the first statement that reads
        // the file, so the caller's SQL goes last.
        shell.start("sqlcipher", {file.path(), "PRAGMA key = " + db::quoted(TestBooks::password()) + ';' +
                                                   db::kCipherPragmas + sql});
        // If the shell cannot start, this fails without ending the test and the method returns an
        // empty string.
        EXPECT_TRUE(shell.waitForFinished());
        return QString::fromUtf8(shell.readAllStandardOutput()).trimmed();
    }

    // The rows follow the sorted structure in the order the engine gives them, so a comparison
    // also notices rows that were put back in another order.
    QStringList everything() {
        QStringList lines = structure();
        for (const QString& table : catalogue.tables())
            lines << rows("SELECT * FROM " + table);
        return lines;
    }

    // The three fixed fields are appended to the caller's, so more must not name them again, or
    // the insert would list a column twice.
    void addSale(int number, db::Fields more = {}) {
        more.insert(more.end(), {{"VOUCH_NO", number}, {"BOOK_CD", "SA"}, {"VOUCH_DT", kDay}});
        books.insert("SALE", more);
    }

    // Must stay the first member: books refers into it and catalogue uses books, and members are
    // built in this order and destroyed in reverse.
    TestBooks file;
    db::Connection& books = file.books();
    db::Catalogue catalogue{books};
};

// There is no call of run here, since the file that TestBooks makes already has the schema.
// STRUCTAB has 650 rows for 648 columns because two of them repeat a column.
TEST_F(Update, AnEmptyFileGetsTheWholeSchema) {
    EXPECT_EQ(catalogue.tables().size(), 29);
    EXPECT_THAT(rows("SELECT COUNT(*) FROM STRUCTAB"), ElementsAre("650"));
    std::size_t columns = 0;
    for (const QString& table : catalogue.tables())
        columns += catalogue.columns(table).size();
    EXPECT_EQ(columns, 648U) << "two rows repeat a column";
    EXPECT_EQ(catalogue.indexes().size(), 15U);
    EXPECT_THAT(rows("SELECT COUNT(*) FROM HIDELINESET"), ElementsAre("9"));
    EXPECT_THAT(rows("SELECT * FROM HIDELINESET WHERE SRNO = 9"),
                ElementsAre("9|CHALLAN|INVGEN2|D_C|CHLNPRN|6|4|26|1|3|1|CHALLAN"));

    EXPECT_THAT(columnNames("T_CHLNITM").first(3), ElementsAre("LOT_NO", "QUALITY", "VOUCH_DT"));
    EXPECT_EQ(catalogue.columns("STRUCTAB").front(), (db::Column{"SRNO", db::ColumnType::Double, 0, 0}));
    EXPECT_EQ(catalogue.columns("SPSFILE")[1], (db::Column{"VOUCH_NO", db::ColumnType::Integer, 0, 0}));
    EXPECT_EQ(catalogue.columns("DISCHTAX")[3], (db::Column{"FORM_PRINT", db::ColumnType::Text, 2}));

    EXPECT_THROW(books.insert("ALEDGER", {{"PARTY_CD", ""}}), db::Error);
    EXPECT_NO_THROW(books.insert("ALEDGER", {{"PARTY_TCD", ""}}));
    EXPECT_EQ(catalogue.property("SALE", "VOUCH_TIME", "Format").text(), "Short Time");
    EXPECT_EQ(catalogue.property("SALE", "ENT_TIME", "Format").text(), "Short Date");
    EXPECT_EQ(catalogue.property("CAL", "", "SubdatasheetName").text(), "[None]");
}

TEST_F(Update, ThePrintQueriesKeepTheColumnsThatTemplatesCountOn) {
    EXPECT_EQ(catalogue.queries().size(), 6);
    EXPECT_TRUE(schema::TableExists(books, "BLPRN"));
    // BLPRN is the sixth query and has no width here. Selecting from the other five also shows
    // that their SQL still fits the tables.
    const std::pair<QString, int> widths[] = {
        {"CHLNPRN", 58}, {"GSTBLPRN", 127}, {"GSTTOTQRY", 9}, {"QUOTPRN", 93}, {"QUOTGSTTOT", 9}};
    for (const auto& [query, width] : widths)
        EXPECT_EQ(books.query("SELECT * FROM " + query).columnNames().size(), width) << query.toStdString();
}

TEST_F(Update, ASecondRunChangesNothing) {
    support::addParty(books, {"A00001", "ASHA STORES"});
    addSale(1);
    // The first run fills the blanks of the new party and sale, so the snapshot that follows
    // leaves the second run nothing to do.
    run();
    EXPECT_THAT(rows("SELECT * FROM COMPNY"),
                ElementsAre("M001|D'SOUZA & SONS|2026|2027|9090909090|M00126|N"));

    const QStringList before = everything();
    EXPECT_THAT(run(), IsEmpty());
    EXPECT_EQ(everything(), before);
}

TEST_F(Update, WhatIsAlreadyRightIsNotBuiltAgain) {
    support::addParty(books, {"A00001", "ASHA STORES"});
    run();
    // The engine counts every change to the file's tables and indexes; a rebuilt table would count.
    const QString before = shell("PRAGMA schema_version;");
    // Without this, a shell that failed both times would give two empty strings, and the
    // comparison below would pass.
    ASSERT_FALSE(before.isEmpty());
    run();
    EXPECT_EQ(shell("PRAGMA schema_version;"), before);
}

TEST_F(Update, AFileOfAnotherShapeComesOutRightWithItsData) {
    // Taken before the changes below, as the shape that the run has to bring back. Matching it
    // means that the added FAX, TABLENAME, DYBK, BY_CITY and OLDPRN are gone as well as that the
    // lost parts have returned.
    const QStringList right = structure();
    support::addParty(books, {.code = "A00001", .name = "ASHA STORES", .openingBalance = 1250.5});
    execute({"ALTER TABLE ACCOUNT DROP COLUMN EMAIL", "ALTER TABLE ACCOUNT ADD COLUMN FAX TEXT(20)",
             "ALTER TABLE ACCOUNT ADD COLUMN TABLENAME TEXT(20)",
             "ALTER TABLE ACCOUNT ALTER COLUMN OP_BAL TEXT(20)",
             "ALTER TABLE ACCOUNT ALTER COLUMN ACC_NAME TEXT(40)", "DROP TABLE CHLN",
             "ALTER TABLE GRP ALTER COLUMN GROUP_CD TEXT(9)", "ALTER TABLE STRUCTAB DROP COLUMN CONDITN",
             "ALTER TABLE DROPLIST DROP COLUMN FLDNM", "CREATE TABLE DYBK (V_NO DOUBLE)",
             "CREATE INDEX BY_CITY ON ACCOUNT (CITY)", "DROP INDEX PrimaryKey ON ITEMDTL",
             "ALTER TABLE ITEMDTL ADD PRIMARY KEY (ITEM_CD)", "DELETE * FROM HIDELINESET WHERE SRNO = 2",
             "UPDATE HIDELINESET SET HDLINES = 5 WHERE SRNO = 1"});
    catalogue.createQuery("OLDPRN", "SELECT ACC_CD FROM ACCOUNT");
    catalogue.deleteQuery("CHLNPRN");
    catalogue.createQuery("CHLNPRN", "SELECT ACC_CD FROM ACCOUNT");

    EXPECT_THAT(run(), IsEmpty());
    EXPECT_EQ(structure(), right);
    // Adding 1 shows that OP_BAL is a number again after its time as text: 1250.5 gives 1251.5.
    // EMAIL was dropped with its data, so it returns with the filler for blanks.
    EXPECT_THAT(rows("SELECT ACC_NAME, OP_BAL + 1, EMAIL FROM ACCOUNT WHERE ACC_CD = 'A00001'"),
                ElementsAre("ASHA STORES|1251.5|."));
    // Row 1 keeps the 5 set above, while the deleted row 2 is seeded again with 21: layouts that
    // exist are not overwritten.
    EXPECT_THAT(rows("SELECT HDLINES FROM HIDELINESET WHERE SRNO < 3 ORDER BY SRNO"), ElementsAre("5", "21"));
    // With the key on ITEM_CD alone, the BOX row would be refused as a duplicate of the item's
    // first row.
    support::addItem(books, {"I0000001", "BOLT"});
    EXPECT_NO_THROW(support::addUnit(books, "I0000001", "BOX", 900)) << "an item has a row for each unit";
}

TEST_F(Update, WhatCannotBeChangedSafelyStays) {
    // Both added names need brackets in SQL, one being a reserved word and the other holding a
    // space. Unlike FAX in the test above, they are left in place.
    execute({"ALTER TABLE GRP ADD COLUMN [Desc] TEXT(9)", "ALTER TABLE GRP ADD COLUMN [OLD NAME] TEXT(9)",
             "ALTER TABLE ACCOUNT ALTER COLUMN GSTINNO TEXT(40)"});
    // Thirty characters fit the widened column of 40 but not its proper size, so narrowing it
    // would lose data.
    const QString tooLong(30, 'X');
    support::addParty(books, {.code = "A00001", .name = "ASHA STORES", .gstin = tooLong});
    run();
    EXPECT_THAT(columnNames("GRP").last(2), ElementsAre("Desc", "OLD NAME"));
    EXPECT_THAT(rows("SELECT GSTINNO FROM ACCOUNT WHERE ACC_CD = 'A00001'"), ElementsAre(tooLong));
}

TEST_F(Update, BlanksAreFilledAndUnusableRowsDeleted) {
    // The null STATECD becomes 24, the number that opens the state given in run, and the null
    // OP_BAL becomes 0. Two spaces in ADD2 do not count as blank, and REMARK1 stays null.
    books.insert("ACCOUNT",
                 {{"ACC_CD", "A00001"}, {"ADD1", ""}, {"ADD2", "  "}, {"STATECD", {}}, {"OP_BAL", {}}});
    addSale(1, {{"DESPATCH_FROM", "."}, {"NARRATION", ""}, {"NET_AMT", 118}});
    // Sale 2 shows that values already present survive, even the text MAY in ORDER_DT; its null
    // NET_AMT alone turns into 0 among the columns read back.
    addSale(2, {{"DESPATCH_FROM", "A00001"},
                {"NARRATION", "PAID"},
                {"ORDER_DT", "MAY"},
                {"NET_AMT", {}},
                {"GR_DATE", QDate(2026, 5, 1)},
                {"BL_TIME", QTime(8, 5)}});
    // Sale 3 goes for want of a date and sale 4 for its book code S. The item of voucher 3 stays
    // although its sale is deleted, because it has a date and an item of its own.
    books.insert("SALE", {{"VOUCH_NO", 3}, {"BOOK_CD", "SA"}});
    books.insert("SALE", {{"VOUCH_NO", 4}, {"BOOK_CD", "S"}, {"VOUCH_DT", kDay}});
    books.insert("SALEITM", {{"VOUCH_NO", 3}, {"BOOK_CD", "SA"}, {"VOUCH_DT", kDay}, {"ITEM_CD", "MISC"}});
    books.insert("SALEITM", {{"VOUCH_NO", 1}, {"BOOK_CD", "SA"}, {"VOUCH_DT", kDay}, {"ITEM_CD", ""}});
    books.insert("CHLN", {{"VOUCH_NO", 1}, {"BOOK_CD", "CH"}, {"VOUCH_DT", kDay}});
    books.insert("SPSFILE", {{"VOUCH_NO", 0}});
    run();

    EXPECT_THAT(rows("SELECT ADD1, ADD2, PHONE1, STATECD, OP_BAL, ANOTHER_CD, REMARK1 FROM ACCOUNT "
                     "WHERE ACC_CD = 'A00001'"),
                ElementsAre(".|  |0|24|0|S001|Null"));
    EXPECT_THAT(rows("SELECT VOUCH_NO, DESPATCH_FROM, NARRATION, NET_AMT, ORDER_DT, GR_DATE FROM SALE"),
                ElementsAre("1|X90002|.|118|14/Dec/2026|2026-12-14", "2|A00001|PAID|0|MAY|2026-05-01"));
    EXPECT_EQ(books.scalar("SELECT BL_TIME FROM SALE WHERE VOUCH_NO = 1"), db::Value(QTime(10, 30)));
    EXPECT_EQ(books.scalar("SELECT BL_TIME FROM SALE WHERE VOUCH_NO = 2"), db::Value(QTime(8, 5)));
    EXPECT_THAT(rows("SELECT VOUCH_NO, CHLN_DT FROM SALEITM"), ElementsAre("3|2026-12-14"));
    // A challan's missing GR_DATE becomes 2026-04-01 and not its own VOUCH_DT, whereas sale 1
    // above takes the day of the sale.
    EXPECT_THAT(rows("SELECT PARTY_CD, GR_DATE, GWDN FROM CHLN"), ElementsAre("X90005|2026-04-01|1"));
    EXPECT_THAT(rows("SELECT MIN(VOUCH_NO) FROM SPSFILE"), ElementsAre("211"));
}

TEST_F(Update, OfDuplicatesTheLastWrittenIsKept) {
    execute({"DROP INDEX PrimaryKey ON SPSFILE", "DROP INDEX PrimaryKey ON PRTYRATE"});
    // Writing 5 before 3 tells the last row from the largest: the 3 that remains can only have
    // been chosen by order of writing.
    for (const int value : {5, 3}) {
        books.insert("SPSFILE", {{"VOUCH_NO", 371}, {"VOUCH_QTY", value}});
        books.insert("PRTYRATE", {{"rt_dt", kDay},
                                  {"ACC_CD", "A00001"},
                                  {"ITEM_CD", "I1"},
                                  {"SIZE_CD", "NOS"},
                                  {"PUR_RATE", value}});
    }
    EXPECT_THAT(run(), IsEmpty());
    EXPECT_THAT(rows("SELECT VOUCH_QTY FROM SPSFILE WHERE VOUCH_NO = 371"), ElementsAre("3"));
    EXPECT_THAT(rows("SELECT PUR_RATE FROM PRTYRATE"), ElementsAre("3"));
}

TEST_F(Update, AKeyThatCannotBeSetDoesNotStopTheOthers) {
    for (const QString table : {"ACCOUNT", "GRP", "SALE", "TRANSMAST"})
        books.execute("DROP INDEX PrimaryKey ON " + table);
    // Differs only in case from X90002, the code that the update puts into a blank DESPATCH_FROM,
    // and that is enough to keep the key of ACCOUNT from being set.
    books.insert("ACCOUNT", {{"ACC_CD", "x90002"}});
    addSale(1);
    addSale(1);
    EXPECT_THAT(run(), ElementsAre("ACCOUNT", "SALE"));
    // Of the 15 indexes four were dropped, and GRP and TRANSMAST got theirs back: 15 - 4 + 2 = 13.
    EXPECT_EQ(catalogue.indexes().size(), 13U);
    // Repeated sales are both kept at the cost of the key, unlike the repeated rows of SPSFILE and
    // PRTYRATE.
    EXPECT_THAT(rows("SELECT COUNT(*) FROM SALE"), ElementsAre("2"));
}

TEST_F(Update, AFailureHalfWayLeavesTheFileAsItWas) {
    execute({"DROP TABLE CHLN", "CREATE TABLE OLD (A DOUBLE)", "INSERT INTO OLD (A) VALUES (7)"});
    const QStringList before = everything();
    // A finished run would build CHLN again and drop OLD, so finding neither change shows that the
    // work is undone as a whole when the seeder throws.
    EXPECT_THROW(run([](db::Connection&) { throw values::Error("no"); }), values::Error);
    EXPECT_EQ(everything(), before);
}

TEST_F(Update, OnlyThePasswordRevealsAParty) {
    support::addParty(books, {"A00001", "ASHA STORES"});
    QFile bytes(file.path());
    ASSERT_TRUE(bytes.open(QIODevice::ReadOnly));
    EXPECT_FALSE(bytes.readAll().contains("ASHA"));

    // Shows that the name really is in the file; without it, the search above would also pass if
    // the party had never been written.
    EXPECT_EQ(shell("SELECT ACC_NAME FROM ACCOUNT WHERE ACC_CD = 'A00001';"), "ASHA STORES");
}

} // namespace
