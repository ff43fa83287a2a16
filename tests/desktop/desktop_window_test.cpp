#include "fake_opener.h"
#include "platform/desktop/shell.h"
#include "support/window_test.h"

#include <QTest>

namespace {

using DesktopWindow = support::WindowTest;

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

} // namespace
