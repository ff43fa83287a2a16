/*
 * Drives the database check window by menu and keystrokes, then compares its messages with the
 * state of the books. The fixture opens the window before each test body, so a test starts with
 * the form already loaded. Messages are collected with takeMessages, and the file's bytes are read
 * while the connection is closed.
 */
#include "db/damaged_file.h"
#include "schema/struct_window.h"
#include "support/window_test.h"

namespace {

using schema::StructWindow;
using testing::ElementsAre;

class CheckWindow : public support::WindowTest {
protected:
    CheckWindow() { chooseMenu("Database Check"); }
};

TEST_F(CheckWindow, SaysSuccessOnlyWhenEveryKeyIsSet) {
    for (const QString table : {"GRP", "SALE", "SPSFILE"})
        books().execute("DROP INDEX PrimaryKey ON " + table);
    // The repeated GROUP_CD and the sale with nothing but a date keep GRP and SALE from taking
    // their keys. SPSFILE lost its key too but can take it back, so the message leaves it out.
    books().insert("GRP", {{"GROUP_CD", 1}, {"GROUP_NAME", "TWICE"}});
    books().insert("SALE", {{"VOUCH_DT", QDate(2026, 5, 1)}});
    alt('U');
    EXPECT_THAT(takeMessages(),
                ElementsAre("PRIMARY KEY NOT SET FOR GRP  TABLE\nPRIMARY KEY NOT SET FOR SALE  TABLE"));

    books().execute("DELETE * FROM GRP WHERE GROUP_NAME = 'TWICE'");
    books().execute("DELETE * FROM SALE");
    chooseMenu("Database Check");
    type(" ");
    EXPECT_THAT(takeMessages(), ElementsAre("SUCCESS"));
    EXPECT_EQ(app::gOpenForms, 0);
}

// The check's own steps would never read the page, and would rewrite the file around it.
TEST_F(CheckWindow, ChangesNothingInADamagedFileAndSaysSo) {
    const QString path = folder() + "/M00126.mdb";
    books().close();
    support::damageTable(path, support::TestBooks::password(), "MSysSpeed.QUOT.PARTY_CD");
    // Read after the damage is done, so the last comparison shows what the check wrote and not
    // what damageTable did.
    const QByteArray damaged = support::bytesOf(path);
    books().open(path, support::TestBooks::password());
    alt('U');
    EXPECT_THAT(takeMessages(), ElementsAre("M00126.mdb is damaged. Nothing in it was changed, and nothing "
                                            "more will be saved to it. Leave the program and restore your "
                                            "backup copy of the program's folder."));
    EXPECT_TRUE(books().isDamaged());
    books().close();
    EXPECT_EQ(support::bytesOf(path), damaged);
}

TEST_F(CheckWindow, EnterMovesOnAndEscCloses) {
    type("\n");
    EXPECT_EQ(focusedText().remove('&'), "Close");
    type("\n\x1b");
    EXPECT_FALSE(forms::loadedForm<StructWindow>());
    EXPECT_THAT(rows("SELECT * FROM COMPNY"), testing::IsEmpty());
}

} // namespace
