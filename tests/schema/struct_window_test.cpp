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

TEST_F(CheckWindow, EnterMovesOnAndEscCloses) {
    type("\n");
    EXPECT_EQ(focusedText().remove('&'), "Close");
    type("\n\x1b");
    EXPECT_FALSE(forms::loadedForm<StructWindow>());
    EXPECT_THAT(rows("SELECT * FROM COMPNY"), testing::IsEmpty());
}

} // namespace
