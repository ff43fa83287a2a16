#include "db/damaged_file.h"
#include "support/window_test.h"

namespace {

using support::TestBooks;
using testing::ElementsAre;

constexpr auto kDamaged =
    "M00126.mdb is damaged. Nothing in it was changed, and nothing more will be saved to "
    "it. Leave the program and restore your backup copy of the program's folder.";

/// The program has the books open, and has not read the page of its sales since their damage.
class DamagedBooks : public support::WindowTest {
protected:
    DamagedBooks() {
        support::addParty(books(), {.code = "A00001", .name = "SHAH STORES"});
        support::addCategory(books());
        support::addItem(books(), {"I0000001", "CABLE", 18, 333.33});
        books().close();
        support::damageTable(path(), TestBooks::password(), "SALE");
        m_damaged = support::bytesOf(path());
        books().open(path(), TestBooks::password());
    }

    QString path() const { return folder() + "/M00126.mdb"; }
    bool isAsDamaged() const { return support::bytesOf(path()) == m_damaged; }

    /// Add, the party and one line, and save.
    static void typeInvoice() {
        alt('A');
        type("\nA00001\n\n\n\n\n\nI0000001\n\n\n2\n\n\n\n");
        alt('S');
    }

private:
    QByteArray m_damaged;
};

TEST_F(DamagedBooks, TheWindowThatMeetsTheDamageSaysSoAndNothingIsSavedAfter) {
    chooseMenu("GST Sales Entry");
    typeInvoice();
    EXPECT_THAT(takeMessages(), ElementsAre(kDamaged));
    EXPECT_TRUE(isAsDamaged());

    // Neither the same window nor another saves anything from now on.
    alt('S');
    EXPECT_THAT(takeMessages(), ElementsAre(kDamaged));
    type("\x1b");
    EXPECT_THAT(takeMessages(), ElementsAre("Do you want to exit"));
    chooseMenu("Company Details Set");
    type("bina\n");
    alt('S');
    EXPECT_THAT(takeMessages(), ElementsAre(kDamaged));
    EXPECT_TRUE(isAsDamaged());
}

} // namespace
