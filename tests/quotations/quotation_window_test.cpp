/*
 * Works the quotation window by keystrokes, as a user would, and checks the boxes, the messages
 * and the rows that were stored. The fixture's helpers hand the focus on to one another: start()
 * ends in the first line's code box, addLine() leads from one code box to the next, and goToSave()
 * passes the eight boxes at the foot. A change in the order of the boxes therefore shifts the keys
 * of nearly every test. Answers are laid ready before the key that raises the question, and
 * takeMessages() empties the list it returns.
 */
#include "quotations/quotation_window.h"

#include "app/lookup_window.h"
#include "support/window_test.h"

namespace quotations {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using enum FRMQUOT::Box;

class QuotationWindow : public support::WindowTest {
protected:
    // A00002 lies in another state, 27, and so pays integrated tax, while A00001 pays the two
    // halves. Cable is taxed at 18% and rice at nothing. The last line opens the window.
    QuotationWindow() {
        support::addParty(books(), {"A00001", "SHAH STORES"}, {{"PERSON_NM", "MR SHAH"}});
        support::addParty(books(), {"A00002", "PUNE AGENCIES", 27});
        support::addCategory(books());
        support::addItem(books(), {"I0000001", "CABLE", 18, 150});
        support::addUnit(books(), "I0000001", "ROLL", 4000, {{"SALE_DISC", 5}});
        support::addItem(books(), {"I0000002", "RICE", 0, 50, "KG"});
        ctrl('Q');
    }

    static FRMQUOT& form() { return window<FRMQUOT>(); }
    static bool focusIsIn(FRMQUOT::Box box) { return form().box(box).hasFocus(); }
    static QString shown(std::initializer_list<FRMQUOT::Box> boxes) {
        QStringList texts;
        for (const FRMQUOT::Box box : boxes)
            texts << form().box(box).text();
        return texts.join('|');
    }

    /// From Add to the first line's code.
    static void start(const QString& party) {
        alt('A');
        type("\n" + party + "\n\n\n\n\n");
    }
    /// From the code box to the next line's.
    static void addLine(const QString& item, const QString& quantity) {
        type(item + "\n\n\n" + quantity + "\n\n\n\n");
    }
    static void goToSave() {
        press(Qt::Key_PageDown);
        type("\n\n\n\n\n\n\n\n");
    }
    QStringList saveAndStay() {
        // The Tab turns down the first choice of the message after a save, which would hide this
        // window and open the print dialog.
        goToSave();
        answer("\t\n");
        type("\n");
        return takeMessages();
    }
    /// Two cables for 354 and two kilos of rice for 100, for the attention of MS RAO.
    void addSaved() {
        alt('A');
        type("\nA00001\n\nms rao\n\n\n");
        addLine("I0000001", "2");
        addLine("I0000002", "2");
        saveAndStay();
    }
};

TEST_F(QuotationWindow, IsTypedSavedAndHandedToThePrintDialog) {
    alt('A');
    EXPECT_EQ(form().caption(), "QUOTATION ENTRY  : ADD MODE");
    // Enter in the empty party box opens the lookup, where "shah" finds the party; the last Enter
    // accepts the code it typed back.
    type("\n\nshah\n\n");
    EXPECT_EQ(shown({VoucherNo, Party, PartyName, RefNo, Attention}), "1|A00001|SHAH STORES|0001|MR SHAH");
    // Small letters are stored as capitals. "cab" goes to the item lookup in the same way as the
    // party, and the figures are 300 less 10%, with 9% taken twice.
    type("\n\ncables\npo 4\n\ncab\n\nblue\n\n2\n\n10\n");
    EXPECT_EQ(shown({ItemName, Unit, Rate, CgstRate, Cgst, IgstRate, Taxable, Amount}),
              "CABLE|NOS|150|9|24.3|0|270|318.6");
    // MISC lets the name and the amount be typed. With no quantity it leaves the total quantity at
    // 2, and it adds 100 without tax: 418.6, so 419.
    type("\nmisc\nfitting\n\njob\n\n\n\n100\n");
    EXPECT_EQ(shown({ItemCode, TotalQuantity, TotalSgst, Total, GrandTotal}), "|2|24.3|418.6|419");

    press(Qt::Key_PageDown);
    // The digits show which box goes where: the first is stored in DESC8, the others in DESC1 to
    // DESC7. The last Enter presses Save.
    type("1\n2\n3\n4\n5\n6\n7\n8\n\n");
    EXPECT_THAT(takeMessages(),
                ElementsAre(Says("Entry No   : 1\r\n   Party Name : SHAH STORES\r\n   AMOUNT     : 419\r")));
    EXPECT_THAT(
        rows("SELECT VOUCH_DT, SUB_DESC, YOUR_REF_NO, DESC8 + DESC1 + DESC2 + DESC3 + DESC4 + DESC5 + "
             "DESC6 + DESC7, NET_AMT FROM QUOT"),
        ElementsAre("2026-12-14|CABLES|PO 4|12345678|419"));
    EXPECT_THAT(rows("SELECT ITEM_CD, ITEM_NAME, ITEM_DESC, SIZE_CD, AMOUNT FROM QUOTITM ORDER BY SRNO"),
                ElementsAre("I0000001|CABLE|BLUE|NOS|318.6", "MISC|FITTING||JOB|100"));

    // No answer was laid ready this time, so the print dialog takes over with the number filled
    // in, and Esc leads back.
    EXPECT_FALSE(form().isVisible());
    EXPECT_EQ(forms::Form::active()->caption(), "Qotation Print");
    EXPECT_EQ(focusedText(), "1");
    type("\x1b");
    EXPECT_EQ(form().caption(), "QUOTATION ENTRY");
    EXPECT_EQ(focusedText(), "&Add");

    alt('M');
    type("1\n\n\n\n\n\n\n");
    press(Qt::Key_Down);
    EXPECT_EQ(shown({ItemCode, ItemName, Amount}), "MISC|FITTING|100");
}

TEST_F(QuotationWindow, APartyMadeWithInsertComesBackInTheBox) {
    alt('A');
    type("\n");
    press(Qt::Key_Insert);
    type("\nMEHTA TRADERS\n\nMR MEHTA");
    alt('S');
    // Closing the party's window leaves the new code in the box, so a bare Enter is enough to
    // accept it.
    alt('C');
    EXPECT_TRUE(focusIsIn(Party));
    type("\n");
    EXPECT_EQ(shown({Party, PartyName, Attention}), "A00003|MEHTA TRADERS|MR MEHTA");
}

TEST_F(QuotationWindow, TheItemSetsAllThreeTaxRates) {
    start("A00002");
    addLine("I0000001", "1");
    press(Qt::Key_Up);
    EXPECT_EQ(shown({CgstRate, SgstRate, IgstRate, Amount}), "0|0|18|177");
    // The name and the tax rates follow the code at once, so no 18% is left over from the cable.
    // The price still shows the cable's 150 and not the 50 of rice.
    type("I0000002\n");
    EXPECT_EQ(shown({ItemName, Rate, CgstRate, SgstRate, IgstRate}), "RICE|150|0|0|0");

    // An item without a rate of tax is told apart from one that does not exist, and the latter
    // holds the focus in the code box.
    books().execute("UPDATE ITEM SET RATEOFTAX = NULL");
    press(Qt::Key_Backtab);
    type("\n");
    press(Qt::Key_Backtab);
    type("I0000009\n");
    EXPECT_THAT(takeMessages(), ElementsAre("SPECIFY RATE OF TAX IN ITEM", "Check Item Code"));
    EXPECT_TRUE(focusIsIn(ItemCode));
}

TEST_F(QuotationWindow, APartyWithoutAStateCodeBuysWithinTheShopsState) {
    // With 0 as the state code, the same party that paid 18% integrated above pays 9% and 9%.
    books().execute("UPDATE ACCOUNT SET STATECD = 0 WHERE ACC_CD = 'A00002'");
    start("A00002");
    addLine("I0000001", "1");
    press(Qt::Key_Up);
    EXPECT_EQ(shown({CgstRate, SgstRate, IgstRate, Amount}), "9|9|0|177");
}

TEST_F(QuotationWindow, AmountsAreNeitherStaleNorCut) {
    start("A00001");
    // The discount of 5 comes from the unit ROLL and not from the item.
    type("I0000001\n\nroll\n");
    EXPECT_EQ(shown({Rate, Discount}), "150|5");
    // Tab must bring the amounts up to date just as Enter does. 1001 at 12345.67 less 5% is
    // 11740114.89; 9% of it is 1056610.34, and with both halves the total is 13853335.57.
    type("1001\t12345.67\t\t\t\t\t\n");
    EXPECT_EQ(shown({Total, TotalCgst}), "13853335.57|1056610.34");
}

TEST_F(QuotationWindow, ModifyingKeepsWhatWasNotChanged) {
    addSaved();
    alt('M');
    type("1\n");
    EXPECT_EQ(shown({Attention, ItemCode, GrandTotal}), "MS RAO|I0000001|454");
    press(Qt::Key_Up);
    type("\n\n\n\n\n\n");
    // Three cables come to 450 and 81 tax, so 531, and with the rice 631. The entry moves on to
    // the second line, not to an empty one.
    addLine("", "3");
    EXPECT_EQ(shown({ItemCode, Total}), "I0000002|631");
    // Down from the last line leads to a new one, which adds 50 and makes 681.
    press(Qt::Key_Down);
    addLine("I0000002", "1");
    saveAndStay();

    EXPECT_THAT(rows("SELECT VOUCH_DT, REF_NO, TO_NAME, NET_AMT FROM QUOT"),
                ElementsAre("2026-12-15|0001|MS RAO|681"));
    EXPECT_THAT(rows("SELECT SRNO, VOUCH_DT, AMOUNT FROM QUOTITM ORDER BY SRNO"),
                ElementsAre("1|2026-12-15|531", "2|2026-12-15|100", "3|2026-12-15|50"));
}

TEST_F(QuotationWindow, ARefusedOrFailedSaveLeavesTheEntry) {
    addSaved();
    start("A00002");
    addLine("I0000001", "1");
    // The number is changed after the line was entered. The one already taken is reported on
    // leaving the box and again on saving.
    click(form().box(VoucherNo));
    form().box(VoucherNo).selectAll();
    type("1\n");
    goToSave();
    type("\n");
    EXPECT_THAT(takeMessages(), ElementsAre("ITEM ALLREADY EXIST", "ITEM ALLREADY EXIST"));
    // The focus is back on the number with its text selected, so that the 0, and later the 5,
    // replaces what was there.
    type("0");
    alt('S');
    EXPECT_THAT(takeMessages(), ElementsAre("Invalid Entry"));
    EXPECT_EQ(lastTitle(), "Tamrin Check");

    type("5");
    // This row holds the place of quotation 5's first line, so the number passes the checks and
    // the save fails in the database. Once it is gone, the same entry is saved without being typed
    // again.
    books().insert("QUOTITM", {{"VOUCH_NO", 5}, {"SRNO", 1}, {"ENTRY_TYP", "OTHER"}});
    alt('S');
    EXPECT_THAT(takeMessages(), ElementsAre(testing::Not(Says("Saved"))));
    books().execute("DELETE FROM QUOTITM WHERE VOUCH_NO = 5");
    answer("\t\n");
    alt('S');
    EXPECT_THAT(takeMessages(), ElementsAre(Says("Saved")));
    EXPECT_THAT(rows("SELECT VOUCH_NO, AMOUNT FROM QUOTITM ORDER BY VOUCH_NO, SRNO"),
                ElementsAre("1|354", "1|100", "5|177"));
}

TEST_F(QuotationWindow, DeletesOnlyOnYes) {
    alt('D');
    type("1\n");
    EXPECT_THAT(takeMessages(), ElementsAre("No Record To Display"));
    addSaved();

    alt('D');
    // The number that was not found stays in the box, and the backspace takes it out before the 1.
    type("2\n\b1");
    answer("n");
    type("\n");
    EXPECT_THAT(takeMessages(), ElementsAre("ENTRY NOT FOUND", "ARE YOU SURE"));
    EXPECT_EQ(form().DataGrid1->rowCount(), 2);

    // No answer is laid ready for this question, which then counts as Yes.
    press(Qt::Key_Backtab);
    type("\n");
    EXPECT_THAT(takeMessages(), ElementsAre("ARE YOU SURE"));
    EXPECT_THAT(rows("SELECT * FROM QUOT") + rows("SELECT * FROM QUOTITM"), IsEmpty());
    EXPECT_TRUE(focusIsIn(VoucherNo));
    EXPECT_FALSE(form().DataGrid1->isVisible());
}

TEST_F(QuotationWindow, AViewedQuotationCannotBeChanged) {
    addSaved();
    alt('C');
    ctrl('Q');
    // Neither Add nor Modify is pressed: the quotation is called up from the number box alone.
    type("\t\t\t\t\t\t1\n\n\n\n\n\n\n");
    // The line's own boxes still reckon, 1350 and 243 tax, but the line is not taken over and the
    // total stays at 454.
    addLine("", "9");
    EXPECT_EQ(shown({Amount, Total}), "1593|454");
    goToSave();
    EXPECT_EQ(focusedText(), "&Add");
    type("\x1b");
    EXPECT_EQ(forms::loadedForm<FRMQUOT>(), nullptr);
}

TEST_F(QuotationWindow, EscCancelsAnEntryAndLeavesTheWindowOpen) {
    alt('A');
    // In an SQL LIKE the underscore stands for any one character, so a search by pattern would
    // find A00001 here.
    type("\nA0000_\n");
    EXPECT_TRUE(focusIsIn(Party));
    type("\x1b");
    EXPECT_THAT(takeMessages(),
                ElementsAre("PARTY NOT FOUND PLEASE CHECK THE PARTY CODE", "Do you want to Cancel and Exit"));
    EXPECT_EQ(shown({VoucherNo, Party}), "|");
    EXPECT_EQ(focusedText(), "&Add");
}

// Back at the browsing buttons, the window is browsing: Esc closes it without a question, however it got
// there.
TEST_F(QuotationWindow, EscClosesTheWindowOnceItIsBackAtItsBrowsingButtons) {
    addSaved();
    // The changes call up quotation 1, saved above, so it must be there before the first way is
    // tried.
    const struct {
        const char* way;
        std::function<void()> back;
    } ways[] = {
        {"a new quotation cancelled with Esc",
         [] {
             alt('A');
             type("\x1b");
         }},
        {"a new quotation cancelled",
         [] {
             alt('A');
             alt('C');
         }},
        {"a change cancelled with Esc",
         [] {
             alt('M');
             type("1\n\x1b");
         }},
        {"a change cancelled",
         [] {
             alt('M');
             type("1\n");
             alt('C');
         }},
        {"a change saved",
         [this] {
             alt('M');
             type("1\n\n");
             saveAndStay();
         }},
        {"a new quotation saved", [this] { addSaved(); }},
    };
    for (const auto& [way, back] : ways) {
        // Esc closed the window at the end of the round before; in the first round it is still
        // open.
        if (!forms::loadedForm<FRMQUOT>())
            ctrl('Q');
        back();
        // Messages from the way back are cleared, so that the check below sees only what Esc
        // brings up.
        takeMessages();
        ASSERT_EQ(focusedText(), "&Add") << way;
        type("\x1b");
        EXPECT_THAT(takeMessages(), IsEmpty()) << way;
        EXPECT_EQ(forms::loadedForm<FRMQUOT>(), nullptr) << way;
    }
}

// As an invoice's and a challan's: a line below zero may lower a quotation, but not below zero.
TEST_F(QuotationWindow, AQuotationBelowZeroIsRefusedAndStaysOnTheScreen) {
    start("A00001");
    addLine("I0000002", "-5");
    goToSave();
    type("\n");
    EXPECT_THAT(takeMessages(),
                ElementsAre("The quotation comes to -250.00, below zero, and cannot be saved."));
    EXPECT_TRUE(focusIsIn(ItemCode));
    EXPECT_THAT(rows("SELECT * FROM QUOT") + rows("SELECT * FROM QUOTITM"), IsEmpty());

    // The refused line is still in the entry: -250 and 300 make 50.
    addLine("I0000002", "6");
    EXPECT_THAT(saveAndStay(), ElementsAre(Says("AMOUNT     : 50\r")));
    EXPECT_THAT(rows("SELECT QUANTITY, AMOUNT FROM QUOTITM ORDER BY SRNO"), ElementsAre("-5|-250", "6|300"));
}

TEST_F(QuotationWindow, F4ShowsThePartysEarlierSales) {
    for (const int number : {1, 2, 3}) {
        // The key fields are shared by the sale and its line. The rates are 141, 142 and 143, so
        // that a rate tells which sale is shown.
        const db::Fields key{{"VOUCH_NO", number}, {"BOOK_CD", "SA"}, {"VOUCH_DT", QDate(2026, 6, number)}};
        db::Fields header = key;
        header.push_back({"PARTY_CD", number == 3 ? "A00002" : "A00001"});
        books().insert("SALE", header);
        db::Fields line = key;
        line.insert(line.end(), {{"ITEM_CD", "I0000001"}, {"RATE", 140 + number}});
        books().insert("SALEITM", line);
    }
    start("A00001");
    type("I0000001\n\n\n1\n");
    forms::Grid& history = *form().DataGrid2;
    press(Qt::Key_F4);
    // The third sale is another party's. Of the two left, the later one comes first.
    ASSERT_EQ(history.rowCount(), 2);
    EXPECT_EQ(history.cellText(0, 3), "142");

    history.setFocus();
    EXPECT_TRUE(history.isVisible());
    type("\x1b");
    EXPECT_TRUE(focusIsIn(Rate));
    EXPECT_FALSE(history.isVisible());
}

TEST_F(QuotationWindow, EveryLookupListsAndTypesBack) {
    alt('A');
    // Leaves one of everything to look up: a free item FITTING with the unit JOB, and then a cable
    // described as BLUE.
    type("\nA00001\n\nms rao\ncables\n\nmisc\nfitting\n\njob\n1\n\n\n\nI0000001\nblue\n\n1\n\n\n\n");
    saveAndStay();
    const struct {
        // The same box may list different things by key: for the item's name, Enter offers the
        // items and F1 the names typed on earlier quotations.
        FRMQUOT::Box box;
        Qt::Key key;
        const char* chosen;
    } cases[] = {{VoucherNo, Qt::Key_Return, "1"},  {VoucherNo, Qt::Key_F1, "1"},
                 {VoucherNo, Qt::Key_F2, "1"},      {VoucherNo, Qt::Key_F4, "1"},
                 {Party, Qt::Key_Return, "A00001"}, {Party, Qt::Key_F1, "A00001"},
                 {Party, Qt::Key_F2, "A00001"},     {Attention, Qt::Key_F1, "MS RAO"},
                 {Subject, Qt::Key_F1, "CABLES"},   {ItemName, Qt::Key_Return, "CABLE"},
                 {ItemName, Qt::Key_F1, "FITTING"}, {ItemCode, Qt::Key_Return, "I0000001"},
                 {Detail, Qt::Key_F1, "BLUE"},      {Detail, Qt::Key_F2, "BLUE"},
                 {Unit, Qt::Key_Return, "NOS"}};
    alt('M');
    // A disabled box cannot take the focus, and the two lookups of the item's name need it.
    form().box(ItemName).setEnabled(true);
    for (const auto& [box, key, chosen] : cases) {
        form().box(box).setText({});
        form().box(box).setFocus();
        press(key);
        // Checked before the Enter, which would otherwise go to the quotation's own box.
        ASSERT_NE(forms::loadedForm<app::FRMHLP>(), nullptr) << box << ' ' << key;
        type("\n");
        EXPECT_EQ(shown({box}), chosen) << box << ' ' << key;
    }
}

} // namespace
} // namespace quotations
