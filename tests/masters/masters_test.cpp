/*
 * Works the windows for accounts, categories and items by their shortcuts, then reads the stored
 * rows and the messages. Enter goes on to the next field, so the number of line breaks in a typed
 * string decides which box a text lands in; a field added to a window or moved in it means
 * counting them anew. Where the keyboard adds nothing, the tests call the stores directly. The
 * tables for GSTINs and fitted texts need neither a window nor books.
 */
#include "masters/account_store.h"
#include "masters/account_window.h"
#include "masters/item_store.h"
#include "masters/item_window.h"
#include "support/window_test.h"

using namespace masters;
using testing::ElementsAre;

namespace {

// sell() writes the rows of a sale straight into the tables. The party goes into CASH_CD, with
// another account in PARTY_CD, so a check for use that looked at PARTY_CD alone would miss it.
class Masters : public support::WindowTest {
protected:
    void sell(const QString& party, const QString& item, const QString& unit) {
        books().insert("SALE",
                       {{"VOUCH_NO", 1}, {"BOOK_CD", "SA"}, {"PARTY_CD", "X90005"}, {"CASH_CD", party}});
        books().insert("SALEITM", {{"VOUCH_NO", 1}, {"BOOK_CD", "SA"}, {"ITEM_CD", item}, {"SIZE_CD", unit}});
    }
};

TEST_F(Masters, APartyIsTypedFoundAgainAndChanged) {
    // The stored A00007 makes A00008 the next code, and its area gives the F1 list the PUNE that
    // "pu" picks.
    support::addParty(books(), {"A00007", "OLD FRIEND"}, {{"AREA", "PUNE"}});
    ctrl('M');
    type("\nbharat mills\n\nmr rao\n12 market rd\n\n");
    press(Qt::Key_F1);
    type("pu\n\nmaharashtra\n411001\n\nRao@mills.in\n27aaacb1234c1z5\n\n\n30\n1500.5\n");
    ASSERT_EQ(focusedText(), "&Save");
    type("\n");
    // Fields left empty are stored as a full stop. The state 27 is the first two digits of the
    // GSTIN, and BANK_NAME holds the ten characters after them. The e-mail address keeps its case,
    // and the closing balance starts out equal to the opening one.
    EXPECT_THAT(
        rows("SELECT ACC_NAME, GROUP_CD, PERSON_NM, ADD1, ADD2, AREA, CITY, PINCODE, PHONE1, EMAIL, GSTINNO, "
             "STATECD, BANK_NAME, CREDIT_DAY, OP_BAL, CL_BAL, ANOTHER_CD FROM ACCOUNT WHERE ACC_CD = "
             "'A00008'"),
        ElementsAre("BHARAT MILLS|85|MR RAO|12 MARKET RD|.|PUNE|MAHARASHTRA|411001|.|Rao@mills.in|"
                    "27AAACB1234C1Z5|27|AAACB1234C|30|1500.5|1500.5|S001"));

    // The closing balance is now 100.1 above the opening one. That difference must outlast the
    // change of the opening balance to -200, which gives -200 + 100.1 = -99.9.
    books().execute("UPDATE ACCOUNT SET CL_BAL = 1600.6 WHERE ACC_CD = 'A00008'");
    alt('M');
    type("\nmill\n\n");
    EXPECT_EQ(focusedText(), "BHARAT MILLS");
    EXPECT_EQ(window<frmacc>().box(Address2).text(), "");
    type(QString(14, '\n') + "-200\n\n");
    EXPECT_THAT(rows("SELECT OP_BAL, CL_BAL FROM ACCOUNT WHERE ACC_CD = 'A00008'"),
                ElementsAre("-200|-99.9"));

    // Another program left an opening balance that is no amount: what the closing one was built on is
    // unknown, so typing the opening balance anew sums the account's ledger rows afresh.
    books().insert("ALEDGER", {{"PARTY_CD", "A00008"}, {"VOUCH_TYPE", "D"}, {"VOUCH_AMT", 500}});
    books().insert("ALEDGER", {{"PARTY_CD", "A00008"}, {"VOUCH_TYPE", "C"}, {"VOUCH_AMT", 120.25}});
    support::writeFromOutside(folder() + "/M00126.mdb",
                              "UPDATE ACCOUNT SET OP_BAL = 'abc' WHERE ACC_CD = 'A00008'");
    alt('M');
    type("\nmill\n\n");
    type(QString(14, '\n'));
    window<frmacc>().box(OpeningBalance).selectAll();
    type("100\n\n");
    // The new opening balance plus the debit less the credit: 100 + 500 - 120.25 = 479.75. The
    // earlier closing balance of -99.9 plays no part.
    EXPECT_THAT(rows("SELECT OP_BAL, CL_BAL FROM ACCOUNT WHERE ACC_CD = 'A00008'"),
                ElementsAre("100|479.75"));
}

TEST_F(Masters, ARefusalNamesTheFieldAndKeepsWhatWasTyped) {
    ctrl('M');
    type("\n");
    alt('S');
    // Group 3 is refused as soon as Enter leaves it, and 85 is typed in its place. Nine more
    // fields are passed to reach the GSTIN, where five characters are too few.
    type("asha\n3\n85" + QString(9, '\n') + "24abc");
    alt('S');
    EXPECT_THAT(takeMessages(),
                ElementsAre("Name must be filled in.", "Group 3 is not in the list. Press F1 to choose one.",
                            "GSTIN must be empty or have 15 characters."));
    EXPECT_EQ(focusedText(), "24ABC");

    // Another running copy takes the proposed code.
    support::addParty(books(), {"A00001", "QUICKER"});
    // The refused GSTIN is still selected, so one backspace empties it, and an empty one may be
    // saved.
    type("\b");
    alt('S');
    // The first save finds A00001 taken. The second goes through under A00002 without anything
    // being typed again.
    alt('S');
    EXPECT_THAT(takeMessages(), ElementsAre("Code A00001 already exists."));
    EXPECT_THAT(rows("SELECT ACC_CD, ACC_NAME, STATECD FROM ACCOUNT WHERE GROUP_CD = 85 ORDER BY ACC_CD"),
                ElementsAre("A00001|QUICKER|24", "A00002|ASHA|24"));
}

// An empty GSTIN or a full stop raises no objection, even without a state. Otherwise the two
// leading digits are compared as a number, so "07" agrees with 7, while a single leading digit is
// refused although it is the right state.
TEST(GstinOfState, AGstinAgreesOnlyWithTheStateOfItsFirstTwoDigits) {
    const struct {
        const char* gstin;
        double state;
        const char* refusal;
    } cases[] = {
        {".", 24, nullptr},
        {"", 0, nullptr},
        {"24AAACM9012L1ZD", 24, nullptr},
        {"07AAACM9012L1ZD", 7, nullptr},
        {"27AAACM9012L1ZD", 24, "GSTIN 27AAACM9012L1ZD is of state 27, but the State Code is 24."},
        {"27AAACM9012L1ZD", 0, "GSTIN 27AAACM9012L1ZD is of state 27, but no State Code is given."},
        {"7AAAACM9012L1ZD", 7,
         "GSTIN 7AAAACM9012L1ZD does not begin with the two digits of its state, and the State Code is 7."},
    };
    for (const auto& [gstin, state, refusal] : cases)
        EXPECT_EQ(gstinStateMismatch(gstin, state).value_or("agrees"), refusal ? refusal : "agrees") << gstin;
}

// The outer spaces go first, so "  NEAR  BRIDGE " comes to exactly 12 characters and keeps its
// inner spaces. "ONE TWO SIXX" also ends at the twelfth, and a space follows, so its last word is
// whole. A single word that is too long has no earlier place to end and is cut at 12.
TEST(FittedText, AMastersTextIsCutAfterTheLastWholeWordThatFits) {
    const struct {
        const char* text;
        const char* kept;
    } cases[] = {
        {"PALDI", "PALDI"},
        {"  NEAR  BRIDGE ", "NEAR  BRIDGE"},
        {"ONE TWO THREE", "ONE TWO"},
        {"ONE TWO THREEFOUR", "ONE TWO"},
        {"ONE TWO SIX XY", "ONE TWO SIX"},
        {"ONE TWO SIXX XY", "ONE TWO SIXX"},
        {"VERYLONGCITYNAME", "VERYLONGCITY"},
    };
    for (const auto& [text, kept] : cases)
        EXPECT_EQ(fitted(text, 12), kept) << text;
}

TEST_F(Masters, AGstinOfAnotherStateIsRefusedOnlyWhenSaved) {
    support::addParty(books(), {"A00007", "MEHTA TRADERS", 24, "27AAACM9012L1ZD"});
    ctrl('M');
    alt('M');
    type("A00007\n");
    EXPECT_EQ(focusedText(), "MEHTA TRADERS") << "a stored master that disagrees still opens, without a word";
    alt('S');
    EXPECT_THAT(takeMessages(),
                ElementsAre("GSTIN 27AAACM9012L1ZD is of state 27, but the State Code is 24."));
    EXPECT_EQ(focusedText(), "27AAACM9012L1ZD");
    // The refused save must have left the stored row as it was.
    EXPECT_THAT(rows("SELECT STATECD FROM ACCOUNT WHERE ACC_CD = 'A00007'"), ElementsAre("24"));

    click(window<frmacc>().box(StateCode));
    window<frmacc>().box(StateCode).selectAll();
    type("27");
    alt('S');
    EXPECT_THAT(rows("SELECT STATECD, GSTINNO FROM ACCOUNT WHERE ACC_CD = 'A00007'"),
                ElementsAre("27|27AAACM9012L1ZD"));
}

// The item gets 8544 and 18 from its category, and its UOM from its first unit. The opening stock
// of 12 becomes the closing stock as well. A second "roll" is refused, so MTR is the other unit.
TEST_F(Masters, AnItemTakesItsCategorysRatesAndKeepsItsUnits) {
    ctrl('D');
    type("\ncables\n8544\n\n18\n\n\n\x1b");
    ctrl('I');
    type("\ncopper wire\n\n\n\n\n\n\n\nroll\n900\n5\n700\n12\nroll\n\n\n\n\nmtr\n10.5\n\n\n\n\n\n");
    EXPECT_THAT(takeMessages(), ElementsAre("Unit ROLL is in the list already."));
    EXPECT_THAT(rows("SELECT ITEM_CD, ITEM_NAME, ITEM_SNAME, DEPT_CD, HSNCODE, RATEOFTAX, UOM FROM ITEM"),
                ElementsAre("I0000001|COPPER WIRE|.|E001|8544|18|ROLL"));
    const QString units =
        "SELECT SIZE_CD, SALE_RATE1, SALE_DISC, PUR_RATE, OP_STK, CL_STK FROM ITEMDTL ORDER BY SIZE_CD";
    EXPECT_THAT(rows(units), ElementsAre("MTR|10.5|0|0|0|0", "ROLL|900|5|700|12|12"));

    // Made free of tax, it stays so; the first unit goes and the other gets a new rate.
    alt('M');
    type("i0000001\n\n\n\n\n0\n\n");
    press(Qt::Key_F10);
    type("\n11");
    alt('S');
    // Opening the item and saving it untouched shows that a stored rate of 0 is not taken for a
    // missing one and filled with the category's 18. The UOM has moved to MTR, the unit that is
    // left.
    alt('M');
    type("i0000001\n");
    alt('S');
    EXPECT_THAT(rows("SELECT RATEOFTAX, UOM FROM ITEM"), ElementsAre("0|MTR"));
    EXPECT_THAT(rows(units), ElementsAre("MTR|11|0|0|0|0"));
}

TEST_F(Masters, OnlyAnItemsCodeCanBeOvertyped) {
    support::addCategory(books());
    ctrl('I');
    type("\n");
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    type("misc\nanything\n\ne001\n");
    alt('S');
    EXPECT_THAT(takeMessages(), ElementsAre("Unit must be filled in: an item needs at least one."));
    // The refusal has put the focus on the unit, so this is typed without going there first.
    type("nos");
    alt('S');
    EXPECT_THAT(rows("SELECT ITEM_CD, SIZE_CD FROM ITEMDTL"), ElementsAre("MISC|NOS"));

    ctrl('M');
    type("\n");
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    type("x");
    EXPECT_EQ(focusedText(), "A00001");
}

TEST_F(Masters, DeletingAsksFirstAndSparesWhatIsInUse) {
    support::addCategory(books());
    support::addItem(books(), {"I0000001", "SOLD"});
    support::addItem(books(), {"I0000002", "NEVER SOLD"});
    support::addParty(books(), {"A00001", "CONSIGNEE"});
    sell("A00001", "I0000001", "NOS");

    ctrl('I');
    alt('D');
    // This answers the first question alone, and both items stay. The later questions get no
    // answer of their own and count as agreed to: I0000002 goes, and I0000001 is refused because
    // of its sale. For i9, which does not exist, no question is asked.
    answer("n");
    type("i0000002\n");
    EXPECT_EQ(rows("SELECT * FROM ITEM").size(), 2);
    type("i0000002\ni0000001\ni9\n");
    EXPECT_THAT(takeMessages(), ElementsAre("ARE YOU SURE", "ARE YOU SURE", "ARE YOU SURE",
                                            "Item I0000001 cannot be deleted: it is used by a sales invoice.",
                                            "ENTRY NOT FOUND"));
    EXPECT_THAT(rows("SELECT ITEM_CD FROM ITEMDTL"), ElementsAre("I0000001"));

    Item renamed = *LookupItem(books(), "I0000001");
    // Putting BOX in place of NOS would take away the unit that the sale was made in.
    renamed.units = {{"BOX"}};
    EXPECT_THROW(saveItem(books(), Saving::Change, renamed, {}), Refusal);
    EXPECT_THROW(deleteCategory(books(), "E001"), Refusal);
    EXPECT_THROW(deleteAccount(books(), "a00001"), Refusal);
    EXPECT_THROW(deleteAccount(books(), "X90063"), Refusal);
}

// No three-digit number follows E999, so the search goes back to the start: E001 is taken and E002
// is free. Z5 does not stand in the way.
TEST_F(Masters, WhenTheDigitsRunOutTheFirstFreeCodeIsProposed) {
    for (const char* code : {"E001", "E999", "Z5"})
        support::addCategory(books(), {code, code});
    EXPECT_EQ(nextCategoryCode(books()), "E002");
}

} // namespace
