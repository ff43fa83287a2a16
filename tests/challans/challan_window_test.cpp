/*
 * Types challans into the entry window as an operator would, and checks the boxes, the messages
 * and the rows that result. Enter leads from the heading through the item lines to the foot, and
 * the last Enter there saves and raises the saved dialog. Answers to a dialog are queued first,
 * since it opens while the keys are still being typed. Most tests begin with a saved challan of
 * 1346 and then change, delete or look up from it.
 */
#include "challans/challan_window.h"

#include "app/lookup_window.h"
#include "masters/account_window.h"
#include "masters/item_window.h"
#include "support/window_test.h"

namespace challans {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using enum FRMCHLN::Box;

class ChallanWindow : public support::WindowTest {
protected:
    ChallanWindow() {
        support::addParty(books(), {"A00001", "SHAH STORES"});
        support::addCategory(books());
        support::addItem(books(), {"I0000001", "CABLE", 18, 335});
        // With no rate of its own, this item adds to the quantity but not to the amount.
        support::addItem(books(), {"MISC", "SUNDRIES", 0, 0, "KG"});
        ctrl('J');
    }

    static FRMCHLN& form() { return window<FRMCHLN>(); }
    static bool focusIsIn(FRMCHLN::Box box) { return form().box(box).hasFocus(); }
    static QString shown(std::initializer_list<FRMCHLN::Box> boxes) {
        QStringList texts;
        for (const FRMCHLN::Box box : boxes)
            texts << form().box(box).text();
        return texts.join('|');
    }
    QString balance() { return rows("SELECT CL_BAL FROM ACCOUNT WHERE ACC_CD = 'A00001'").front(); }

    /// From the code box to the saved dialog's New Entry.
    QStringList saveAndStay() {
        // Page Down leaves the item lines for the foot, whose seven boxes take seven Enters; the
        // eighth saves.
        press(Qt::Key_PageDown);
        answer("\t\n");
        type("\n\n\n\n\n\n\n\n");
        return takeMessages();
    }
    /// Three cables for 1005 and one for 335, less 2.5% (34), with charges of 40: 1346.
    void addSaved() {
        alt('A');
        // The second cable line accepts the proposed quantity of 1 and the item's rate of 335.
        // Goods are 1340, and 2.5% of that is 33.5, which goes to the even 34.
        type("\nA00001\n\njob\n\nI0000001\n\n\n3\n\n\nI0000001\n\n\n\n\n\n");
        press(Qt::Key_PageDown);
        answer("\t\n");
        type("\n2.5\n\n40\n\n\nsurat\n\n");
        EXPECT_THAT(takeMessages(), ElementsAre(Says("AMOUNT     : 1346\r")));
    }
};

TEST_F(ChallanWindow, IsTypedPostedAndHandedToThePrintDialog) {
    alt('A');
    EXPECT_EQ(form().caption(), "Sales Challan Entry ADD MODE");
    // Enter in the empty party box opens its lookup, "shah" narrows the list and the next Enter
    // brings back A00001.
    type("\n\nshah\n\npo 4\njob\n");
    EXPECT_EQ(shown({EntryNo, Party, PartyName, ChallanNo}), "1|A00001|SHAH STORES|1");
    // The quantity box drops the "x" of "3x", so the line is 3 x 335 = 1005.
    type("12a\n\ncab\n\nblue\n\n3x\n\n\nmisc\n");
    // Goes back to the name of the item just chosen, so the line can carry "OLD DRUM" in place of
    // the master's name.
    press(Qt::Key_Backtab);
    type("old drum\n\n\n\n\n\n");
    EXPECT_EQ(shown({ItemCode, ItemQuantity, ItemAmount, NetAmount}), "|4|1005|1005");

    // Nothing is saved from here while the lines are being entered: the messages are still empty
    // after the foot is filled.
    alt('S');
    press(Qt::Key_PageDown);
    type("by hand\n2.5\n\n40\nRoad's Own\nlr9\nsurat\n");
    // 2.5% of 1005 is 25.125, proposed as 25, and the net is 1005 - 25 + 40.
    EXPECT_EQ(shown({Discount, NetAmount}), "25|1020");
    EXPECT_THAT(takeMessages(), IsEmpty());
    // No answer is queued, so the saved dialog takes its print button, and the print window opens
    // with this entry's number in place of the entry window.
    type("\n");
    EXPECT_THAT(takeMessages(),
                ElementsAre(Says("Entry No   : 1\r\n   Party Name : SHAH STORES\r\n   AMOUNT     : 1020\r")));
    EXPECT_THAT(
        rows("SELECT VOUCH_DT, ORDER_NO, CHLN_TYP, CHLN_NO, NARRATION, DISC_PERC, TRANSPORT, GR_NO, DESTI "
             "FROM CHLN"),
        ElementsAre("2026-12-14|PO 4|JOB|12|BY HAND|2.5|Road's Own|LR9|SURAT"));
    EXPECT_THAT(
        rows("SELECT ITEM_CD, DESC1, ITEM_DESC, SIZE_CD, QUANTITY, NET_AMOUNT FROM CHLNITM ORDER BY SR_NO"),
        ElementsAre("I0000001|.|BLUE|NOS|3|1005", "MISC|OLD DRUM||KG|1|0"));
    EXPECT_EQ(balance(), "1020");

    EXPECT_FALSE(form().isVisible());
    EXPECT_EQ(forms::Form::active()->caption(), "Challan Print");
    EXPECT_EQ(focusedText(), "1");
    type("\x1b");
    EXPECT_EQ(form().caption(), "DELIVERY CHALLAN ENTRY");
    EXPECT_EQ(focusedText(), "&Add");
}

TEST_F(ChallanWindow, ChangingALineKeepsTheFoot) {
    addSaved();
    alt('M');
    type("1\n\n\n\n\n\n");
    // Moves to the second line of the grid, whose values then appear in the boxes.
    press(Qt::Key_Down);
    EXPECT_EQ(shown({Quantity, Amount}), "1|335");
    type("\n\n\n2\t");
    // Still two rows: the edited line replaces its old self and is not added as a third.
    EXPECT_EQ(form().DataGrid2->rowCount(), 2);
    EXPECT_TRUE(form().DataGrid2->isVisible());
    type("\t\n");
    EXPECT_FALSE(form().DataGrid2->isVisible());
    // The goods are 1005 + 2 x 335 = 1675. The foot keeps the discount of 34 as it was saved, so
    // the net is 1675 - 34 + 40 = 1681.
    EXPECT_EQ(shown({ItemCode, Destination, ItemAmount, NetAmount}), "|SURAT|1675|1681");

    // Passing through the percent works the discount out again: 41.875.
    saveAndStay();
    EXPECT_EQ(form().caption(), "Sales Challan Entry") << "back at the browsing buttons, and browsing";
    EXPECT_THAT(rows("SELECT CHLN_NO, DISC_AMT, NET_AMT, DESTI FROM CHLN"), ElementsAre("1|42|1673|SURAT"));
    // With the discount now 42, the net is 1675 - 42 + 40 = 1673, and the balance follows it.
    EXPECT_EQ(balance(), "1673");
}

TEST_F(ChallanWindow, EnterChecksEachBox) {
    addSaved();
    // This item has a row, but its category E009 was not set up, and the item box refuses it like
    // an unknown code.
    support::addItem(books(), {.code = "I0000002", .name = "UNSORTED", .category = "E009"});
    alt('A');
    press(Qt::Key_Backtab);
    // The steps depend on their order, as each goes on typing where the one before left the focus.
    const struct {
        const char* keys;
        const char* message;
        FRMCHLN::Box focus;
    } steps[] = {
        {"1\n", "ITEM ALLREADY EXIST", EntryNo},
        {"2\n\nA00099\n", "PARTY NOT FOUND PLEASE CHECK THE PARTY CODE", OrderNo},
        {"\njob\n\b\n", "Can Not Accept Blank", ChallanNo},
        {"1a\n", "Duplicate Challan Number Not Allowed", ChallanNo},
        {"2\nI0000002\n", "item does not exist", ItemCode},
        {"\b1\n\nbox\n", "Unit Not Found", Unit},
        {"\t\t\t\t\t\t\t\t\t\t\n\n", "PARTY NOT FOUND PLEASE CHECK THE PARTY CODE", Party},
    };
    for (const auto& [keys, message, focus] : steps) {
        type(keys);
        EXPECT_THAT(takeMessages(), ElementsAre(message));
        EXPECT_TRUE(focusIsIn(focus)) << message;
    }
    EXPECT_THAT(rows("SELECT VOUCH_NO FROM CHLN"), ElementsAre("1"));
}

TEST_F(ChallanWindow, ModifyingCannotReplaceAChallanThatWasNotLoaded) {
    addSaved();
    alt('M');
    // Tab leaves the number box without loading challan 1, so what follows is typed into a challan
    // that was never recalled. Saving it over the stored one would lose that one's lines.
    type("1\t\nA00001\n\nloan\n5\n");
    press(Qt::Key_PageDown);
    type("\n\n\n\n\n\n\n\n");
    EXPECT_THAT(takeMessages(), ElementsAre("ITEM ALLREADY EXIST"));
    // The refused entry stays on the screen, and the unchanged balance shows that the stored
    // challan was not touched.
    EXPECT_EQ(shown({Type, ChallanNo}), "LOAN|5");
    EXPECT_EQ(balance(), "1346");
}

TEST_F(ChallanWindow, DeletesOnlyOnYes) {
    addSaved();
    alt('D');
    type("2\n");
    // Queued for the first deletion of entry 1, which then stays in view. The Enter after it asks
    // again, and with no answer queued the default deletes.
    answer("n");
    type("1\n");
    EXPECT_EQ(shown({PartyName, NetAmount}), "SHAH STORES|1346");
    type("\n");
    EXPECT_THAT(takeMessages(), ElementsAre("ENTRY NOT FOUND", "ARE YOU SURE", "ARE YOU SURE"));
    // The number stays in its box while the rest is cleared.
    EXPECT_EQ(shown({EntryNo, PartyName, NetAmount}), "1||");
    EXPECT_EQ(balance(), "0");

    type("\x1b");
    EXPECT_THAT(takeMessages(), ElementsAre("Do you want to exit"));
    EXPECT_EQ(forms::loadedForm<FRMCHLN>(), nullptr);
}

TEST_F(ChallanWindow, InsertOpensTheMasterOfTheBoxWhichTakesTheCodeAddedThere) {
    alt('A');
    type("\n");
    press(Qt::Key_Insert);
    type("\nMEHTA TRADERS");
    alt('S');
    // Closing the master is what hands the new code back to the box that opened it.
    window<masters::frmacc>().unload();
    EXPECT_EQ(shown({Party}), "A00002");
    type("\n\njob\n\n");
    EXPECT_EQ(shown({PartyName}), "MEHTA TRADERS");

    press(Qt::Key_Insert);
    type("\nCOPPER WIRE\n\nE001\n");
    click(window<masters::FRMITEM1>().box(masters::Unit));
    type("ROLL\n100");
    alt('S');
    window<masters::FRMITEM1>().unload();
    // The focus has to be back on the item code, since the next Enter must look up the new item
    // and fill in its name and unit.
    EXPECT_TRUE(focusIsIn(ItemCode));
    type("\n");
    EXPECT_EQ(shown({ItemCode, ItemName, Unit}), "I0000002|COPPER WIRE|ROLL");
}

TEST_F(ChallanWindow, EveryLookupListsAndTypesBack) {
    addSaved();
    const struct {
        FRMCHLN::Box box;
        Qt::Key key;
        const char* chosen;
    } cases[] = {{EntryNo, Qt::Key_Return, "1"}, {EntryNo, Qt::Key_F1, "1"},
                 {EntryNo, Qt::Key_F2, "1"},     {Party, Qt::Key_Return, "A00001"},
                 {Type, Qt::Key_Return, "JOB"},  {ItemCode, Qt::Key_Return, "I0000001"},
                 {Detail, Qt::Key_F1, "."},      {Unit, Qt::Key_Return, "NOS"},
                 {Unit, Qt::Key_F1, "NOS"}};
    alt('M');
    for (const auto& [box, key, chosen] : cases) {
        // The box is emptied because Enter opens a list from an empty box, while with text in it
        // Enter checks the text.
        form().box(box).setText({});
        form().box(box).setFocus();
        press(key);
        // Stops here if no list opened, as the Enter below would otherwise go to the entry window
        // itself.
        ASSERT_NE(forms::loadedForm<app::FRMHLP>(), nullptr) << box << ' ' << key;
        type("\n");
        EXPECT_EQ(shown({box}), chosen) << box << ' ' << key;
    }
}

} // namespace
} // namespace challans
