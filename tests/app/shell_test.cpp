/*
 * Checks the main window around the entry windows: its title and menus, activation, closing, the
 * toolbar, the tips and the saved dialog. Two probe windows stand in for real ones and count their
 * activations and button clicks. The menus that can be used depend on which windows are open, so
 * the tests open and unload probes and read the menu bar after each step.
 */
#include "app/saved_dialog.h"
#include "support/window_test.h"

#include <QMenuBar>
#include <QTest>
#include <QToolBar>

using app::ChildWindow;
using testing::ElementsAre;

namespace {

// The parameter is the set of menus left usable while the window is open. Each value makes a type
// of its own, so an Entry and a Utility can be open together.
template <ChildWindow::Menus kMenus>
struct Probe : ChildWindow {
    Probe() : ChildWindow("Probe", {4000, 2000}, kMenus) {
        addBox({0, {120, 120, 1500, 375}});
        addButton("&Mine", {120, 600, 1500, 375}, [this] { ++clicks; });
    }
    void Form_Activate() override { ++activations; }

    int clicks = 0;
    int activations = 0;
};
using Entry = Probe<ChildWindow::Menus::MastersAndUtilities>;
using Utility = Probe<ChildWindow::Menus::None>;

class Shell : public support::WindowTest {
protected:
    // Joins the access letters of the enabled menus, the letter after "&" in each text. An enabled
    // menu without such a letter would break front().
    QString usableMenus() {
        QString initials;
        for (const QAction* menu : mainWindow().menuBar()->actions()) {
            if (menu->isEnabled())
                initials += menu->text().section('&', 1).front();
        }
        return initials;
    }
};

TEST_F(Shell, LoadsTheCompanyAndItsPeriod) {
    EXPECT_EQ(mainWindow().windowTitle(),
              "TEST TRADERS  :  M - 1.01 :  Accounting Period : 01/Apr/2026 TO 31/Mar/2027");
    EXPECT_EQ(app::gCompGstin, "24ABCDE1234F1Z5");
    EXPECT_EQ(app::gCompTinNo, "");
    // The example is the day one month before the tests' own date, 14/12/2026.
    EXPECT_TRUE(app::gDateKeyHelp.endsWith(
        "\r\n\r\n'14/Nov/2026' : Press ::  Page Down ::  Button Get Previous Month Date"));
}

TEST_F(Shell, TheMenusFollowTheOpenWindows) {
    app::showWindow<Entry>();
    // Showing a window that is already open does not open a second one, so the count stays at 1.
    app::showWindow<Entry>();
    EXPECT_EQ(app::gOpenForms, 1);
    EXPECT_EQ(usableMenus(), "MU");
    ctrl('G');
    EXPECT_EQ(app::gOpenForms, 1) << "the shortcut of a disabled menu";

    app::showWindow<Utility>();
    EXPECT_EQ(usableMenus(), "");
    // What Utility took away comes back only as far as Entry, still open, allows.
    window<Utility>().unload();
    EXPECT_EQ(usableMenus(), "MU");
    window<Entry>().unload();
    EXPECT_EQ(usableMenus(), "MNLRUE");
    EXPECT_EQ(app::gOpenForms, 0);
}

TEST_F(Shell, ActivationFollowsTheOperatorAndNotTheMessages) {
    app::showWindow<Entry>();
    type("ab");
    // A message box between two keys neither counts as an activation nor disturbs the typing, so
    // "c" lands behind "ab".
    forms::showMessage("Interruption");
    type("c");
    EXPECT_EQ(focusedText(), "abc");
    EXPECT_EQ(window<Entry>().activations, 1);

    // Ctrl+D opens a master window, which Entry's menus still allow. Coming back from it is a real
    // return to Entry and counts as the second activation.
    ctrl('D');
    type("\x1b");
    EXPECT_EQ(window<Entry>().activations, 2);
    EXPECT_EQ(focusedText(), "abc");
    alt('M');
    EXPECT_EQ(window<Entry>().clicks, 1) << "the window's access key comes before the menu's";
    takeMessages();

    // Another window of the desktop comes to the front, and then the program again.
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    // Returning from another program's window is no activation, and the focus is still on the
    // button that Alt+M pressed.
    mainWindow().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&mainWindow()));
    EXPECT_EQ(window<Entry>().activations, 2);
    EXPECT_EQ(focusedText(), "&Mine");
}

TEST_F(Shell, ExitClosesTheWindowsFirstAndThenAsks) {
    app::showWindow<Entry>();
    answer("n");
    mainWindow().close();
    EXPECT_TRUE(mainWindow().isVisible());
    // The open window is gone even though the answer kept the program running.
    EXPECT_EQ(app::gOpenForms, 0);
    // Left unanswered, the question takes its default, which is to exit.
    alt('E');
    EXPECT_FALSE(mainWindow().isVisible());
    EXPECT_THAT(takeMessages(),
                ElementsAre("Are You Sure You Want To Exit", "Are You Sure You Want To Exit"));
}

TEST_F(Shell, OnlyNoOpensTheCatalogue) {
    for (const char* keys : {"y", "\x1b", "n"}) {
        answer(keys);
        chooseMenu("Purchase");
    }
    chooseMenu("Video Training");
    EXPECT_THAT(takeOpened(), ElementsAre("https://example.org/catalogue"));
    EXPECT_EQ(takeMessages().size(), 3);
}

TEST_F(Shell, TheAddressCardButtonDoesWhatItsMenuItemDoes) {
    for (QAction* button : mainWindow().findChild<QToolBar*>()->actions()) {
        // If no button had this text nothing would be triggered, and the assertion below would
        // stop the test before the null form is used.
        if (button->text() == "Adrs Card")
            button->trigger();
    }
    ASSERT_TRUE(forms::Form::active());
    EXPECT_EQ(forms::Form::active()->caption(), "ADDRESS CARD PRINT");
    EXPECT_EQ(app::gPrintKind, "adcard");
}

TEST_F(Shell, TheTipsComeRoundAfterTwentyOne) {
    QStringList tips;
    for (int i = 0; i < 22; ++i) {
        // A prompt with text does not move the tips on; the empty one that follows shows the next
        // tip.
        app::ShowStatus("A prompt leaves the count alone");
        app::ShowStatus("");
        tips << mainWindow().prompt();
    }
    EXPECT_EQ(tips[12], "FOR SET A/C PERIOD CTRL+F2");
    EXPECT_EQ(tips.count("STAY CONNECTED STAY UPDATED"), 8);
    // Indexes 0 to 20 are the twenty-one tips, so index 21 is the first one again.
    EXPECT_EQ(tips[21], "Press Alt Button To Activate Menu");
}

TEST_F(Shell, TheSavedDialogAnswersAfreshEachTime) {
    EXPECT_TRUE(app::offerToPrint("Saved"));
    // Tab moves from the default print button to the second one, and Enter presses it.
    answer("\t\n");
    EXPECT_FALSE(app::offerToPrint("Saved"));
    // Esc does what the last button does: "New Entry", or the receipt's OK, which stands alone.
    answer("\x1b");
    EXPECT_FALSE(app::offerToPrint("Saved"));
    answer("\x1b");
    app::announceSaved("Saved");
    // The results before this were false, so true shows that the flag is set anew by each dialog.
    EXPECT_TRUE(app::gMsgResult);
    EXPECT_THAT(takeMessages(), ElementsAre("Saved", "Saved", "Saved", "Saved"));
}

} // namespace
