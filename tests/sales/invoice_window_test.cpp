/*
 * Drives the sales entry window by keys and mouse, as a user would, and checks the boxes, the
 * messages and the rows that are stored. Each test begins with the window opened from the menu
 * over fresh masters. The helpers rely on the order in which Enter walks through the boxes, so a
 * box added to the window or moved in it shifts the typed text of many tests. Replies to questions
 * are set before the key that raises them, and takeMessages hands over what was shown since.
 */
#include "sales/invoice_window.h"

#include "masters/item_window.h"

#include "sales_books.h"
#include "support/window_test.h"

namespace sales {
namespace {

using enum GSTSAPU::Box;
using testing::AllOf;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

// Moves off the first button of the message shown after a save and presses the next one. Without
// it the first button is taken, which leads on to printing.
constexpr auto kNewEntry = "\t\n";
constexpr auto kPartyNotFound = "PARTY NOT FOUND PLEASE CHECK THE PARTY CODE";
constexpr auto kNoStateCode = "STATE CODE NOT SPECIFIED IN PARTY";

MATCHER_P(Says, part, "") {
    return arg.contains(part);
}

class SalesWindow : public support::WindowTest {
protected:
    // The masters are stored before the window is opened, so that it finds them from the start.
    SalesWindow() {
        addMasters(books());
        chooseMenu("GST Sales Entry");
    }

    static GSTSAPU& form() { return window<GSTSAPU>(); }
    static QString shown(std::initializer_list<int> boxes) {
        QStringList texts;
        for (const int box : boxes)
            texts << form().box(box).text();
        return texts.join('|');
    }
    static QString totals() {
        return shown({Assessable, CgstTotal, SgstTotal, IgstTotal, RoundOff, BillAmount});
    }
    static bool isIn(int box) { return form().box(box).hasFocus(); }
    /// Comes to a box with the mouse and types over its text.
    static void overtype(int box, const QString& text) {
        click(form().box(box));
        form().box(box).selectAll();
        type(text);
    }

    /// Add, and Enter from the date to the first item.
    static void beginInvoice(const QString& party) {
        alt('A');
        type("\n" + party + "\n\n\n\n\n\n");
    }
    /// An empty rate takes the item's.
    static void enterLine(const QString& item, const QString& quantity, const QString& rate = {},
                          const QString& discount = {}) {
        // Enter passes the item, detail, unit, quantity, rate, discount and amount; the one in the
        // amount stores the line and leads on to the next.
        type(item + "\n\n\n" + quantity + "\n" + rate + "\n" + discount + "\n\n");
    }
    static void recall(int number) {
        alt('M');
        type(QString::number(number) + "\n");
    }
    void store(const Invoice& invoice) {
        saveInvoice(books(), invoice, support::TestBooks::period(), support::TestBooks::stamps());
    }
    /// Saves, and expects no word but that it is done.
    void save() {
        // Has to be set first, because the message comes up while Alt+S is still being handled.
        answer(kNewEntry);
        alt('S');
        EXPECT_THAT(takeMessages(), ElementsAre(Says("Sale Entry Saved")));
    }
    QStringList savedLines() {
        return rows("SELECT SR_NO, ITEM_CD, SIZE_CD, QUANTITY, AMOUNT, CGSTAMT, SGSTAMT, IGSTAMT, NET_AMOUNT "
                    "FROM SALEITM ORDER BY VOUCH_NO, SR_NO");
    }
};

// Goes through a whole entry with hardly a look at the mouse: the first Enter starts an entry, and
// the one on Save stores it. The order number comes out in capitals, while the narration keeps its
// case. The bill of 1170 brings no word about an e-way bill.
TEST_F(SalesWindow, AnInvoiceIsTypedFromStartToEnd) {
    type("\n");
    EXPECT_EQ(form().invoiceDate->date(), QDate(2026, 12, 14));
    type("\na00001\n\n\n\n\npo/7\n");
    EXPECT_EQ(shown({VoucherNo, PartyName, Consignee, ConsigneeName, BillType, BillNo, ChallanNo}),
              "1|SHAH STORES|A00001|SHAH STORES|TAX|1|1");
    enterLine(kCable, "3", {}, "10");
    enterLine(kRice, "2.5");
    EXPECT_EQ(totals(), "1002.49|83.56|83.56|0|0.39|1170");
    EXPECT_EQ(form().DataGrid1->cellText(1, 2), "BASMATI RICE");

    press(Qt::Key_PageDown);
    type("By hand\nROAD CARRIERS\n\n\nLR9\n");
    // Moves the date in this box on by one day, which is why GR_DATE is 15 December on an invoice
    // of the 14th.
    press(Qt::Key_Up);
    type("\n4\n");
    EXPECT_EQ(shown({TransporterCode}), "2");
    answer(kNewEntry);
    type("\n");
    EXPECT_THAT(takeMessages(), ElementsAre(AllOf(Says("Sale Entry Saved"), Says("SHAH STORES"), Says("1170"),
                                                  Not(Says("Way")))));
    EXPECT_THAT(
        rows("SELECT VOUCH_DT, ORDER_NO, NARRATION, TRANSPORT, TRANS_CD, CR_DAYS, DESTI, GR_NO, GR_DATE, "
             "PARCLE, NET_AMT FROM SALE"),
        ElementsAre("2026-12-14|PO/7|By hand|ROAD CARRIERS|2|30|PALDI|LR9|2026-12-15|4|1170"));
    EXPECT_THAT(savedLines(), ElementsAre("1|I0000001|NOS|3|899.99|81|81|0|1061.99",
                                          "2|I0000002|KG|2.5|102.5|2.56|2.56|0|107.62"));

    // The next one, across states, starts with the same key.
    type("\n\nA00002\n\n\n\n\n\n");
    EXPECT_EQ(shown({VoucherNo, BillNo, Narration, BillAmount}), "2|2||");
    enterLine(kCable, "1", "100.1");
    EXPECT_EQ(totals(), "100.1|0|0|18.02|-0.12|118");
    save();
    // Both invoices together: sales of 1002.49 + 100.10, and rounding of 0.39 - 0.12 = 0.27.
    EXPECT_THAT(balancesOf(books()),
                ElementsAre("A00001|1170", "A00002|118", "X90002|-1102.59", "X90015|-0.27", "X90061|-83.56",
                            "X90062|-83.56", "X90063|-18.02"));
}

TEST_F(SalesWindow, EmptyBoxesOfferTheirLists) {
    store(sampleInvoice(7));
    alt('A');
    type("\n\nshah\n\n");
    press(Qt::Key_F1);
    // Picks the consignee and leaves the box, then erases the bill type so that Enter offers the
    // list of types instead of moving on. The unit is erased further down for the same reason.
    type("pune\n\n\b\n\n\n\n\n\n");
    type("\ncab\n\n\n\b\nb\n");
    EXPECT_EQ(shown({Party, Consignee, BillType, BillNo, ItemCode, Unit}),
              "A00001|A00002|TAX|8|I0000001|BOX");
    EXPECT_EQ(shown({CgstRate, IgstRate}), "9|0") << "the consignee's state does not count";

    alt('C');
    alt('M');
    type("\n\n\n");
    EXPECT_EQ(shown({VoucherNo, BillAmount}), "7|1170");
}

// Looking into a master and cancelling it must bring the focus back to the box it was opened from
// and leave the entry fit to be saved.
TEST_F(SalesWindow, InsertOpensTheMastersInTheMidstOfAnEntry) {
    beginInvoice(kLocal);
    enterLine(kRice, "1");
    for (const auto& [box, master] : {std::pair{ItemCode, "item"}, {Party, "account"}}) {
        click(form().box(box));
        press(Qt::Key_Insert);
        EXPECT_TRUE(forms::Form::active()->caption().contains(master, Qt::CaseInsensitive));
        alt('C');
        EXPECT_TRUE(isIn(box));
    }
    save();
}

// The code of the new record is put into the box but not yet accepted. The Enter that follows
// looks it up and fills in the name, unit and rate.
TEST_F(SalesWindow, ARecordMadeWithInsertComesBackInTheBox) {
    alt('A');
    type("\n");
    press(Qt::Key_Insert);
    type("\nMEHTA TRADERS");
    alt('S');
    alt('C');
    EXPECT_TRUE(isIn(Party));
    EXPECT_EQ(shown({Party}), "A00003");
    type("\n\n\n\n\n\n");
    EXPECT_EQ(shown({PartyName, Consignee}), "MEHTA TRADERS|A00003");

    ASSERT_TRUE(isIn(ItemCode));
    press(Qt::Key_Insert);
    type("\nCOPPER WIRE\n\nE001\n");
    click(window<masters::FRMITEM1>().box(masters::Unit));
    type("ROLL\n100");
    alt('S');
    alt('C');
    EXPECT_TRUE(isIn(ItemCode));
    EXPECT_EQ(shown({ItemCode}), "I0000003");
    type("\n");
    EXPECT_EQ(shown({ItemName, Unit, Rate}), "COPPER WIRE|ROLL|100");
}

// A typed rate outlives a change of unit, but the discount still follows the unit: back in NOS,
// 2900 stays and 5 returns.
TEST_F(SalesWindow, TheUnitProposesItsRateUnlessOneWasTyped) {
    books().execute("UPDATE ITEMDTL SET SALE_DISC = 5 WHERE SIZE_CD = 'NOS'");
    beginInvoice(kLocal);
    type("I0000001\n");
    EXPECT_EQ(shown({Unit, Rate, Discount}), "NOS|333.33|5");
    type("\nBOX\n");
    EXPECT_EQ(shown({Rate, Discount}), "3000|");
    type("1\n2900");
    overtype(Unit, "NOS\n");
    EXPECT_EQ(shown({Rate, Discount}), "2900|5");
}

TEST_F(SalesWindow, EnterRefusesAndStays) {
    store(sampleInvoice(1));
    // Compares the whole list of messages, so one message too many fails as well, and then checks
    // that the focus has not left the box.
    const auto refuses = [&](const QString& keys, int box, const QStringList& messages) {
        type(keys);
        EXPECT_EQ(takeMessages(), messages);
        EXPECT_TRUE(isIn(box)) << keys.toStdString();
    };
    alt('A');
    press(Qt::Key_Backtab);
    refuses("1\n", VoucherNo, {"ITEM ALLREADY EXIST"});
    type("2\n01042027\n");
    EXPECT_THAT(takeMessages(), ElementsAre(Says("Pl. Enter Date Between ")));
    // Makes the refused date good again, so that the next Enter can go on to the party.
    press(Qt::Key_F3);
    refuses("\nA0000_\n", Party, {kPartyNotFound});
    refuses("A00001\nA00099\n", Consignee, {kPartyNotFound});
    refuses("\n\n\b\n", BillNo, {"Blank Bill Number Not Allowed"});
    refuses("1\n", BillNo, {"Duplicate Bill No Not Allowed"});
    // The underscore would match a stored item if the code were used as a pattern, and N_S below
    // would match NOS.
    refuses("2\n\n\nI000000_\n", ItemCode, {"Check Item Code"});
    refuses("I0000001\n\nN_S\n", Unit,
            {"Check Unit For This Item in Item Master", "Check unit for this item"});
}

// Tab leaves a box without the checks that Enter makes, so Save has to make them again. After each
// refusal the entry must still be there to be put right.
TEST_F(SalesWindow, SaveChecksWhatWasPassedByAndKeepsTheEntry) {
    alt('A');
    type("\tA00001\t\t\t9");
    alt('S');
    EXPECT_THAT(takeMessages(), ElementsAre("Invalid Entry"));
    EXPECT_EQ(lastTitle(), "Tamrin Check");
    enterLine(kRice, "1");

    overtype(Party, "A00099");
    alt('S');
    EXPECT_THAT(takeMessages(), ElementsAre(kPartyNotFound));
    type("A00001");

    // The index makes the ledger refuse the rows of this invoice, so the save fails in the
    // database and not in a check. Once it is gone, the same entry is saved without being typed
    // again.
    books().execute("CREATE UNIQUE INDEX jam ON ALEDGER (BW_AB)");
    alt('S');
    EXPECT_THAT(takeMessages(), ElementsAre(Not(Says("Saved"))));
    books().execute("DROP INDEX jam ON ALEDGER");
    save();
    EXPECT_THAT(rows("SELECT BILL_NO, CASH_CD, TCGSTRT, NET_AMT FROM SALE"), ElementsAre("9|A00001|1.02|43"));
}

TEST_F(SalesWindow, AnotherPartyTakesTheTaxesUnderItsOwnHeads) {
    store(sampleInvoice(1));
    recall(1);
    overtype(Party, kDistant);
    save();
    EXPECT_THAT(rows("SELECT PARTY_CD, CASH_CD, TCGSTRT, TSGSTRT, TIGSTRT FROM SALE"),
                ElementsAre("A00002|A00002|0|0|167.12"));

    recall(1);
    type("\nA00001\n");
    EXPECT_EQ(totals(), "1002.49|83.56|83.56|0|0.39|1170");
    EXPECT_EQ(shown({CgstRate, Cgst, IgstRate, Igst}), "9|81|0|0");
}

// Both the replaced line and the added one are taxed as CGST and SGST, though the party's master
// now names another state. Mixing the two splits would make the invoice impossible to save.
TEST_F(SalesWindow, ARecalledInvoiceKeepsItsSplitAfterThePartyHasMoved) {
    store(sampleInvoice(1));
    books().execute("UPDATE ACCOUNT SET STATECD = 27 WHERE ACC_CD = ?", {kLocal});
    recall(1);
    click(form().box(ItemCode));
    // The 0 is typed over the discount of 10 that the replaced line had.
    overtype(ItemCode, QString(kRice) + "\n\n\n4\n41\n0\n\n");
    press(Qt::Key_Down);
    enterLine(kCable, "1", "100");
    EXPECT_EQ(totals(), "366.5|15.66|15.66|0|0.18|398");
    save();
    EXPECT_THAT(savedLines(),
                ElementsAre("1|I0000002|KG|4|164|4.1|4.1|0|172.2",
                            "2|I0000002|KG|2.5|102.5|2.56|2.56|0|107.62", "3|I0000001|NOS|1|100|9|9|0|118"));
    EXPECT_THAT(rows("SELECT PARTY_CD, VOUCH_AMT FROM ALEDGER WHERE PARTY_CD IN ('X90061', 'X90063')"),
                ElementsAre("X90061|15.66", "X90063|0"));
}

// A state code of 0 passes silently, while an empty one is reported twice on the way to the first
// item. In both cases the taxes are CGST and SGST and the place of supply is the company's state,
// 24.
TEST_F(SalesWindow, APartyWithoutAStateCodeBuysWithinTheState) {
    for (const auto& [stateCode, messages] :
         {std::pair{db::Value(0), QStringList{}}, {db::Value(), QStringList{kNoStateCode, kNoStateCode}}}) {
        books().execute("UPDATE ACCOUNT SET STATECD = ? WHERE ACC_CD = ?", {stateCode, kDistant});
        beginInvoice(kDistant);
        EXPECT_EQ(takeMessages(), messages);
        enterLine(kCable, "1", "100");
        save();
    }
    // The counter sale of the cash account.
    beginInvoice("X90005");
    // Takes away whatever the cash account brought up, since save expects its own message alone.
    takeMessages();
    enterLine(kCable, "1", "100");
    EXPECT_EQ(totals(), "100|9|9|0|0|118");
    save();
    EXPECT_THAT(
        rows("SELECT PARTY_CD, TCGSTRT, TSGSTRT, TIGSTRT, NET_AMT, SUPPLY_ST FROM SALE ORDER BY VOUCH_NO"),
        ElementsAre("A00002|9|9|0|118|24", "A00002|9|9|0|118|24", "X90005|9|9|0|118|24"));
}

// Follows one invoice through its changes. The added rice brings IGST of 2.05, for 20.05 in all,
// because the stored place of supply counts and not the party's present state.
TEST_F(SalesWindow, ThePlaceOfSupplyStaysWithTheInvoiceAfterThePartyHasMoved) {
    const QString header = "SELECT TCGSTRT, TIGSTRT, SUPPLY_ST FROM SALE";
    beginInvoice(kDistant);
    enterLine(kCable, "1", "100");
    save();
    EXPECT_THAT(rows(header), ElementsAre("0|18|27"));

    books().execute("UPDATE ACCOUNT SET STATECD = 24 WHERE ACC_CD = ?", {kDistant});
    recall(1);
    click(form().box(ItemCode));
    press(Qt::Key_Down);
    enterLine(kRice, "1");
    save();
    EXPECT_THAT(rows(header), ElementsAre("0|20.05|27"));

    // One stored before the place was kept gets the state that its split agrees with.
    books().execute("UPDATE SALE SET SUPPLY_ST = 0");
    books().execute("UPDATE ACCOUNT SET STATECD = 29 WHERE ACC_CD = ?", {kDistant});
    recall(1);
    save();
    EXPECT_THAT(rows(header), ElementsAre("0|20.05|29"));

    // Another party is taxed, and supplied, as its master says.
    recall(1);
    // With a new party nothing of the old split is kept: 9 + 1.02 makes 10.02 of CGST.
    overtype(Party, kLocal);
    save();
    EXPECT_THAT(rows(header), ElementsAre("10.02|0|24"));
}

// The lines show no split to go by, so only the stored state 27 tells that the new line is due
// IGST.
TEST_F(SalesWindow, ALineAddedToAnInvoiceWithoutTaxIsTaxedForItsPlaceOfSupply) {
    Invoice untaxed = sampleInvoice(1);
    untaxed.party = kDistant;
    untaxed.lines = {withTaxes({kRice, "KG", 1, 41})};
    store(untaxed);
    books().execute("UPDATE ACCOUNT SET STATECD = 24 WHERE ACC_CD = ?", {kDistant});
    recall(1);
    click(form().box(ItemCode));
    press(Qt::Key_Down);
    enterLine(kCable, "1", "100");
    save();
    EXPECT_THAT(rows("SELECT TCGSTRT, TIGSTRT, SUPPLY_ST FROM SALE"), ElementsAre("0|18|27"));
}

// DESTI holds 40 characters, and the text up to THE is exactly that long. The word that just fits
// must be kept, and the blank behind it left out.
TEST_F(SalesWindow, TheDestinationTakesTheCityCutAtAWord) {
    const QString city = "NEW INDUSTRIAL ESTATE PHASE TWO NEAR THE RIVER BRIDGE OF VILLAGE KARANJ TALUKA "
                         "OLPAD SURAT DISTRICTS";
    ASSERT_EQ(city.size(), 100);
    support::addParty(books(), {.code = "A00003", .name = QString(100, 'N')}, {{"AREA", city}});
    beginInvoice("A00003");
    EXPECT_EQ(shown({Destination}), "NEW INDUSTRIAL ESTATE PHASE TWO NEAR THE");
    enterLine(kCable, "1", "100");
    save();
    EXPECT_THAT(rows("SELECT DESTI FROM SALE"), ElementsAre("NEW INDUSTRIAL ESTATE PHASE TWO NEAR THE"));
}

// The window lets a line be typed with any rates; the split is judged when the invoice is saved. A
// refusal puts the focus in the item box, from where the lines can be stepped through.
TEST_F(SalesWindow, ALineTaxedTheOtherWayIsRefusedAtTheSave) {
    beginInvoice(kLocal);
    enterLine(kRice, "1");
    type(QString(kCable) + "\n\n\n1\n100\n");
    overtype(IgstRate, "18\t");
    click(form().box(Amount));
    type("\n");
    alt('S');
    EXPECT_THAT(takeMessages(),
                ElementsAre("Line 2 Is Taxed As CGST + SGST With IGST. Pl. Tax Every Line Alike"));
    EXPECT_TRUE(isIn(ItemCode));
    EXPECT_THAT(rows("SELECT VOUCH_NO FROM SALE"), IsEmpty());

    // Goes back to the second line. Without its CGST and SGST it is a plain IGST line, and now
    // differs from the first line instead of mixing both splits.
    press(Qt::Key_Up);
    overtype(CgstRate, "0\t");
    overtype(SgstRate, "0\t");
    click(form().box(Amount));
    type("\n");
    alt('S');
    EXPECT_THAT(takeMessages(),
                ElementsAre("Line 2 Is Taxed As IGST But Line 1 As CGST + SGST. Pl. Tax Every Line Alike"));
}

// CASH has no bill yet, so counting starts at 1 and skips the number that the TAX bill holds. Once
// C1 is saved, the type has a series of its own to carry on.
TEST_F(SalesWindow, ABillNumberOfAnotherTypeIsRefused) {
    store(sampleInvoice(1));
    alt('A');
    type("\nA00001\n\nCASH\n");
    EXPECT_EQ(shown({BillType, BillNo}), "CASH|2");
    overtype(BillNo, "1\n");
    EXPECT_THAT(takeMessages(), ElementsAre("Duplicate Bill No Not Allowed"));
    EXPECT_TRUE(isIn(BillNo));
    type("C1\n\n\n");
    enterLine(kRice, "1");
    save();

    alt('A');
    type("\nA00001\n\nCASH\n");
    EXPECT_EQ(shown({BillNo}), "C2");
}

// Enter in the party box splits the taxes only when the party is another one. Otherwise the IGST
// typed here would turn back into CGST and SGST.
TEST_F(SalesWindow, TaxesTypedForThePartyOutlastARecall) {
    beginInvoice(kLocal);
    type("I0000001\n\n\n1\n100\n\t0\t\t0\t\t18\t\t\n");
    save();
    recall(1);
    type("\n\n");
    save();
    EXPECT_THAT(savedLines(), ElementsAre("1|I0000001|NOS|1|100|0|0|18|118"));
}

// The missing state is the consignee's, and it is reported although the party's own state settles
// the split. An item without a tax rate is reported too, and its rates are set to 0.
TEST_F(SalesWindow, AMissingStateOrTaxRateIsReported) {
    books().execute("UPDATE ACCOUNT SET STATECD = NULL WHERE ACC_CD = ?", {kDistant});
    books().execute("UPDATE ITEM SET RATEOFTAX = NULL WHERE ITEM_CD = ?", {kRice});
    alt('A');
    type("\nA00001\nA00002\n\n\n\n\nI0000001\n");
    EXPECT_THAT(takeMessages(), ElementsAre(kNoStateCode));
    EXPECT_EQ(shown({CgstRate, SgstRate, IgstRate}), "9|9|0");

    overtype(ItemCode, "I0000002\n");
    EXPECT_THAT(takeMessages(), ElementsAre("SPECIFY RATE OF TAX IN ITEM"));
    EXPECT_EQ(shown({CgstRate, SgstRate, IgstRate}), "0|0|0");

    alt('C');
    // Without the company's state there is nothing to compare a party's with, so Add refuses to
    // start an entry.
    app::gCompStateCd.clear();
    alt('A');
    EXPECT_THAT(takeMessages(), ElementsAre("Company Details Not Filled Pl. Check"));
    EXPECT_EQ(form().SLTRNMODE, app::EntryMode::None);
}

TEST_F(SalesWindow, TabAndTheMouseLeaveNoAmountStale) {
    beginInvoice(kLocal);
    type("I0000002\t\t\t10");
    click(form().box(Amount));
    type("\n");
    type("I0000001\n\n\n1\n100\n\n");
    overtype(Quantity, "2");
    overtype(Cgst, "18.004\t");
    overtype(Sgst, "17");
    click(form().box(Amount));
    type("\n");

    type("NONE\t\tKG\t1");
    click(form().box(Amount));
    type("\n");
    EXPECT_THAT(takeMessages(), ElementsAre("Check Item Code"));
    type("I0000001\t\tKG");
    click(form().box(Amount));
    type("\n");
    EXPECT_THAT(takeMessages(), ElementsAre("Check unit for this item"));

    // A line is still being typed, and Save asks about it first. With "n" nothing is saved, and
    // F10 then clears the line away.
    answer("n");
    alt('S');
    EXPECT_THAT(takeMessages(), ElementsAre(Says("Not Stored")));
    click(form().box(ItemCode));
    press(Qt::Key_F10);
    save();
    EXPECT_THAT(savedLines(),
                ElementsAre("1|I0000002|KG|10|410|10.25|10.25|0|430.5", "2|I0000001|NOS|2|200|18|17|0|235"));
}

TEST_F(SalesWindow, LinesAreSteppedThroughReplacedAndDeleted) {
    beginInvoice(kDistant);
    for (const char* quantity : {"1", "2", "3", "0"})
        enterLine(kRice, quantity, "100");
    // One step more than there are lines above: stepping up stops at the first.
    for (int step = 0; step < 5; ++step)
        press(Qt::Key_Up);
    EXPECT_EQ(shown({Quantity}), "1.000");
    press(Qt::Key_Down);
    // Removes the line of quantity 2. The line of 3 moves up into row 1 and is the one that the
    // next entry changes to 5, keeping its item and rate. The line of quantity 0 is not stored.
    press(Qt::Key_F10);
    EXPECT_EQ(totals(), "400|0|0|20|0|420");
    EXPECT_EQ(form().DataGrid1->currentRow(), 1);
    enterLine({}, "5");
    press(Qt::Key_Down);
    enterLine(kCable, "1", "100");
    save();
    EXPECT_THAT(savedLines(), ElementsAre("1|I0000002|KG|1|100|0|0|5|105", "2|I0000002|KG|5|500|0|0|25|525",
                                          "3|I0000001|NOS|1|100|0|0|18|118"));
    EXPECT_THAT(rows("SELECT NO_OF_ITEM, NET_AMT FROM SALE"), ElementsAre("7|748"));
}

// The boxes show a quantity to three places, so 1.2345 would be lost if Enter took the shown text
// for a new value. The discount, detail, challan number and credit days are compared for the same
// reason.
TEST_F(SalesWindow, AnInvoicePassedThroughWithEnterIsSavedAsItWas) {
    Invoice invoice = sampleInvoice(1);
    invoice.challanNo = 55;
    invoice.creditDays = 7;
    invoice.destination = "SURAT";
    invoice.lines = {withTaxes({kCable, "BOX", 1.2345, 3000, 5, {9, 9, 0}, {}, 0, "red"})};
    store(invoice);
    Invoice other = sampleInvoice(2);
    other.orderNo = "PO/2";
    store(other);
    const auto stored = [this] { return rows("SELECT * FROM SALE ORDER BY VOUCH_NO") + savedLines(); };
    const QStringList before = stored();

    recall(2);
    // Calls up another invoice over the one on display, whose order number must not be left
    // behind. Seven Enters pass the header and seven the line.
    overtype(VoucherNo, "1\n" + QString(7 + 7, '\n'));
    press(Qt::Key_PageDown);
    type(QString(7, '\n'));
    EXPECT_EQ(focusedText(), "&Save");
    save();
    EXPECT_EQ(stored(), before);
}

TEST_F(SalesWindow, ModifyReplacesOnlyTheRecalledInvoice) {
    recall(1);
    EXPECT_THAT(takeMessages(), ElementsAre("No Record To Display"));
    EXPECT_EQ(focusedText(), "&Add");

    store(sampleInvoice(1));
    store(sampleInvoice(3));
    recall(2);
    alt('S');
    EXPECT_THAT(takeMessages(), ElementsAre("ENTRY NOT FOUND", "Invalid Entry"));

    type("1\n");
    overtype(Narration, "CHANGED");
    // Typed without Enter, so invoice 3 is not loaded. Saving now would write the changes over it,
    // and the refusal names invoice 1, the one that was recalled.
    overtype(VoucherNo, "3");
    alt('S');
    EXPECT_THAT(takeMessages(), ElementsAre(Says("No. 1")));
    type("1");
    save();
    EXPECT_THAT(rows("SELECT VOUCH_NO, NARRATION FROM SALE ORDER BY VOUCH_NO"),
                ElementsAre("1|CHANGED", "3|"));
}

TEST_F(SalesWindow, DeleteAsksFirst) {
    store(sampleInvoice(1));
    // The first question is answered with "n", which keeps the invoice and clears the boxes. The
    // second is given no reply here, and the deletion goes through along with its lines and
    // balances.
    alt('D');
    answer("n");
    type("1\n");
    EXPECT_THAT(rows("SELECT VOUCH_NO FROM SALE"), ElementsAre("1"));
    EXPECT_EQ(shown({Party, ItemCode, BillAmount}), "||");
    type("1\n");
    EXPECT_THAT(takeMessages(), ElementsAre("ARE YOU SURE", "ARE YOU SURE"));
    EXPECT_THAT(rows("SELECT VOUCH_NO FROM SALE") + savedLines() + balancesOf(books()), IsEmpty());
}

TEST_F(SalesWindow, LongTextsStopAtTheirColumnsAndLargeAmountsAreWhole) {
    beginInvoice(kDistant);
    enterLine(kCable, "999999999999999", "999999999999999");
    EXPECT_THAT(takeMessages(), ElementsAre(Says("too large")));
    EXPECT_EQ(form().DataGrid1->rowCount(), 0);
    overtype(Rate, "999999.99");
    // 1000001 x 999999.99 is 1000000989999.99; with 18% it must be shown digit by digit, not with
    // an exponent. The same line is then stored with a quantity above zero.
    overtype(Quantity, "-1000001\n\n\n");
    EXPECT_EQ(shown({Amount}), "-1180001168199.99");
    overtype(Quantity, "1000001\n\n\n");
    for (const int box : {Detail, BillType, OrderNo, Narration, Transport, Destination, LrNo, Parcels})
        overtype(box, QString(260, 'X'));
    click(form().box(Amount));
    type("\n");

    answer(kNewEntry);
    alt('S');
    EXPECT_THAT(takeMessages(), ElementsAre(Says("E-Way Bill")));
    EXPECT_THAT(
        rows("SELECT LEN(BL_TYPE), LEN(ORDER_NO), LEN(NARRATION), LEN(TRANSPORT), LEN(DESTI), LEN(GR_NO), "
             "LEN(PARCLE), ROUND_OFF, NET_AMT FROM SALE"),
        ElementsAre("10|50|200|50|40|20|50|0.01|1180001168200"));
    EXPECT_THAT(rows("SELECT LEN(ITEM_DESC) FROM SALEITM"), ElementsAre("250"));
}

// This item's name may be typed over and its unit need not be in the item master. The typed name
// is stored in capitals as the line's description.
TEST_F(SalesWindow, TheFreeItemKeepsItsTypedName) {
    support::addItem(books(), {"MISC", "MISCELLANEOUS", 0, 0});
    beginInvoice(kLocal);
    type("misc\n");
    press(Qt::Key_Backtab);
    type("freight\n\nLOT\n1\n50\n\n\n");
    save();
    EXPECT_THAT(rows("SELECT ITEM_CD, SIZE_CD, ITEM_DESC, AMOUNT FROM SALEITM"),
                ElementsAre("MISC|LOT|FREIGHT|50"));
}

// The list shows beside the rate box. Esc in it goes back to the rate without ending the entry,
// and leaving the rate hides it.
TEST_F(SalesWindow, EarlierRatesShowWhileTheRateIsEntered) {
    store(sampleInvoice(1));
    beginInvoice(kLocal);
    type("I0000001\n\n\n1\n");
    forms::Grid& rates = *form().DataGrid2;
    ASSERT_TRUE(rates.isVisible());
    EXPECT_EQ(rates.cellText(0, 5), "333.33");
    click(rates);
    type("\x1b");
    EXPECT_TRUE(isIn(Rate));
    type("\n");
    EXPECT_FALSE(rates.isVisible());
}

// No reply is set, so the first button is taken. The sales window hides while printing is asked
// for, the invoice number is already filled in, and Esc leads back with no entry open.
TEST_F(SalesWindow, PrintHandsOverTheNumberAndComesBack) {
    beginInvoice(kLocal);
    enterLine(kRice, "1");
    alt('S');
    takeMessages();
    EXPECT_EQ(app::gPrintKind, "GST INVOICE");
    EXPECT_EQ(focusedText(), "1");
    EXPECT_FALSE(form().isVisible());
    type("\x1b");
    EXPECT_EQ(focusedText(), "&Add");
    EXPECT_EQ(form().SLTRNMODE, app::EntryMode::None);
}

// During an entry Esc asks, and "n" keeps the window open. After Cancel there is nothing to lose,
// so Esc closes the window at once.
TEST_F(SalesWindow, EscAsksOnlyDuringAnEntry) {
    alt('A');
    answer("n");
    type("\x1b");
    EXPECT_THAT(takeMessages(), ElementsAre("Do you want to exit"));
    alt('C');
    type("\x1b");
    EXPECT_FALSE(forms::loadedForm<GSTSAPU>());
}

} // namespace
} // namespace sales
