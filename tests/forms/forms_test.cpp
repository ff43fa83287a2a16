/*
 * Types, pastes and presses keys in a small window, then checks what its boxes hold, where the
 * focus went and which messages came up. The fixture opens a new Sample for each test, with the
 * focus in Code; Tab goes from there to Number, the date and the Fail button, and round again. The
 * keys for a dialog are given to answer() or observe() before the typing that raises it, because
 * the dialog comes up in the midst of that typing.
 */
#include "platform/values/error.h"
#include "support/window_test.h"

#include <QClipboard>
#include <QTimer>

using forms::KeyFilter;
using testing::ElementsAre;

namespace {

struct Sample : app::ChildWindow {
    enum Box { Code, Number, Shown };

    Sample() : ChildWindow("Sample", {6000, 3000}, Menus::MastersAndUtilities) {
        addBox({Code, {120, 240, 4575, 375}, KeyFilter::Code, 6});
        addBox({Shown, {120, 720, 1500, 375}, KeyFilter::None, 0, forms::BoxUse::Display});
        addBox({Number, {120, 1200, 1500, 375}, KeyFilter::Number, 4});
        date = &addDateBox({120, 1680, 1500, 375});
        addButton("Fail", {120, 2160, 1500, 375}, [] { throw values::Error("<b>It failed</b>"); });
        // The panel reaches from 1100 to 2100 down the window: over Number and the date, but short
        // of the button at 2160.
        cover = &addPanel({0, 1100, 6000, 1000}, forms::colour::Window);
        cover->hide();
    }

    forms::DateBox* date;
    QWidget* cover;
};

class Forms : public support::WindowTest {
protected:
    Forms() { app::showWindow<Sample>(); }
};

// Typing drops * and ' and raises the letters. Pasting keeps their case, turns the line break into
// a space and stops at the sixth character. In Number the a, the + and the space are dropped, and
// "-1.2" fills its four places, so neither the 5 nor the pasted 9 gets in.
TEST_F(Forms, BoxesFilterAndLimitWhatIsTypedOrPasted) {
    type("a*'#b");
    paste("x\nyz and more");
    EXPECT_EQ(focusedText(), "A#Bx y");
    type("\t-a1+. 25");
    paste("9");
    EXPECT_EQ(focusedText(), "-1.2");
}

// The number's nine characters stay whole in a box of four. The typed 9 is refused, so the
// backspace takes away the 5.
TEST_F(Forms, AComputedTextIsNeverCutButCannotGrow) {
    window<Sample>().box(Sample::Number).setNumber(1234567.5);
    type("\t");
    press(Qt::Key_End);
    type("9\b");
    EXPECT_EQ(focusedText(), "1234567.");
}

TEST_F(Forms, TheDateKeysStepFromAValidDateOnly) {
    type("\t\t3101");
    press(Qt::Key_Up);
    EXPECT_EQ(focusedText(), "31/01/____");
    type("2028");
    // Each key starts from the date that the one before it left: a month on from 31/01/2028 is cut
    // to 29/02/2028, and a day on from there is 01/03/2028.
    const std::pair<Qt::Key, QString> steps[] = {
        {Qt::Key_PageUp, "29/02/2028"}, {Qt::Key_Up, "01/03/2028"}, {Qt::Key_F1, "01/04/2026"},
        {Qt::Key_Down, "31/03/2026"},   {Qt::Key_F3, "31/03/2027"}, {Qt::Key_PageDown, "28/02/2027"},
        {Qt::Key_F2, "14/12/2026"}};
    for (const auto& [key, shown] : steps) {
        press(key);
        EXPECT_EQ(focusedText(), shown);
    }
    type("n");
    EXPECT_EQ(focusedText(), "14/12/2026");
    type("05/06/2026\n");
    EXPECT_EQ(window<Sample>().date->date(), QDate(2026, 6, 5));
    EXPECT_EQ(focusedText(), "Fail");
}

TEST_F(Forms, EnterOnWhatIsNoDateSaysWhyAndStays) {
    const auto whole = [](const char* shown) {
        return QString(shown) +
               " is not a whole date: type two digits for the day, two for the month and four "
               "for the year";
    };
    // 2100 is divisible by 100 but not by 400, so its February has 28 days, while 29/02/2028 is
    // accepted further down.
    const std::pair<const char*, QString> cases[] = {
        {"", "Type a date: two digits for the day, two for the month and four for the year"},
        {"3101", whole("31/01/____")},
        {"310120", whole("31/01/20__")},
        {"31022026", "31/02/2026 is not a date: February 2026 has 28 days"},
        {"29022100", "29/02/2100 is not a date: February 2100 has 28 days"},
        {"31042026", "31/04/2026 is not a date: April 2026 has 30 days"},
        {"00052026", "00/05/2026 is not a date: May 2026 has 31 days"},
        {"15132026", "15/13/2026 is not a date: the months are 01 to 12"},
        {"05060026", "05/06/0026 is not a date: write the year whole, as 2026"},
    };
    forms::DateBox& date = *window<Sample>().date;
    for (const auto& [typed, why] : cases) {
        SCOPED_TRACE(typed);
        date.setFocus();
        // A refusal leaves the whole text selected, so the backspace empties the box for the next
        // case.
        type(QString("\b") + typed + "\n");
        EXPECT_THAT(takeMessages(), ElementsAre(why));
        EXPECT_TRUE(date.hasFocus());
        EXPECT_EQ(date.selectedText(), date.displayText()) << "so that the date is typed afresh";
    }
    type("29022028\n");
    EXPECT_EQ(focusedText(), "Fail");

    // A date that need not be given may be left out, but not given in part.
    date.setOptional(true);
    // The part of a date comes first and is refused; the empty text then passes without a message
    // and lets the focus move on to the button.
    for (const char* typed : {"3101", ""}) {
        date.setFocus();
        type(QString("\b") + typed + "\n");
    }
    EXPECT_THAT(takeMessages(), ElementsAre(whole("31/01/____")));
    EXPECT_EQ(focusedText(), "Fail");
}

TEST_F(Forms, TabStaysInTheWindowAndPassesOverWhatIsCovered) {
    window<Sample>().cover->show();
    type("here\t");
    EXPECT_EQ(focusedText(), "Fail");
    type("\t");
    EXPECT_EQ(focusedText(), "HERE");
}

TEST_F(Forms, AFailingHandlerIsShownAndTheWindowGoesOn) {
    answer("z\n");
    type("\t\t\t\n\tok");
    EXPECT_THAT(takeMessages(), ElementsAre("<b>It failed</b>"));
    EXPECT_EQ(lastTitle(), "Tamrin Message");
    EXPECT_EQ(focusedText(), "OK");
}

TEST_F(Forms, CtrlCCopiesWhatAMessageSays) {
    forms::Dialog::observe([](forms::Dialog& dialog) {
        // The timer puts the keys off until the dialog is handling events, and is dropped if the
        // dialog goes first.
        QTimer::singleShot(0, &dialog, [] {
            ctrl('C');
            type("\n");
        });
    });
    type("\t\t\t\n");
    EXPECT_EQ(QApplication::clipboard()->text(), "<b>It failed</b>");
    EXPECT_EQ(focusedText(), "Fail");
}

TEST_F(Forms, KeysTypedAheadPastADialogArriveInOrder) {
    // The whole burst arrives while the first failure is on the screen; its Enter raises a second one.
    answer("\n\n");
    // The second Enter above presses Fail again. This answer closes that dialog, goes round to
    // Code for "ab" and on to Number for "12", where the 3 of the outer typing must come last.
    answer("\n\tab\t12");
    type("\t\t\t\n3");
    EXPECT_EQ(takeMessages().size(), 2);
    EXPECT_EQ(window<Sample>().box(Sample::Code).text(), "AB");
    EXPECT_EQ(focusedText(), "123");

    forms::Dialog::observe([](forms::Dialog& dialog) {
        QTimer::singleShot(0, &dialog, [] {
            type("\n");
            ctrl('D');
            type("\nwires");
        });
    });
    type("\t\t\n");
    EXPECT_EQ(focusedText(), "WIRES") << "a menu's shortcut in the burst";
}

TEST_F(Forms, PlacesScaleByBothFactorsAndFontsByTheVerticalOne) {
    app::ScaleForm(1.25, 1.5, window<Sample>());
    const forms::TextBox& box = window<Sample>().box(Sample::Code);
    // The left edge is 120 / 15 * 1.25 = 10 and the top 240 / 15 * 1.5 = 24. The width of 381.25
    // is rounded to 381 and the height of 37.5 to 38.
    EXPECT_EQ(box.geometry(), QRect(10, 24, 381, 38));
    EXPECT_DOUBLE_EQ(box.font().pointSizeF(), 14.625);
    // This is the mean of the two factors, (1.25 + 1.5) / 2, unlike the font above, which grows by
    // 1.5 from 9.75 points.
    EXPECT_EQ(app::gFontScale, 1.375);
}

} // namespace
