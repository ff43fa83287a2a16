/*
 * Tests record sets over the shop file: moving and finding, edits that must show alike in the set
 * and the file, and visitors that run statements in the midst of a visit.
 */
#include "shop.h"

namespace {

using Recordsets = Shop;

TEST_F(Recordsets, MoveFindAndFilter) {
    db::Recordset lines = books.query("SELECT * FROM LINE ORDER BY NO, SR");
    EXPECT_FALSE(lines.movePrevious());
    EXPECT_THROW(lines.current(), db::Error);
    EXPECT_TRUE(lines.find({{"item_cd", "i1"}}));
    EXPECT_EQ(lines.position(), 0);
    lines.moveNext();
    // The search begins at the current row and goes forward, so without the move it would find row
    // 0 again.
    EXPECT_TRUE(lines.find({{"ITEM_CD", "I1"}}));
    EXPECT_EQ(lines.position(), 3);
    // The one row with SR 2 lies behind, at position 1, and the search does not wrap round.
    EXPECT_FALSE(lines.find({{"SR", 2}}));
    EXPECT_FALSE(lines.moveNext());
    EXPECT_TRUE(lines.movePrevious());

    lines.filter({{"NO", "1"}, {"RATE", 18}});
    EXPECT_EQ(shown(lines), "1,1,'I1',18,100|1,2,'I2',18,2.675");
    lines.filter({{"NO", 9}});
    EXPECT_FALSE(lines.moveLast());
    lines.filter({});
    EXPECT_EQ(lines.count(), 4);
    EXPECT_THROW(lines.remove(), db::Error);
}

TEST_F(Recordsets, EditsReachTheFileAndShowAsStored) {
    db::Recordset parties = books.edit("SELECT NAME, BAL FROM PARTY WHERE BAL >= ? ORDER BY NAME", {0});
    parties.add({{"CODE", "P3"}, {"NAME", 7}});
    // A new row goes to the end, whatever the order of the query.
    EXPECT_EQ(parties.position(), 2);
    parties.filter({{"BAL", 0}});
    parties.update({{"BAL", "-4"}});
    parties.moveNext();
    EXPECT_THROW(parties.update({{"NAME", "much too long a name"}}), db::Error);
    // The first row no longer has a balance of 0 but stays in view, since the filter is not
    // applied again after an edit.
    EXPECT_EQ(shown(parties), "'amin',-4|'7',0");
    parties.remove();
    parties.filter({});
    EXPECT_EQ(shown(parties), "'amin',-4|'Zaveri',10.5");
    EXPECT_EQ(rows("SELECT CODE, BAL FROM PARTY"), "'P1',10.5|'P2',-4");
    parties.requery();
    // Only now is the condition of the query applied again, and -4 fails it.
    EXPECT_EQ(shown(parties), "'Zaveri',10.5");

    EXPECT_THROW(books.edit("SELECT NAME FROM PARTY, SALE"), db::Error);
    books.close();
    EXPECT_THROW(parties.requery(), db::Error);
    EXPECT_EQ(parties.current()["NAME"], "Zaveri");
}

TEST_F(Recordsets, AVisitorMayRunTheSameStatementOrThrow) {
    const QString sql = "SELECT NO FROM SALE WHERE NO >= ? ORDER BY NO";
    QStringList seen;
    // The inner run uses the same text with another parameter while the outer one is halfway, so
    // they cannot share one running statement.
    books.forEachRow(sql, {1}, [&](const db::Row& row) { seen << rows(sql, {row[0]}); });
    EXPECT_EQ(seen.join(' '), "1|2|3 2|3 3");

    EXPECT_THROW(books.forEachRow(sql, {1}, [](const db::Row& row) { row["NONE"]; }), db::Error);
    EXPECT_EQ(books.scalar(sql, {2}), 2);
    EXPECT_TRUE(books.scalar(sql, {4}).isNull());
    books.execute("DROP TABLE SALE"); // which a statement left running would prevent
}

} // namespace
