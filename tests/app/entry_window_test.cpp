#include "support/window_test.h"

namespace {

class EntryWindows : public support::WindowTest {};

// Every window with browse and edit buttons is browsing again once an entry has been cancelled: Esc then does
// what it does in the window just opened, and closes it.
TEST_F(EntryWindows, EscAfterACancelDoesWhatItDoesInTheWindowJustOpened) {
    const struct {
        const char* window;
        std::function<void()> open;
    } windows[] = {
        {"Account Master", [] { ctrl('M'); }},
        {"Category Master", [] { ctrl('D'); }},
        {"Item Master", [] { ctrl('I'); }},
        {"GST Sales Entry", [] { ctrl('G'); }},
        {"Quotation", [] { ctrl('Q'); }},
        {"Delivery Challan", [] { ctrl('J'); }},
        {"Receipts", [] { chooseMenu("Receipts"); }},
    };
    for (const auto& [window, open] : windows) {
        open();
        ASSERT_EQ(app::gOpenForms, 1) << window;
        type("\x1b");
        const QStringList justOpened = takeMessages();
        EXPECT_EQ(app::gOpenForms, 0) << window;

        for (const char button : {'A', 'M'}) {
            open();
            alt(button);
            alt('C');
            ASSERT_EQ(focusedText(), "&Add") << window << ' ' << button;
            type("\x1b");
            EXPECT_EQ(takeMessages(), justOpened) << window << ' ' << button;
            EXPECT_EQ(app::gOpenForms, 0) << window << ' ' << button;
        }
    }
}

} // namespace
