/*
 * Drives the design window by keyboard and compares its boxes with the database. HIDELINESET holds
 * a layout row for each design, while three rows of SPSFILE hold the design chosen for invoices,
 * quotations and challans. Setting the numbers has to change those three rows and the matching app
 * globals together, or none of them.
 */
#include "printing/design_window.h"
#include "support/templates.h"
#include "support/window_test.h"

#include <QFile>

namespace printing {
namespace {

using testing::ElementsAre;

// 371 is the invoice, 372 the quotation and 373 the challan. The fixed order lets tests compare
// the rows by position.
constexpr auto kStored = "SELECT VOUCH_QTY FROM SPSFILE WHERE VOUCH_NO IN (371, 372, 373) ORDER BY VOUCH_NO";

class DesignWindow : public support::WindowTest {
protected:
    DesignWindow() { support::installTemplates(folder()); }

    static void open() { chooseMenu("Voucher Format Set"); }
    static QString texts(const std::vector<int>& boxes) {
        QStringList texts;
        for (const int box : boxes)
            texts << window<VSETFRM>().box(box).text();
        return texts.join('|');
    }
    static QString layoutTexts() { return texts({0, 1, 2, 18, 3, 21, 5, 6, 7, 8, 4, 20}); }
    static QString numbers() { return texts({9, 10, 11}); }
    static bool hasPicture() { return !window<VSETFRM>().preview().isEmpty(); }

    /// From the box of the invoice design.
    static void setNumbers() {
        // The button that stores the numbers comes just before this box in the tab order.
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        type("\n");
    }
};

TEST_F(DesignWindow, ShowsEachDesignsRowAndPicture) {
    open();
    EXPECT_EQ(app::gOpenForms, 1);
    EXPECT_FALSE(hasPicture());
    for (int design = 1; design <= 9; ++design) {
        // Enter presses the button of the current design, and Tab moves on to the next.
        type("\n\t");
        EXPECT_EQ(texts({0}), QString::number(design));
        EXPECT_TRUE(hasPicture()) << design;
    }
    EXPECT_EQ(layoutTexts(), "9|CHALLAN|INVGEN2|D_C|CHLNPRN|6|4|26|1|3|1|CHALLAN");

    // The first Escape is answered with no and leaves the window open for the second.
    answer("n");
    type("\x1b\x1b");
    EXPECT_THAT(takeMessages(), ElementsAre("Do you want to exit", "Do you want to exit"));
    EXPECT_EQ(app::gOpenForms, 0);
}

TEST_F(DesignWindow, CopesWithMissingRowsAndPictures) {
    books().execute("UPDATE HIDELINESET SET QUERYNM = '' WHERE SRNO = 2");
    books().execute("DELETE FROM HIDELINESET WHERE SRNO = 3");
    QFile::remove(folder() + "/pics/INVGST2.JPG");
    open();
    type("\n\t\n");
    EXPECT_EQ(texts({0, 3}), "2|GSTBLPRN");
    EXPECT_FALSE(hasPicture());

    // Design 3 has lost its row but not its picture, so the boxes keep the row of design 2 while
    // the picture changes.
    type("\t\n");
    EXPECT_EQ(texts({0}), "2");
    EXPECT_TRUE(hasPicture());
    books().execute("DELETE FROM HIDELINESET");
    type("\n");
    EXPECT_THAT(takeMessages(), ElementsAre("ENTRY NOT FOUND", "No Record To Display"));
}

TEST_F(DesignWindow, RefusesNumbersOutOfRangeAndStoresTheOthersRounded) {
    // 3 is no quotation design, so opening the window reports it and shows 7 instead.
    app::gFmtQuot = 3;
    open();
    EXPECT_THAT(takeMessages(), ElementsAre("Please select Design Number 7 only"));
    EXPECT_EQ(focusedText(), "GST Inv 1");
    // Ten tabs lead from the first design's button to the box of the invoice design.
    type(QString(10, '\t') + "20");
    EXPECT_THAT(takeMessages(), ElementsAre("Please select Design Number 1 to 6 only"));
    EXPECT_EQ(numbers(), "1|7|8");

    // This leaves 3.5 for the invoice and empties the challan's box. The empty box is refused,
    // filled with 8 again and given the focus, and nothing is stored, not even the invoice's
    // number.
    type("3.5\t\t\b");
    window<VSETFRM>().box(9).setFocus();
    setNumbers();
    EXPECT_THAT(takeMessages(), ElementsAre("Please select Design Number 8 or 9 only"));
    EXPECT_EQ(focusedText(), "8");
    EXPECT_THAT(rows(kStored), ElementsAre("1", "7", "8"));

    type("9");
    window<VSETFRM>().box(9).setFocus();
    setNumbers();
    // 3.5 has been rounded to 4.
    EXPECT_THAT(rows(kStored), ElementsAre("4", "7", "9"));
    EXPECT_EQ(std::tuple(app::gFmtInvoice, app::gFmtQuot, app::gFmtChallan), std::tuple(4, 7, 9));
}

TEST_F(DesignWindow, TakesAFailedUpdateBack) {
    // Only the challan's row, which is written last, then fails.
    books().execute("DELETE FROM SPSFILE WHERE VOUCH_NO NOT IN (371, 372, 373)");
    // This row already holds 9, so with the unique index the challan cannot take 9. The invoice's
    // 5 has been written by then and has to be rolled back.
    books().insert("SPSFILE", {{"VOUCH_NO", 999}, {"VOUCH_QTY", 9}});
    books().execute("CREATE UNIQUE INDEX ONCE ON SPSFILE (VOUCH_QTY)");
    open();
    window<VSETFRM>().box(11).setText("9");
    type(QString(10, '\t') + "5");
    setNumbers();
    EXPECT_EQ(takeMessages().size(), 1);
    EXPECT_THAT(rows(kStored), ElementsAre("1", "7", "8"));
    EXPECT_EQ(app::gFmtInvoice, 1);
}

} // namespace
} // namespace printing
