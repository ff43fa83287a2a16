#include "fake_opener.h"
#include "platform/desktop/shell.h"
#include "support/window_test.h"

#include <QTest>

namespace {

using DesktopWindow = support::WindowTest;

/// Stands for a voucher window.
class Voucher : public app::ChildWindow {
public:
    Voucher() : ChildWindow("Voucher", {3000, 2000}, Menus::MastersAndUtilities) {
        addBox({0, {0, 0, 900, 300}});
        addButton("&Print", {0, 600, 900, 400}, [this] { ++printed; });
    }
    int printed = 0;
};

TEST_F(DesktopWindow, SaysWhenAWebPageFromTheMenusCannotBeShown) {
    desktop::setOpener({});
    const FakeOpener browserless("exit 3");
    chooseMenu("Training Book Pdf");
    QStringList told;
    EXPECT_TRUE(QTest::qWaitFor([&] { return !(told = takeMessages()).isEmpty(); }));
    EXPECT_THAT(told,
                testing::ElementsAre(
                    "https://example.org/catalogue cannot be shown: this computer has no web browser."));
}

// The program that showed the file had the keyboard when it went away, and Qt then knows of no focused
// control; the message must give the keyboard back to the window that had it.
TEST_F(DesktopWindow, TheKeysGoOnWhereTheyWereWhenTheProgramThatShowedAFileFailed) {
    app::showWindow<Voucher>();
    desktop::setOpener({});
    const FakeOpener failing("sleep 0.2; exit 1");
    desktop::openFile(folder() + "/BILLS/report.xls");
    {
        QWidget shower;
        shower.show();
        shower.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&shower));
    }
    ASSERT_EQ(QApplication::focusWidget(), nullptr);
    QStringList told;
    EXPECT_TRUE(QTest::qWaitFor([&] { return !(told = takeMessages()).isEmpty(); }));
    EXPECT_THAT(told, testing::ElementsAre(folder() + "/BILLS/report.xls is saved, but the program that "
                                                      "shows it failed."));
    alt('P');
    EXPECT_EQ(window<Voucher>().printed, 1);
}

} // namespace
