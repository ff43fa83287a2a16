/*
 * Drives the program's windows by key presses while a database file cannot be written, and checks
 * that the operator learns why, that nothing is half saved and that a later try succeeds. An
 * Obstacle hinders the file just while the work handed to it runs; expectComplaint passes it the
 * decisive key press and then compares the messages. The Obstacles tests run with each entry of
 * kObstacles, while those of EntryWindows use the full disk or a second connection that saves
 * first.
 */
#include "../sales/sales_books.h"
#include "app/wiring.h"
#include "company/blank_files.h"
#include "company/company_window.h"
#include "faulty_disk.h"
#include "sales/invoice_store.h"
#include "sales/invoice_window.h"
#include "support/window_test.h"

#include <QDir>
#include <QTest>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

namespace durability {
namespace {

using support::TestBooks;
using testing::ElementsAre;
using testing::IsEmpty;

using Work = std::function<void()>;

/// Something that keeps a database file from being written for as long as `work` runs.
struct Obstacle {
    const char* name;
    /// What the operator must be told.
    const char* complaint;
    // Puts the obstacle up, runs `work` and takes it away again, so that the next try is free of
    // it.
    void (*during)(FaultyDisk& disk, const QString& path, const Work& work);
};

void fullDisk(FaultyDisk& disk, const QString&, const Work& work) {
    // All steps fail from the first on, whichever file they concern, so the path is not needed.
    disk.failFrom(0, SQLITE_FULL);
    work();
    disk.mend();
}

void readOnlyFolder(FaultyDisk&, const QString& path, const Work& work) {
    const QDir folder = QFileInfo(path).dir();
    // The files are made writable for everyone so that only the folder is in the way: SQLite
    // cannot create its journal there.
    for (const QFileInfo& file : folder.entryInfoList(QDir::Files))
        ::chmod(QFile::encodeName(file.filePath()), 0666);
    ::chmod(QFile::encodeName(folder.path()), 0555);
    // Permissions do not bind root, who therefore goes to the files as nobody. Others are left as they are.
    constexpr uid_t kNobody = 65534;
    ::setfsuid(kNobody);
    // Only the id used for file access has changed. It must be put back before the folder's mode
    // is, because nobody does not own the folder.
    work();
    ::setfsuid(::geteuid());
    ::chmod(QFile::encodeName(folder.path()), 0700);
}

void otherCopyWriting(FaultyDisk&, const QString& path, const Work& work) {
    db::Connection other;
    other.open(path, TestBooks::password());
    // Never committed, and alive until the function returns, so it spans the whole of `work`.
    const db::Transaction saving(other);
    work();
}

/// A reader lets a save go all the way to its commit.
void otherCopyReading(FaultyDisk&, const QString& path, const Work& work) {
    db::Connection other;
    other.open(path, TestBooks::password());
    const QString table = path.endsWith("comp.mdb") ? "compny" : "ACCOUNT";
    // The work runs inside the row callback, while the select is still open and holds its read
    // lock. TOP 1 makes it run once; with an empty table it would not run at all, so the table
    // needs a row.
    other.forEachRow("SELECT TOP 1 * FROM " + table, {}, [&](const db::Row&) { work(); });
}

const Obstacle kObstacles[] = {{"FullDisk", "the disk is full", fullDisk},
                               {"ReadOnlyFolder", "its folder is read-only", readOnlyFolder},
                               {"OtherCopyWriting", "locked by another program", otherCopyWriting},
                               {"OtherCopyReading", "locked by another program", otherCopyReading}};

// The printed name becomes the end of the test's name, so it must be unique and hold only letters,
// digits and underscores.
void PrintTo(const Obstacle& obstacle, std::ostream* out) {
    *out << obstacle.name;
}

/// A base of its own, so that the disk is there before the books are opened.
struct OnFaultyDisk {
    FaultyDisk disk;
};

class Obstacles : OnFaultyDisk, public support::WindowTest, public testing::WithParamInterface<Obstacle> {
protected:
    Obstacles() {
        sales::addMasters(books());
        app::gListConn.create(folder() + "/comp.mdb", TestBooks::password());
        company::buildCompanyList(app::gListConn);
        // Besides giving the company window something to open, this is the row that
        // otherCopyReading reads from the list.
        app::gListConn.insert("compny", {{"comp_id", "M001"}, {"fromyr", "2026"}, {"toyr", "2027"}});
        app::gWiring.removeLeftovers = app::gWiring.startSpreadsheetEngine = [] {};
    }
    // Runs before the bases are destroyed, so the global connection is closed while the disk it
    // was opened through still exists.
    ~Obstacles() override { app::gListConn.close(); }

    /// Expects the operator to be told why `work` cannot write to the file, and nothing else.
    void expectComplaint(const QString& file, const Work& work) {
        GetParam().during(disk, folder() + '/' + file, work);
        // A single message has to name both the file and the reason; a second message would fail
        // the match.
        EXPECT_THAT(takeMessages(), ElementsAre(testing::AllOf(Says(file), Says(GetParam().complaint))));
    }
    void showCompanies() {
        books().close();
        app::showWindow<company::FRMCOMP>();
        // A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window<company::FRMCOMP>()));
    }
};

TEST_P(Obstacles, AnInvoiceStaysInItsWindowUntilItCanBeSaved) {
    ctrl('G');
    alt('A');
    type("\nA00001\n\n\n\n\n\nI0000001\n\n\n3\n\n10\n\nI0000002\n\n\n2.5\n\n\n\n");
    expectComplaint("M00126.mdb", [] { alt('S'); });
    // The union covers the sale and its items with one select, so a row left in either table
    // shows.
    EXPECT_THAT(rows("SELECT VOUCH_NO FROM SALE UNION SELECT VOUCH_NO FROM SALEITM"), IsEmpty());
    EXPECT_THAT(sales::balancesOf(books()), IsEmpty());

    answer("\t\n");
    // Nothing is typed into the invoice again, so the balances below also prove that the window
    // had kept it.
    alt('S');
    EXPECT_THAT(takeMessages(), ElementsAre(Says("Sale Entry Saved")));
    // The posting must balance: 1002.49 + 0.39 + 83.56 + 83.56 = 1170, the amount on the party's
    // account.
    const QStringList balances{"A00001|1170", "X90002|-1002.49", "X90015|-0.39", "X90061|-83.56",
                               "X90062|-83.56"};
    EXPECT_EQ(sales::balancesOf(books()), balances);
}

TEST_P(Obstacles, ACompanyIsCreatedWholeOrNotAtAll) {
    QFile::copy(folder() + "/M00126.mdb", folder() + "/SMPL.MDB");
    showCompanies();
    const auto newFiles = [this] { return QDir(folder()).entryList({"M002*"}); };
    alt('N');
    // The last Enter is held back so that it falls within the obstacle.
    type("bina\n2025");
    expectComplaint("comp.mdb", [] { type("\n"); });
    // The complaint is about the company list, yet no file for the new company's books may be left
    // behind either.
    EXPECT_THAT(newFiles(), IsEmpty());

    type("\n");
    EXPECT_THAT(
        support::rowsOf(app::gListConn, "SELECT comp_id, comp_name FROM compny WHERE fromyr = '2025'"),
        ElementsAre("M002|BINA"));
    // M002 follows the M001 already in the list, and 25 stands for 2025, just as M00126 belongs to
    // M001 and 2026.
    EXPECT_THAT(newFiles(), ElementsAre("M00225.mdb"));
}

TEST_P(Obstacles, AYearOpensOnceItCanBeWritten) {
    bool opened = false;
    // Takes the place of the main window: the test only needs to know that the opening got that
    // far.
    app::gWiring.windows[app::WindowId::Main] = [&] { opened = true; };
    app::gNoLockFile = true;
    // A voucher window left open by a run that was cut short: the opening must write to clear its flag.
    books().execute("UPDATE SPSFILE SET VOUCH_FLAG = 1 WHERE VOUCH_NO = 221");
    showCompanies();
    expectComplaint("M00126.mdb", [] { type("\n"); });
    type("\n");
    // Waits up to 30 seconds instead of the five that qWaitFor allows by default.
    EXPECT_TRUE(QTest::qWaitFor([&] { return opened; }, 30'000));
}

// Without the sales account, say, the invoices that follow would be posted to nothing.
TEST_P(Obstacles, DefaultRowsThatCannotBeWrittenAreNotPassedOver) {
    books().execute("DELETE FROM ACCOUNT WHERE ACC_CD = 'X90002'");
    bool opened = false;
    app::gWiring.windows[app::WindowId::Main] = [&] { opened = true; };
    showCompanies();
    expectComplaint("M00126.mdb", [] { type("\n"); });
    // The complaint alone is not enough: the year must stay closed until the missing row has been
    // written.
    EXPECT_FALSE(opened);
    type("\n");
    EXPECT_TRUE(QTest::qWaitFor([&] { return opened; }, 30'000));
    EXPECT_THAT(rows("SELECT ACC_NAME FROM ACCOUNT WHERE ACC_CD = 'X90002'"), ElementsAre("SALES A/C"));
}

// Four tests with four obstacles make sixteen runs, with names such as
// With/Obstacles.AYearOpensOnceItCanBeWritten/FullDisk.
INSTANTIATE_TEST_SUITE_P(With, Obstacles, testing::ValuesIn(kObstacles), testing::PrintToStringParamName());

class EntryWindows : protected OnFaultyDisk, public support::WindowTest {};

TEST_F(EntryWindows, KeepWhatWasTypedWhenTheSaveFails) {
    sales::addMasters(books());
    const struct {
        const char* menu;
        const char* keys;
        const char* sql;
        // What `sql` must give after the second try: one row, its columns joined by bars.
        const char* saved;
    } cases[] = {
        {"Receipts", "\nA00001\n99.5\nby hand", "SELECT AMOUNT, NARRATION FROM RPTPAY", "99.5|BY HAND"},
        {"Quotation", "\nA00001\n\n\n\n\nI0000002\n\n\n2\n\n\n\n", "SELECT QUANTITY, RATE FROM QUOTITM",
         "2|41"},
        {"Delivery Challan", "\nA00001\n\njob\n\nI0000002\n\n\n3\n\n\n", "SELECT QUANTITY, RATE FROM CHLNITM",
         "3|41"},
        {"&Account Master", "bina\n", "SELECT ACC_NAME FROM ACCOUNT WHERE ACC_CD = 'A00003'", "BINA"}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.menu);
        chooseMenu(entry.menu);
        alt('A');
        type(entry.keys);
        press(Qt::Key_PageDown);
        // Enter goes from box to box until the focus is on something other than a text box. The
        // limit of 20 ends the loop if a box keeps the focus.
        for (int boxes = 0; boxes < 20 && QApplication::focusWidget()->inherits("QLineEdit"); ++boxes)
            type("\n");
        // The path is left empty because fullDisk does not use it.
        fullDisk(disk, {}, [] { type("\n"); });
        EXPECT_THAT(takeMessages(), ElementsAre(Says("the disk is full")));
        EXPECT_THAT(rows(entry.sql), IsEmpty());
        // The same key on the same control must now save, without any of the entries being typed
        // again.
        type("\n");
        EXPECT_THAT(rows(entry.sql), ElementsAre(entry.saved));
        // Drops the messages of the successful save, which would otherwise be counted in the next
        // case.
        takeMessages();
        while (auto* open = forms::loadedForm<app::ChildWindow>())
            open->unload();
    }
}

TEST_F(EntryWindows, NeverOverwriteAnInvoiceThatAnotherCopySavedMeanwhile) {
    using enum sales::GSTSAPU::Box;
    sales::addMasters(books());
    ctrl('G');
    alt('A');
    type("\nA00002\n\n\n\n\n\nI0000002\n\n\n10\n\n\n\n");
    db::Connection other;
    other.open(folder() + "/M00126.mdb", TestBooks::password());
    // Saved after the window has begun its own invoice, and through another connection, so the
    // window still holds numbers that are now taken.
    sales::saveInvoice(other, sales::sampleInvoice(1), TestBooks::period(), TestBooks::stamps());

    // Each refusal leads to the number that is taken.
    for (const int taken : {VoucherNo, BillNo}) {
        alt('S');
        EXPECT_EQ(takeMessages().size(), 1);
        ASSERT_TRUE(window<sales::GSTSAPU>().box(taken).hasFocus());
        type("2");
    }
    answer("\t\n");
    alt('S');
    EXPECT_THAT(takeMessages(), ElementsAre(Says("Sale Entry Saved")));
    // The other copy's invoice must still have its own party and amount, with the new one beside
    // it.
    EXPECT_THAT(rows("SELECT VOUCH_NO, BILL_NO, PARTY_CD, NET_AMT FROM SALE ORDER BY VOUCH_NO"),
                ElementsAre("1|1|A00001|1170", "2|2|A00002|430"));
}

} // namespace
} // namespace durability
