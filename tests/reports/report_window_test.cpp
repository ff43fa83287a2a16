/*
 * Drives the report form as a user would, by menu choice, typed keys and Alt shortcuts, and checks
 * its caption, focus, grid, messages and opened files. A menu choice opens the form, and the keys
 * then go to whichever box has the focus, so the order of keystrokes is part of what is tested.
 * Messages and opened files gather until takeMessages() or takeOpened() fetches them. The expected
 * numbers and names rest on the sample year which the fixture adds to the books.
 */
#include "reports/report_window.h"

#include "app/lookup_window.h"
#include "platform/desktop/system_printer.h"
#include "platform/values/clock.h"
#include "reports/sample_year.h"
#include "support/pdf_text.h"
#include "support/window_test.h"

#include <QScopeGuard>

namespace reports {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class ReportWindow : public support::WindowTest {
protected:
    ReportWindow() { sample::addYear(books()); }

    static frmreport& report() { return window<frmreport>(); }
    static QString date(frmreport::Date which) { return report().dateBox(which).displayText(); }

    /// One column of a grid, without its empty cells.
    static QString column(const forms::Grid& grid, int index) {
        QStringList cells;
        for (int row = 0; row < grid.rowCount(); ++row)
            cells << grid.cellText(row, index);
        // Blank cells vanish wherever they stand, not only at the end, so a comparison with this
        // string can't tell at which row a blank was.
        cells.removeAll("");
        return cells.join(',');
    }

    // The backspace deletes the selected text before the new text arrives. That is why an empty
    // text clears the box, as NothingOfOneRunStaysForTheNext needs.
    static void retype(Field field, const QString& text) {
        report().box(field).setFocus();
        report().box(field).selectAll();
        type('\b' + text);
    }
};

TEST_F(ReportWindow, EveryMenuItemOpensItsReportAndShowsIt) {
    const struct {
        const char* menu;
        const char* title;
        /// In the order in which Enter visits them.
        std::vector<Field> fields;
        // The last filled cell of the first column above the closing "Total :". In the reports
        // with subtotals this is the label "Total : ", which ends in a blank.
        const char* lastEntry;
    } cases[] = {
        {"Party List Print", "Party List PRINT", {Party, Area, City}, "A00002"},
        {"Category List", "Category List Print", {}, "E001"},
        {"Product List Print", "Price List PRINT", {Category, Item, Salesman}, "Total : "},
        {"Closing Balance List", "Closing Balance List Print", {Party, Area, City, Category}, "A00002"},
        {"GSTR-1 RD Sales Register", "GST-1 RD Sales Register : Gstin No : 24ABCDE1234F1Z5", {Party}, "4"},
        {"GSTR-1 URD Sales Register", "GST-1 URD Sales Register : Gstin No : 24ABCDE1234F1Z5", {Party}, "5"},
        {"Sales Bill Register", "SALE Bill Register", {Party, Area, City}, "4"},
        {"Sale Bill Detailed Register", "SALE Bill Detailed Register", {Party, Area, City}, "Total : "},
        {"Quotation Register", "Reports", {}, "2"},
        {"Quotation Detail Register", "Reports", {}, "Total : "},
        {"Challan Register", "Challan Register", {Party, Area, City}, "2"},
        {"Challan Detail Register", "Challan Detailed Register", {Party, Area, City}, "Total : "},
        {"Receipt Register", "Receipt Register", {Party, Area, City, Category, Salesman}, "3"},
        {"Outstanding LIst", "Outstandings Receivables", {Party, Area, City, Category}, "20/May/2026"},
    };
    for (const auto& [menu, title, fields, lastEntry] : cases) {
        SCOPED_TRACE(menu);
        chooseMenu(menu);
        EXPECT_EQ(report().caption(), title);
        EXPECT_FALSE(report().grid().isVisible());
        // Two keys pass the two date boxes, which "dept" does without. In the GSTR-1 registers
        // Enter on the first date moves the second to the end of that month, so Tab leaves it
        // instead: otherwise invoice 4 of 1 May, the last entry expected of the RD register, would
        // fall outside the dates.
        if (app::gPrintKind != "dept")
            type(app::gPrintKind.startsWith("GSTR1") ? "\t\n" : "\n\n");
        for (const Field field : fields) {
            EXPECT_TRUE(report().box(field).hasFocus());
            type("\n");
        }
        type("\n");
        EXPECT_TRUE(report().grid().hasFocus());
        // The comma in front makes the whole cell match, so that "14" would not pass for "4".
        EXPECT_THAT(column(report().grid(), 0).toStdString(),
                    testing::EndsWith(std::string(",") + lastEntry + ",Total :"));
        // The comparison yields 0 or 1: one message, the question about the layout, is expected
        // from these two reports and none from the others.
        EXPECT_EQ(takeMessages().size(), app::gPrintKind == "priclstprn" || app::gPrintKind == "ONACRCV");
        alt('C');
        EXPECT_EQ(app::gOpenForms, 0);
    }
}

TEST_F(ReportWindow, DateBoxes) {
    // A year that is over makes the second date start at the last day of the year. It is set
    // before the menu choice because the boxes are filled by the time the form is open.
    app::gPeriodFrom = QDate(2023, 4, 1);
    app::gPeriodTo = QDate(2024, 3, 31);
    chooseMenu("GSTR-1 RD Sales Register");
    EXPECT_EQ(date(frmreport::FromDate), "01/04/2023");
    EXPECT_EQ(date(frmreport::ToDate), "31/03/2024") << "the year has ended";

    // One day after the end of the year: Enter is refused and the focus stays in the box.
    type("01042024\n");
    EXPECT_THAT(takeMessages(),
                ElementsAre("Ener Date Between 01/Apr/2023 and 31/Mar/2024\n"
                            "Press : F1 for : 01/Apr/2023\nPress : F2 for : " +
                            values::shortDate(values::today()) + "\nPress : F3 for : 31/Mar/2024"));
    ASSERT_TRUE(report().dateBox(frmreport::FromDate).hasFocus());

    press(Qt::Key_F1);
    // Enter carries the second date to the end of the month of the first: 5 February 2024 gives
    // the 29th, as 2024 is a leap year. F4 then sets it to the same day as the first.
    type("05022024\n");
    EXPECT_EQ(date(frmreport::ToDate), "29/02/2024");
    press(Qt::Key_F4);
    EXPECT_EQ(date(frmreport::ToDate), "05/02/2024");

    // Home goes back to the day, so that "31" replaces only the 05 and leaves February 2024
    // standing.
    press(Qt::Key_Home);
    type("31\n");
    EXPECT_THAT(takeMessages(), ElementsAre("31/02/2024 is not a date: February 2024 has 29 days"));
    ASSERT_TRUE(report().dateBox(frmreport::ToDate).hasFocus());
    // Alt+S checks the dates again, so a bad date can't get round the check that Enter makes. This
    // time the message has the help on the date keys below it.
    alt('S');
    EXPECT_THAT(takeMessages(),
                ElementsAre("31/02/2024 is not a date: February 2024 has 29 days\n\n" + app::gDateKeyHelp));
    EXPECT_TRUE(report().dateBox(frmreport::ToDate).hasFocus());
}

TEST_F(ReportWindow, LookupsFillTheFields) {
    // Leaves the lookup open, so the next keys typed choose from it.
    const auto list = [] {
        press(Qt::Key_F1);
        return column(window<app::FRMHLP>().list(), 0);
    };
    chooseMenu("Receipt Register");
    type("\n\n");
    press(Qt::Key_F1);
    // The letters find the row, the first Enter takes it and the second moves on to the next
    // field.
    type("ASH\n\n");
    press(Qt::Key_F1);
    type("SUR\n\n");
    EXPECT_THAT(list().toStdString(), HasSubstr("DELHI"));
    type("GUJ\n\n");
    press(Qt::Key_F1);
    type("SUNDRY DEB\n");
    // The group is chosen by its name, but the field receives its code.
    EXPECT_EQ(focusedText(), "85");
    alt('S');
    EXPECT_EQ(column(report().grid(), 0), "1,3,Total :");
    alt('C');

    chooseMenu("Product List Print");
    type("\n\n");
    EXPECT_EQ(list(), "E002,E001");
    // Takes the first row, E002, and the item list that follows holds only the item of that
    // category.
    type("\n\n");
    EXPECT_EQ(list(), "I0000002");
    type("\n\n");
    // The third field, Salesman, has no lookup, so F1 opens none.
    press(Qt::Key_F1);
    EXPECT_EQ(forms::loadedForm<app::FRMHLP>(), nullptr);
    answer("n");
    alt('S');
    EXPECT_EQ(takeMessages().size(), 1);
    EXPECT_EQ(report().caption(), "Price List PRINT For : FOOD");
    EXPECT_EQ(column(report().grid(), 0), "I0000002,Total :");
}

TEST_F(ReportWindow, NothingOfOneRunStaysForTheNext) {
    chooseMenu("Sales Bill Register");
    retype(Party, sample::kAsha);
    alt('S');
    EXPECT_EQ(report().caption(), "Sales Bill Summary For : ASHA");

    retype(Party, "");
    alt('S');
    EXPECT_EQ(report().caption(), "SALE Bill Register");
    EXPECT_EQ(column(report().grid(), 0), "1,2,3,5,4,Total :");

    // Both the screen and the PDF command report the empty result, hence two messages, and the
    // grid of the run before must be gone.
    retype(Area, "NOWHERE");
    alt('S');
    alt('D');
    EXPECT_THAT(takeMessages(), ElementsAre("No Records", "No Records"));
    EXPECT_FALSE(report().grid().isVisible());
    EXPECT_THAT(takeOpened(), testing::IsEmpty());

    retype(Area, "");
    // Makes the query itself fail. The message must name the trouble, and the wait cursor must not
    // outlive the error.
    books().execute("DROP TABLE SALE");
    alt('S');
    EXPECT_THAT(takeMessages().join(' ').toStdString(), HasSubstr("SALE"));
    EXPECT_FALSE(report().grid().isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // Keys of reports are matched by case: in small letters this one finds no report. The refusal
    // comes before any query, or the dropped table would be reported again.
    app::gPrintKind = "salebillsummary";
    alt('S');
    EXPECT_THAT(takeMessages(), ElementsAre("No Report"));
}

TEST_F(ReportWindow, ThePdfHoldsTheReportOnTheScreen) {
    chooseMenu("Sales Bill Register");
    // No report has been shown yet, so there is nothing to put into a PDF.
    alt('D');
    EXPECT_THAT(takeOpened(), testing::IsEmpty());

    // The first Enter keeps the first date, the typed date ends the period in April, and the
    // party's two invoices of 420.00 make the 840.00 below.
    type(QString("\n30042026\n") + sample::kMehta);
    alt('S');
    alt('D');
    const QStringList opened = takeOpened();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_THAT(opened[0].toStdString(), HasSubstr("/BILLS/RPT"));
    const std::string text = pdfPages(opened[0]).join(' ').toStdString();
    for (const char* expected :
         {"Sales Bill Summary For : MEHTA", "From : 01/04/2026 To : 30/04/2026", "840.00"})
        EXPECT_THAT(text, HasSubstr(expected));
}

TEST_F(ReportWindow, BothGstr1RegistersShowAnInvoiceNumberOfSixteenCharactersWholeInThePdfAndOnPaper) {
    // Eleven characters of prefix and the voucher number padded to five digits make sixteen.
    books().execute("UPDATE SALE SET BILL_NO = 'MT/2026-27/' + FORMAT(VOUCH_NO, '00000')");
    const QString printed = folder() + "/printed.pdf";
    desktop::setDefaultPrinter(desktop::filePrinter(printed));
    // Also runs when the ASSERT below leaves the test early; otherwise later tests would print
    // into this file.
    const auto restore = qScopeGuard([] { desktop::setDefaultPrinter(nullptr); });
    // The blank after each number marks its end, so a number broken off or cut short in its cell
    // does not match.
    for (const auto& [menu, number] : {std::pair("GSTR-1 RD Sales Register", "MT/2026-27/00002 "),
                                       std::pair("GSTR-1 URD Sales Register", "MT/2026-27/00005 ")}) {
        SCOPED_TRACE(menu);
        chooseMenu(menu);
        type("\t\n\n\n");
        alt('D');
        const QStringList opened = takeOpened();
        ASSERT_EQ(opened.size(), 1);
        EXPECT_THAT(pdfPages(opened[0]).join(' ').toStdString(), HasSubstr(number));
        alt('P');
        EXPECT_THAT(pdfPages(printed).join(' ').toStdString(), HasSubstr(number));
        alt('C');
    }
}

TEST_F(ReportWindow, EscAsksBeforeClosingEveryReport) {
    for (const char* menu : {"Closing Balance List", "Challan Register", "Party List Print"}) {
        SCOPED_TRACE(menu);
        chooseMenu(menu);
        // Holds for one question only: the first Esc leaves the form open, while the second, asked
        // from the grid, closes it.
        answer("n");
        type("\x1b");
        EXPECT_TRUE(report().isVisible());
        alt('S');
        ASSERT_TRUE(report().grid().hasFocus());
        type("\x1b");
        EXPECT_THAT(takeMessages(), ElementsAre("Exit", "Exit"));
        EXPECT_EQ(forms::loadedForm<frmreport>(), nullptr);
    }
}

} // namespace
} // namespace reports
