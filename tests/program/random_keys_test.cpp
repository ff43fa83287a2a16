/*
 * Drives the main window with random keys, clicks, pastes and menu choices, and checks after each
 * step that the operator can go on, and every few hundred keys that the books balance. One seeded
 * generator makes all the choices, so an added or removed draw changes those that follow. Dialogs
 * are answered by an observer that the fixture sets up, which also gathers their messages. At the
 * end the test searches these for words that an operator should not see.
 */
#include "accounts/repost.h"
#include "company/blank_files.h"
#include "support/templates.h"
#include "support/window_test.h"

#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include <iostream>
#include <random>
#include <set>

using testing::IsEmpty;

namespace {

// The codes are in lower case, though the masters are saved in upper case. x90005 is none of the
// masters that the constructor adds.
const QStringList kPlausible{"1",   "2",    "3",      "10",     "2.5",      "99.99",    "18",
                             "-1",  "0",    "a00001", "a00002", "i0000001", "i0000002", "misc",
                             "nos", "e001", "tax",    "85",     "x90005",   "14122026", "ram"};
// Typed, these are cut to 30 characters and get no Enter; pasted, they go in whole.
const QStringList kAwkward{"'",
                           "\"; DROP TABLE SALE; --",
                           "%",
                           "_",
                           "=1+1",
                           "[*]#?",
                           "../../x",
                           "श्री गणेश ट्रेडर्स",
                           "999999999999999",
                           "-99999999999.999",
                           "1E308",
                           "0.0000001",
                           "line\nbreak\ttab",
                           QString(400, 'W')};
/// Chance alone seldom gets as far as a voucher's first line. By a word of its caption, a window's way there.
const std::pair<QString, QString> kOpenings[] = {
    {"GST Sales", "\na00002\n\n\n\n\n\ni0000001\n\n\n3\n\n\n\n"},
    {"Quotation", "\na00001\n\n\n\n\ni0000002\n\n\n2\n\n\n\n"},
    {"Challan Entry", "\na00001\n\nsale\n\ni0000001\n\n\n2\n\n\n"}};
// PageDown stands twice, so it comes up 2 times in 19 and the others once.
constexpr Qt::Key kKeys[] = {Qt::Key_Tab,    Qt::Key_Backtab,   Qt::Key_Up,       Qt::Key_Down,
                             Qt::Key_PageUp, Qt::Key_PageDown,  Qt::Key_PageDown, Qt::Key_F1,
                             Qt::Key_F2,     Qt::Key_F3,        Qt::Key_F4,       Qt::Key_F5,
                             Qt::Key_F10,    Qt::Key_Insert,    Qt::Key_Delete,   Qt::Key_Home,
                             Qt::Key_End,    Qt::Key_Backspace, Qt::Key_Left};

/// Types and clicks all over the program. TOLVANE_RANDOM_KEYS and TOLVANE_RANDOM_SEED ask for another run.
class RandomKeys : public support::WindowTest {
protected:
    // An unset variable reads as 0, so runs that ask for no seed all start from the same one.
    RandomKeys() : m_random(qEnvironmentVariableIntValue("TOLVANE_RANDOM_SEED")) {
        qputenv("CUPS_SERVER", "/nonexistent"); // nothing must reach a real printer
        support::installTemplates(folder());
        support::addCategory(books());
        support::addParty(books(), {"A00001", "RAM STORES"});
        support::addParty(books(), {"A00002", "D'SOUZA", 30, "30AAAPD1234C1Z9"});
        support::addItem(books(), {"I0000001", "VALVE"});
        support::addItem(books(), {"I0000002", "RICE", 5, 42.5});
        support::addItem(books(), {"MISC", "SUNDRIES", 0, 0});
        // The company details write into the company list too.
        app::gListConn.create(folder() + "/comp.mdb", support::TestBooks::password());
        company::buildCompanyList(app::gListConn);
        app::gListConn.insert("compny", {{"comp_id", app::gCompId}, {"fromyr", "2026"}, {"toyr", "2027"}});

        forms::Dialog::observe([this](forms::Dialog& dialog) {
            m_said.insert(dialog.message());
            // The question about leaving gets "n", so that the run goes on.
            const bool staying = dialog.message().contains("Want To Exit");
            // The keys wait for the event loop, and are dropped if the dialog is gone by then.
            // Enter takes the button that has the focus; one time in three a Tab moves on from it
            // first.
            QTimer::singleShot(0, &dialog, [keys = staying ? "n" : oneIn(3) ? "\t\n" : "\n"] { type(keys); });
        });
    }

    // The connection is global and outlives the fixture, so it is closed here.
    ~RandomKeys() override { app::gListConn.close(); }

    /// Returns how many keys or clicks it took.
    int act() {
        // An open menu would swallow the keys meant for a window, so it is left first.
        if (QApplication::activePopupWidget() || mainWindow().menuBar()->hasFocus()) {
            press(Qt::Key_Escape);
        } else if (!forms::Form::active() || oneIn(300)) {
            // Without an active window only the menus are of use. The branches below rely on this
            // test, as some of them use the active window unchecked.
            chooseAnyMenuItem();
        } else if (const int roll = pick(100); roll < 2) {
            return beginVoucher();
        } else if (roll < 58) {
            // One roll from 0 to 99 serves the whole chain, each limit starting where the last
            // ended. Enter alone gets 2 to 57, so 56 in 100.
            type("\n");
        } else if (roll < 78) {
            return typeSome(kPlausible[pick(kPlausible.size())] + '\n');
        } else if (roll < 80) {
            return typeSome(kAwkward[pick(kAwkward.size())].left(30));
        } else if (roll < 82) {
            paste(kAwkward[pick(kAwkward.size())]);
        } else if (roll < 93) {
            press(kKeys[pick(std::size(kKeys))]);
        } else if (roll < 95) {
            // S stands four times among the nine letters, so it gets 4 draws in 9.
            alt("ASSSSUMDP"[pick(9)]);
        } else if (roll < 96) {
            press(Qt::Key_Escape);
        } else if (roll < 99) {
            clickAnyControl();
        } else {
            clickAnywhere();
        }
        return 1;
    }

    /// The operator can always go on: in a window that has the keyboard, or from the menus.
    bool isStuck() {
        const forms::Form* active = forms::Form::active();
        const QList<QAction*> menus = mainWindow().menuBar()->actions();
        // With no active window, none may be left loaded, and every menu must be enabled.
        if (!active)
            return !forms::Form::loadedForms().empty() || !std::ranges::all_of(menus, &QAction::isEnabled);
        const bool inMenus = QApplication::activePopupWidget() || mainWindow().menuBar()->hasFocus();
        // A form is not its own ancestor, so the focus must be on a control within it, or else in
        // the menus.
        return !active->isVisible() || !(inMenus || active->isAncestorOf(QApplication::focusWidget()));
    }

    void expectSoundBooks() {
        // Debits count as plus and the rest as minus, so a voucher of 118 against 100 and 18 sums
        // to 0. The margin of 0.005 lets rounding in the sums pass.
        EXPECT_THAT(rows("SELECT BOOK_CD, VOUCH_NO FROM ALEDGER GROUP BY BOOK_CD, VOUCH_NO"
                         " HAVING Abs(Sum(IIf(VOUCH_TYPE = 'D', VOUCH_AMT, -VOUCH_AMT))) > 0.005"),
                    IsEmpty());
        const QString balances = "SELECT ACC_CD, FORMAT(CL_BAL, '0.00') FROM ACCOUNT ORDER BY ACC_CD";
        const QStringList kept = rows(balances);
        const db::Transaction trial(books());
        // The balances as kept must match those after a repost. It runs in a transaction that is
        // not committed here, and they are read again before that ends.
        accounts::repost(books(), accounts::ZeroRows::Remove);
        EXPECT_EQ(kept, rows(balances));
    }

    /// Every message that was shown, once.
    std::set<QString> m_said;

private:
    // Gives 0 to count - 1; count must be above 0, as it divides.
    int pick(qsizetype count) { return static_cast<int>(m_random() % count); }
    bool oneIn(int count) { return pick(count) == 0; }

    // The Enters count too: "nos" and its newline make 4.
    static int typeSome(const QString& text) {
        type(text);
        return static_cast<int>(text.size());
    }

    static int beginVoucher() {
        for (const auto& [word, keys] : kOpenings) {
            if (forms::Form::active()->caption().contains(word, Qt::CaseInsensitive)) {
                alt('A');
                return typeSome(keys);
            }
        }
        // No key was sent, so the count stands still and the loop draws again.
        return 0;
    }

    void chooseAnyMenuItem() {
        // Items are listed once per visit their menu is due, so one even draw favours the menu
        // that is listed five times. Disabled menus add nothing.
        QStringList captions;
        for (const QAction* menu : mainWindow().menuBar()->actions()) {
            // The vouchers, which can do the most harm, get the most visits.
            for (int n = menu->text() == "E&NTRY" ? 5 : 1; n > 0 && menu->menu() && menu->isEnabled(); --n) {
                for (const QAction* item : menu->menu()->actions())
                    captions << item->text();
            }
        }
        if (!captions.isEmpty())
            chooseMenu(captions[pick(captions.size())]);
    }

    void clickAnyControl() {
        const auto controls = forms::Form::active()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        click(*controls[pick(controls.size())]);
    }

    void clickAnywhere() {
        const QPoint place(pick(mainWindow().width()), pick(mainWindow().height()));
        // The click goes to the window and not to a chosen widget, so it lands on whatever lies at
        // that point.
        if (oneIn(2))
            QTest::mouseClick(mainWindow().windowHandle(), Qt::LeftButton, {}, place);
        else
            QTest::mouseDClick(mainWindow().windowHandle(), Qt::LeftButton, {}, place);
    }

    std::mt19937 m_random;
};

TEST_F(RandomKeys, NeitherCrashNorStrandTheOperatorNorUnbalanceTheBooks) {
    const int asked = qEnvironmentVariableIntValue("TOLVANE_RANDOM_KEYS");
    // A typed text counts all its keys at once, so the run may end a little past the number asked
    // for. It stops at the first failure.
    for (int done = 0, checked = 0; done < (asked > 0 ? asked : 4000) && !HasFailure();) {
        done += act();
        // Asked for again after each step, since act may have closed or changed the window.
        const forms::Form* active = forms::Form::active();
        ASSERT_FALSE(isStuck()) << "after " << done << " keys, in "
                                << (active ? qPrintable(active->caption()) : "") << ", with the focus on "
                                << qPrintable(QDebug::toString(QApplication::focusWidget()));
        if (done - checked > 500) {
            expectSoundBooks();
            checked = done;
        }
    }
    // Covers the keys since the last check in the loop.
    expectSoundBooks();

    // Words that only a slip of the program's own would bring to the screen.
    const QRegularExpression slip("cannot be empty|::at|bad_|std::|SQL|syntax|no such|constraint",
                                  QRegularExpression::CaseInsensitiveOption);
    for (const QString& message : m_said) {
        EXPECT_FALSE(message.contains(slip)) << qPrintable(message);
        if (asked > 0)
            std::cout << qPrintable(message.simplified().left(110)) << '\n';
    }
}

} // namespace
