/*
 * Drives the company details window and the company list window with typed keys, then checks the
 * tables behind them, the program's globals and the messages that came up. Both window fixtures
 * rest on one that creates a comp.mdb in the test folder and lists the test year in it. The
 * details tests work on books that are already open, while show() closes them first, so that the
 * list window has to open the year itself. An answer has to be set before the key that raises its
 * question, and takeMessages() hands over what has been shown since it was last asked.
 */
#include "accounts/repost.h"
#include "app/main_window.h"
#include "app/wiring.h"
#include "company/blank_files.h"
#include "company/company_window.h"
#include "company/details_window.h"
#include "company/startup_window.h"
#include "db/damaged_file.h"
#include "support/window_test.h"

#include <QDir>
#include <QTest>

namespace {

using company::FRMCOMP;
using company::stngs;
using support::TestBooks;
using testing::ElementsAre;
using testing::IsEmpty;

// Compared as the one element of the message list, so a test that expects it also proves that no
// second message followed. It is the same text whether the damage is met while the year is opening
// or by the main window afterwards.
constexpr auto kDamaged =
    "M00126.mdb is damaged. Nothing in it was changed, and nothing more will be saved to "
    "it. Leave the program and restore your backup copy of the program's folder.";

/// The test books are the one year on the company list.
class WithCompanyList : public support::WindowTest {
protected:
    // The list is a database of its own, apart from the year's file, on the connection gListConn.
    // A year's file is named by comp_id and the last two digits of fromyr: M001 with 2026 is
    // M00126.mdb, so this row points at the test books.
    WithCompanyList() {
        app::gListConn.create(folder() + "/comp.mdb", TestBooks::password());
        company::buildCompanyList(app::gListConn);
        app::gListConn.execute("INSERT INTO compny (comp_id, comp_name, fromyr, toyr) "
                               "VALUES ('M001', 'TEST TRADERS', '2026', '2027')");
    }
    // The connection is a global and outlives the fixture. Closing it lets the next test create
    // its own comp.mdb on it.
    ~WithCompanyList() override { app::gListConn.close(); }

    // Gives one string for each listed year, with its fields joined by bars, such as "M001|TEST
    // TRADERS|2026". The query sets no order, so expectations follow the order in which the table
    // gives its rows.
    static QStringList listed() {
        return support::rowsOf(app::gListConn, "SELECT comp_id, comp_name, fromyr FROM compny");
    }
};

// The window is opened from the menu as a user would, so each test begins with the stored details
// in the boxes. A test that has saved or left asks loadedForm whether the window is gone.
class DetailsWindow : public WithCompanyList {
protected:
    DetailsWindow() { chooseMenu("Company Details Set"); }
    static QString text(stngs::Box box) { return window<stngs>().box(box).text(); }
};

TEST_F(DetailsWindow, SavesWhatWasTypedAndRefreshesTheCopies) {
    // Keys go to the box that has the focus, and Enter moves on. The name loses its apostrophe and
    // is put in capitals, which is why the list shows ASHAS below. The PAN still holds the old
    // value here, because the GSTIN has been typed but not yet left.
    type("asha's\n\n27pqrst9876k1z2");
    EXPECT_EQ(text(stngs::Pan), "ABCDE1234F");
    // Leaving the GSTIN fills in the PAN from its third to twelfth characters: 27 PQRST9876K 1Z2
    // gives PQRST9876K.
    type("\n");
    EXPECT_EQ(text(stngs::Pan), "PQRST9876K");
    // The x in the phone number is dropped, leaving 9876, while the e-mail keeps its capital. The
    // backspace empties the box after the e-mail, and the bank name is stored as a full stop. The
    // last Enter saves and closes, with no Alt+S needed.
    type("p\n\n27\n98x76\n\n\n\nAsha@example.com\n\b\n\n\n\n\n");

    EXPECT_FALSE(forms::loadedForm<stngs>());
    // COMPNM in the year's own table keeps TEST TRADERS. The new name goes to the company list and
    // to the main window's title.
    EXPECT_THAT(
        rows("SELECT ADDRS, PLA_NO, CITY, STATECD, ph1, ph2, C_EMAIL, C_BANK_NAME, COMPNM FROM COMP_DET"),
        ElementsAre(
            "12 MARKET ROAD|PQRST9876K|Ahmedabad|27|9876|9800000002|Asha@example.com|.|TEST TRADERS"));
    EXPECT_THAT(listed(), ElementsAre("M001|ASHAS|2026"));
    EXPECT_EQ(app::gCompStateCd, "27");
    EXPECT_EQ(app::gCompBankName, ".");
    EXPECT_TRUE(mainWindow().windowTitle().startsWith("ASHAS  :  M - 1.01"));
}

TEST_F(DetailsWindow, AGstinOfAnotherStateIsRefused) {
    window<stngs>().box(stngs::Gstin).setFocus();
    window<stngs>().box(stngs::Gstin).selectAll();
    // The first two characters of a GSTIN are its state. Here they are 27 against a State Code of
    // 24, so the save is refused, the window stays, and the focus returns to the GSTIN for
    // correction.
    type("27AAACM9012L1ZD");
    alt('S');
    EXPECT_THAT(takeMessages(),
                ElementsAre("GSTIN 27AAACM9012L1ZD is of state 27, but the State Code is 24."));
    EXPECT_EQ(focusedText(), "27AAACM9012L1ZD");
    EXPECT_THAT(rows("SELECT GSTINNO, STATECD FROM COMP_DET"), ElementsAre("24ABCDE1234F1Z5|24"));

    // The refused GSTIN is still in its box. Changing the State Code to 27 makes the two agree,
    // and the same save now goes through.
    window<stngs>().box(stngs::StateCode).setFocus();
    window<stngs>().box(stngs::StateCode).selectAll();
    type("27");
    alt('S');
    EXPECT_FALSE(forms::loadedForm<stngs>());
    EXPECT_THAT(rows("SELECT GSTINNO, STATECD FROM COMP_DET"), ElementsAre("27AAACM9012L1ZD|27"));
}

TEST_F(DetailsWindow, NothingChangesUnlessTheWholeSaveSucceeds) {
    // The window opens with the focus on the name and its text selected, so one backspace empties
    // it.
    type("\b");
    alt('S');
    EXPECT_THAT(takeMessages(), ElementsAre("Blank Name Not Allowed For Company"));

    window<stngs>().box(stngs::Name).setFocus();
    type("bina\n");
    // The address box cuts the pasted 300 characters to its limit of 250, so the length is no
    // reason for the save below to fail.
    paste(QString(300, 'A'));
    EXPECT_EQ(text(stngs::Address).size(), 250);
    // The list and the year's details are in two databases. With compny gone the list cannot be
    // written, and the checks at the end show that the details and the globals were then left as
    // they were too.
    app::gListConn.execute("DROP TABLE compny");
    alt('S');
    EXPECT_EQ(takeMessages().size(), 1);

    // An answer serves one question. The first Escape is answered no and the window stays with
    // what was typed; the second takes the default, which leaves the window.
    answer("n");
    type("\x1b");
    EXPECT_EQ(text(stngs::Name), "BINA");
    type("\x1b");
    EXPECT_THAT(takeMessages(), ElementsAre("Do you want to exit", "Do you want to exit"));
    EXPECT_FALSE(forms::loadedForm<stngs>());
    EXPECT_THAT(rows("SELECT ADDRS FROM COMP_DET"), ElementsAre("12 MARKET ROAD"));
    EXPECT_EQ(app::gCompAddress, "12 MARKET ROAD");
    EXPECT_EQ(app::gCompName, "TEST TRADERS");
}

// The main window and the last steps of an opening are replaced by lambdas that only record that
// they were reached. A test can so tell how far an opening went without starting the rest of the
// program.
class CompanyWindow : public WithCompanyList {
protected:
    CompanyWindow() {
        app::gWiring.windows[app::WindowId::Main] = [this] { m_mainOpened = true; };
        app::gWiring.removeLeftovers = [this] { m_started << "leftovers"; };
        app::gWiring.startSpreadsheetEngine = [this] { m_started << "spreadsheet engine"; };
        QFile::copy(folder() + "/M00126.mdb", folder() + "/SMPL.MDB");
    }

    // The books are closed first because opening a year is what these tests examine. A failed
    // ASSERT returns from this function alone, so the test that called it goes on.
    void show() {
        books().close();
        app::showWindow<FRMCOMP>();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window<FRMCOMP>()));
    }
    // An opening runs on after the key that starts it, so the flag has to be waited for while
    // events are handled. The result is false if 30 seconds pass without it.
    bool mainWindowOpens() {
        return QTest::qWaitFor([this] { return m_mainOpened; }, 30'000);
    }

    bool m_mainOpened = false;
    /// The last steps of an opening that have run.
    QStringList m_started;
};

TEST_F(CompanyWindow, CreatesRenamesAndDeletes) {
    show();
    // A blank name is refused and the entry stays open, so the next keys fill it in and create
    // M002 for 2026. Alt+Y then adds the year 2027. The first renaming is given up with Escape,
    // and the second changes the name on both years of M002.
    alt('N');
    type("\n");
    EXPECT_THAT(takeMessages(), ElementsAre("Blank Name Not Allowed For Company"));
    type("bina\n\n");
    alt('Y');
    type("\n");
    alt('R');
    type("never\x1b");
    alt('R');
    type("bina & co\n");
    EXPECT_THAT(listed(),
                ElementsAre("M001|TEST TRADERS|2026", "M002|BINA & CO|2026", "M002|BINA & CO|2027"));

    // Enter keeps the year: a slip of it loses nothing.
    alt('D');
    EXPECT_THAT(takeMessages(), ElementsAre("Delete the year 2027-2028 of BINA & CO?"));
    EXPECT_EQ(listed().size(), 3);
    answer("n");
    // Three ways of answering: the default and n each leave all three rows, and just y deletes.
    alt('D');
    EXPECT_EQ(listed().size(), 3);
    answer("y");
    alt('D');
    EXPECT_EQ(takeMessages().first(), "Delete the year 2027-2028 of BINA & CO?");
    EXPECT_THAT(listed(), ElementsAre("M001|TEST TRADERS|2026", "M002|BINA & CO|2026"));
    // The deleted year's file is kept in DELETED under its own name, M002 and 27, followed by a
    // date.
    EXPECT_THAT(QDir(folder() + "/DELETED").entryList(QDir::Files), ElementsAre("M00227 2026-12-14.mdb"));
}

TEST_F(CompanyWindow, AFileThatDoesNotOpenLeavesTheListUsable) {
    // This receipt is not posted here. The balance of 500 on X90005 checked at the end therefore
    // shows that opening the year posts the ledger.
    books().insert("RPTPAY", {{"VOUCH_NO", 1},
                              {"VOUCH_DT", QDate(2026, 5, 1)},
                              {"BOOK_CD", "RC"},
                              {"CSHBNK_CD", "X90005"},
                              {"PARTY_CD", "X90002"},
                              {"AMOUNT", 500}});
    app::gListConn.execute(
        "INSERT INTO compny (comp_id, comp_name, fromyr, toyr) VALUES ('M001', 'X', '2027', '2028')");
    // The year 2027 is selected first. Its file does not exist at the first Enter, and at the
    // second it exists under another password, so each try has to give a message that names
    // M00127.mdb.
    show();
    type("\n");
    db::Connection().create(folder() + "/M00127.mdb", "another password");
    type("\n");
    const QStringList messages = takeMessages();
    EXPECT_EQ(messages.filter("M00127.mdb").size(), 2) << messages.join('\n').toStdString();
    EXPECT_FALSE(books().isOpen());

    // Cleared so that the values read below can only come from this opening and not from the
    // failed ones.
    app::gDataNm = app::gToYearText = {};
    press(Qt::Key_Down);
    type("\n");
    ASSERT_TRUE(mainWindowOpens());
    EXPECT_EQ(app::gDataNm + ' ' + app::gToYearText, "M00126 2027");
    EXPECT_THAT(rows("SELECT CL_BAL FROM ACCOUNT WHERE ACC_CD = 'X90005'"), ElementsAre("500"));
    EXPECT_THAT(forms::Form::loadedForms(), IsEmpty());
}

// Wherever opening meets the damage, the file is left as it was, nothing after the opening is started, and
// the company window is there for another.
TEST_F(CompanyWindow, ADamagedFileIsLeftAsItWasAndTheListStaysOpen) {
    support::addParty(books(), {.code = "A00001", .name = "SHAH STORES"});
    books().insert("SALE", {{"VOUCH_NO", 1},
                            {"BOOK_CD", "SA"},
                            {"VOUCH_DT", QDate(2026, 5, 1)},
                            {"PARTY_CD", "A00001"},
                            {"SALE_CD", "X90002"},
                            {"GSTPOST", 1},
                            {"ITEM_AMT", 100},
                            {"NET_AMT", 100}});
    // Posted beforehand, so that opening the year finds this sale in the ledger already and has
    // nothing to write for it.
    accounts::repost(books(), accounts::ZeroRows::Keep);
    const QString path = folder() + "/M00126.mdb";
    // The in-use flags are clear already, and every default row is there: a sound year would open without a
    // write. The main window itself reads the company's details and parameters.
    const char* const damagedPages[] = {"SPSFILE",
                                        "GRP",
                                        "GRP.PrimaryKey",
                                        "ACCOUNT",
                                        "ACCOUNT.PrimaryKey",
                                        "DISCHTAX",
                                        "COMP_DET",
                                        "SALE",
                                        "RPTPAY",
                                        "ALEDGER",
                                        "MSysSpeed.ALEDGER.VOUCH_NO.BOOK_CD",
                                        "MSysSpeed.ALEDGER.PARTY_CD.VOUCH_DT.VOUCH_TYPE.VOUCH_AMT"};
    for (const char* damaged : damagedPages) {
        SCOPED_TRACE(damaged);
        show();
        app::gNoLockFile = true;
        // Read after show(), which has closed the books, so that these are the bytes of a file at
        // rest.
        const QByteArray sound = support::bytesOf(path);
        support::damageTable(path, TestBooks::password(), damaged);
        const QByteArray damagedBytes = support::bytesOf(path);
        // The real main window is used here, because some of the damage may be met only when it
        // reads its own tables.
        app::gWiring.windows[app::WindowId::Main] = app::frmmain::open;
        type("\n");
        QStringList messages;
        // takeMessages() empties the list each time, so what it gives is gathered until something
        // has come. The opening ends some time after the key.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !(messages += takeMessages()).isEmpty(); }, 30'000));

        EXPECT_THAT(messages, ElementsAre(kDamaged));
        EXPECT_FALSE(app::gConn.isOpen());
        EXPECT_EQ(support::bytesOf(path), damagedBytes);
        EXPECT_THAT(m_started, IsEmpty());
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window<FRMCOMP>()));
        EXPECT_EQ(forms::Form::loadedForms().size(), 1);
        // Shows that the company window still answers: it asks its question, is told no, and
        // stays.
        answer("n");
        type("\x1b");
        EXPECT_THAT(takeMessages(), ElementsAre("Do you want to exit"));
        // Puts the sound file back, so that the next round has one spoilt page and not two.
        support::writeBytes(path, sound);
    }

    // The same year, sound, opens to its end.
    show();
    // The rounds above installed the real main window. Without the recording one again,
    // mainWindowOpens() would wait in vain.
    app::gWiring.windows[app::WindowId::Main] = [this] { m_mainOpened = true; };
    type("\n");
    ASSERT_TRUE(mainWindowOpens());
    EXPECT_THAT(m_started, ElementsAre("leftovers", "spreadsheet engine"));
}

// Books that the reading at opening found sound, but the main window does not.
TEST_F(CompanyWindow, TheMainWindowDoesNotOpenOnBooksThatItFindsDamaged) {
    const QString path = folder() + "/M00126.mdb";
    books().close();
    support::damageTable(path, TestBooks::password(), "COMP_DET");
    const QByteArray damaged = support::bytesOf(path);
    // Opened directly, without the company window's own reading of the file. This works because a
    // spoilt page is noticed only when it is read, and COMP_DET is first needed by the main
    // window.
    books().open(path, TestBooks::password());
    app::frmmain::open();
    QStringList messages;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !(messages += takeMessages()).isEmpty(); }, 30'000));

    EXPECT_THAT(messages, ElementsAre(kDamaged));
    EXPECT_FALSE(app::frmmain::instance());
    EXPECT_FALSE(books().isOpen());
    EXPECT_EQ(support::bytesOf(path), damaged);
    // This test never calls show(), so the company window has been brought up by the program after
    // the main window gave up.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window<FRMCOMP>()));
}

// As a second copy of the program finds the year that the first has open.
TEST_F(CompanyWindow, AYearOpenInAnotherCopyIsNotOpenedAndTheListStaysForTheOthers) {
    db::Connection otherCopy;
    // A second connection in this process stands for the other copy. It takes the file for itself
    // alone, and the window's own opening is then turned away.
    otherCopy.open(folder() + "/M00126.mdb", TestBooks::password(), db::Connection::Use::Sole);
    show();
    type("\n");
    EXPECT_THAT(takeMessages(),
                ElementsAre("The year 2026-2027 of TEST TRADERS is open in another copy of the "
                            "program on this computer. Work in it there, or open another year "
                            "here."));
    EXPECT_FALSE(app::gConn.isOpen());
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window<FRMCOMP>()));
    EXPECT_EQ(forms::Form::loadedForms().size(), 1);

    otherCopy.close();
    // Nothing but the other connection has changed, so the same Enter now opens the same year.
    type("\n");
    ASSERT_TRUE(mainWindowOpens());
}

TEST_F(CompanyWindow, BooksThatCannotBePostedStillOpen) {
    // Posting needs RPTPAY and fails without it. The failure is reported once and the main window
    // opens all the same, unlike damage, which stops the opening.
    books().execute("DROP TABLE RPTPAY");
    show();
    type("\n");
    ASSERT_TRUE(mainWindowOpens());
    EXPECT_EQ(takeMessages().filter("The ledger could not be posted").size(), 1);
}

} // namespace
