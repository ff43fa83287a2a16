/*
 * Fills a shop's books with nearly two thousand sales and judges selects by the number of steps
 * the SQL engine takes, so that a lost index shows as a failed test. The fixture's constructor
 * fills the tables and then reopens the books with a counter attached to the new connection. The
 * tests call isKeyed, which clears that shared counter, runs a select and weighs the count.
 */
#include "shop.h"

#include <sqlite3.h>

namespace {

/// Counts the engine's steps, which unlike time do not depend on the machine.
class Speed : public Shop {
protected:
    static constexpr int kSales = 2000;

    Speed() {
        db::Transaction fill(books);
        for (int no = 10; no < kSales; ++no)
            books.insert("SALE", {{"NO", no}, {"PARTY_CD", no % 2 == 0 ? "P1" : "P2"}, {"BILL", no}});
        books.execute("INSERT INTO LINE SELECT NO, 1 AS SR, 'I1' AS ITEM_CD FROM SALE WHERE NO >= 10");
        fill.commit();

        // SQLite calls an automatic extension for connections opened after it is registered, hence
        // the second opening of the books. Cancelling it right away leaves later connections
        // uncounted.
        const auto hook = reinterpret_cast<void (*)()>(&watch);
        sqlite3_auto_extension(hook);
        books.open(path, kPassword);
        sqlite3_cancel_auto_extension(hook);
    }

    /// Whether the select gets by without looking at every sale.
    bool isKeyed(const QString& sql, const db::Params& params = {}) {
        books.query(sql, params); // translates it
        s_steps = 0;
        // An empty answer could be cheap without proving anything, so it fails the test.
        EXPECT_FALSE(books.query(sql, params).isEmpty()) << qPrintable(sql);
        // The limit is 2000 / 4 = 500 steps. A scan of the 1990 sales takes at least one step for
        // each and goes over it.
        return s_steps < kSales / 4;
    }

private:
    static int watch(sqlite3* handle, char** /*error*/, const void* /*api*/) {
        sqlite3_progress_handler(handle, 1, countStep, nullptr);
        return SQLITE_OK;
    }

    static int countStep(void* /*unused*/) {
        ++s_steps;
        // Anything but zero would make SQLite interrupt the query.
        return 0;
    }

    static inline int s_steps = 0;
};

TEST_F(Speed, OneVoucherOfAStoredQueryIsFoundByItsKeys) {
    catalogue.createQuery(
        "PRN", "SELECT SALE.NO, LINE.NO, SR, RATE, AMT, NAME, PARTY_CD FROM SALE LEFT JOIN "
               "(LINE LEFT JOIN ITEM ON ITEM_CD = CODE) ON SALE.NO = LINE.NO ORDER BY SALE.NO, SR");
    catalogue.createQuery("TOT", "SELECT RATE, SUM(AMT) AS T, SALE.NO FROM PRN GROUP BY RATE, SALE.NO");
    EXPECT_TRUE(isKeyed("SELECT PRN.*, BAL FROM PRN LEFT JOIN PARTY ON PARTY_CD = CODE WHERE SALE.NO = 1"));
    EXPECT_TRUE(isKeyed("SELECT NAME, SUM(AMT) FROM PRN WHERE SALE.NO = ? GROUP BY NAME", {"1"}));
    // T is a sum, known only after the grouping, so the select stays under the limit only if the
    // condition on NO reaches the sales before it.
    EXPECT_TRUE(isKeyed("SELECT * FROM TOT WHERE (NO = ? AND T > 0)", {1}));
}

TEST_F(Speed, APrivateIndexServesAndOutlivesARebuild) {
    const QString last = "SELECT MAX(DT) FROM SALE WHERE PARTY_CD = ?";
    // Shows that the select is slow at first, so that its later speed can be put down to the
    // index.
    EXPECT_FALSE(isKeyed(last, {"p2"}));
    catalogue.ensureSpeedIndex("SALE", {"PARTY_CD", "DT"});
    catalogue.ensureSpeedIndex("sale", {"party_cd", "dt"});
    catalogue.ensureSpeedIndex("SALE", {"DAYS"});
    catalogue.ensureSpeedIndex("SALE", {"BILL"});
    books.execute("ALTER TABLE SALE DROP COLUMN DAYS");
    EXPECT_TRUE(isKeyed(last, {"p2"}));
    EXPECT_TRUE(isKeyed("SELECT NO FROM SALE WHERE BILL = 77"));
    EXPECT_TRUE(isKeyed("SELECT NO FROM SALE WHERE PARTY_CD = 'p1' AND DT >= ?", {"30/04/2026"}));
}

} // namespace
