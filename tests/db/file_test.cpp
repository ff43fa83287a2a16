/*
 * Runs connections against real files on disk: opening wrong or damaged ones, sharing lock files
 * with other copies and programs, and undoing an action when a write fails or the process dies.
 * Tests start from the filled file that the fixture leaves open in `books`. Those that tamper with
 * the file mostly close `books` first, keep the sound bytes, change the file from outside and open
 * it again. Other faults come from a second process, or from `WatchedDisk`, which takes the place
 * of the engine's own write calls.
 */
#include "db/damaged_file.h"
#include "db/other_program.h"
#include "platform/db/lock_file.h"
#include "platform/db/row_tally.h"
#include "shop.h"

#include <QFile>
#include <QProcess>

#include <sqlite3.h>

#include <csignal>

using Kind = db::Error::Kind;
using testing::HasSubstr;

namespace {

using support::bytesOf;
const auto write = support::writeBytes;

/// While it lives, the engine's writes to any file go through `onWrite`, which says whether the disk takes
/// them.
class WatchedDisk {
public:
    explicit WatchedDisk(std::function<bool()> onWrite) {
        // Set before the calls are replaced, since `writeAt` and `writeOn` call it at once and an
        // empty function would throw through the engine.
        s_onWrite = std::move(onWrite);
        // Which of these calls the engine uses depends on how it was built, so each is replaced,
        // and the result for a name it does not use is ignored.
        for (const char* call : {"pwrite", "pwrite64"})
            m_vfs->xSetSystemCall(m_vfs, call, reinterpret_cast<sqlite3_syscall_ptr>(&writeAt));
        m_vfs->xSetSystemCall(m_vfs, "write", reinterpret_cast<sqlite3_syscall_ptr>(&writeOn));
    }
    // A null name puts back all the system calls of this VFS, not only the three replaced here.
    ~WatchedDisk() { m_vfs->xSetSystemCall(m_vfs, nullptr, nullptr); }
    Q_DISABLE_COPY_MOVE(WatchedDisk)

private:
    static ssize_t full() {
        // The engine tells a full disk from other failed writes by this errno.
        errno = ENOSPC;
        return -1;
    }
    static ssize_t writeAt(int file, const void* bytes, size_t size, off_t offset) {
        return s_onWrite() ? ::pwrite(file, bytes, size, offset) : full();
    }
    static ssize_t writeOn(int file, const void* bytes, size_t size) {
        return s_onWrite() ? ::write(file, bytes, size) : full();
    }

    // The default VFS, which connections share unless they name another, so the watch covers the
    // whole process and not one connection.
    sqlite3_vfs* m_vfs = sqlite3_vfs_find(nullptr);
    // Static, since the engine takes plain function pointers that carry no object. Two disks alive
    // at once would share this handler, and the first to go would end the watch for both.
    static inline std::function<bool()> s_onWrite;
};

using Files = Shop;

TEST_F(Files, OpeningTellsWhatIsWrongAndTouchesNothing) {
    books.close();
    const QByteArray sound = bytesOf(path);
    // A wrong key and foreign bytes both count as unreadable, while a file of the wrong length is
    // damaged even with the right password. The empty file matters because SQLite itself would
    // take it for a new database.
    const struct {
        const char* what;
        QByteArray bytes;
        const char* password;
        Kind expected;
    } cases[] = {
        {"wrong password", sound, "guess", Kind::Unreadable},
        {"no password", sound, "", Kind::Unreadable},
        {"another kind of file", QByteArray(9000, 'x'), kPassword, Kind::Unreadable},
        {"empty", {}, kPassword, Kind::Damaged},
        {"a page short", sound.chopped(4096), kPassword, Kind::Damaged},
        {"a byte short", sound.chopped(1), kPassword, Kind::Damaged},
    };
    for (const auto& damage : cases) {
        write(path, damage.bytes);
        EXPECT_EQ(errorOf([&] { books.open(path, damage.password); }).kind(), damage.expected) << damage.what;
        EXPECT_FALSE(books.isOpen());
        EXPECT_EQ(bytesOf(path), damage.bytes) << damage.what;
    }
    write(path, sound);
    EXPECT_EQ(errorOf([&] { books.open(folder.filePath("None.mdb"), kPassword); }).kind(), Kind::Missing);
    // Creating over an existing file must fail; the comparison of bytes further down shows that it
    // also left the file as it was.
    EXPECT_THROW(books.create(path, kPassword), db::Error);
    books.open(path, kPassword);
    books.close();
    EXPECT_EQ(bytesOf(path), sound);
    // Nothing else may remain in the folder: no None.mdb from the failed opening, and no lock file
    // or journal.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"Shop.mdb"});
}

TEST_F(Files, ADamagedPageIsReportedAndNeverReadAsRows) {
    const QString longText = "SELECT '" + QString(10'000, 'x') + '\''; // spills onto pages of its own
    catalogue.createQuery("LONG", longText);
    // Passes on the sound file, so that an error further down can only come from the changed byte.
    catalogue.checkIntegrity();
    books.close();
    const QByteArray sound = bytesOf(path);
    // The integrity check comes last, for pages that reading the tables does not reach.
    const auto readEverything = [&] {
        books.open(path, kPassword);
        for (const QString& table : catalogue.tables())
            books.query("SELECT * FROM " + table);
        catalogue.checkIntegrity();
    };
    // Starts at 8096, which is byte 4000 of the second page, and then takes the same byte of each
    // later page. Each round begins from the sound bytes, so one page at a time is damaged.
    for (qsizetype at = 4096 + 4000; at < sound.size(); at += 4096) {
        QByteArray bytes = sound;
        bytes[at] = static_cast<char>(~bytes[at]);
        write(path, bytes);
        const db::Error error = errorOf(readEverything);
        EXPECT_EQ(error.kind(), Kind::Damaged) << at << error.what();
        books.close();
    }
}

// Damage met in any statement, before or after any write, undoes the action and refuses every write after it.
TEST_F(Files, ADamagedFileTakesNoWriteOnceTheDamageShows) {
    // `damage` must leave `books` open with the damage not yet met, and `meetIt` must be the first
    // to run into it.
    const struct {
        const char* what;
        std::function<void()> damage;
        std::function<void()> meetIt;
    } cases[] = {
        {"a page of SALE, damaged before the file was opened, read after a write",
         [&] {
             books.close();
             support::damageTable(path, kPassword, "SALE");
             books.open(path, kPassword);
         },
         [&] {
             // The error leaves this scope without a commit, so the update is rolled back; the
             // comparison of bytes after closing would show it otherwise.
             db::Transaction action(books);
             books.execute("UPDATE PARTY SET BAL = 99");
             books.query("SELECT * FROM SALE");
         }},
        {"the head of the file, damaged while it is open",
         [&] {
             // Makes the connection read the file while it is sound, so that the damage comes
             // under an open connection that has already worked.
             EXPECT_EQ(rows("SELECT COUNT(*) FROM SALE"), "3");
             support::damageHeader(path);
         },
         [&] { books.query("SELECT COUNT(*) FROM SALE"); }},
    };
    for (const auto& damage : cases) {
        SCOPED_TRACE(damage.what);
        const QByteArray sound = bytesOf(path);
        damage.damage();
        const QByteArray damaged = bytesOf(path);
        // The flag tells what the connection has met, not what state the file is in.
        EXPECT_FALSE(books.isDamaged());
        EXPECT_EQ(errorOf(damage.meetIt).kind(), Kind::Damaged);
        EXPECT_TRUE(books.isDamaged());

        // Covers a plain statement, an insert, a transaction that does nothing and a new index,
        // since each is a way to begin a write.
        const std::function<void()> writes[] = {
            [&] { books.execute("UPDATE PARTY SET BAL = 1"); },
            [&] {
                books.insert("ITEM", {{"CODE", "I3"}});
            },
            [&] { db::Transaction action(books); },
            [&] { catalogue.ensureSpeedIndex("ITEM", {"NAME"}); },
        };
        // Hides the `write` that puts bytes into a file, which is meant again after this loop.
        for (const auto& write : writes) {
            const db::Error error = errorOf(write);
            EXPECT_EQ(error.kind(), Kind::Damaged);
            EXPECT_THAT(error.what(), HasSubstr("Shop.mdb is damaged. Nothing in it was changed"));
        }
        books.close();
        EXPECT_EQ(bytesOf(path), damaged);
        write(path, sound);
        // Opening anew clears the damaged state, as the check at the head of the next round
        // expects.
        books.open(path, kPassword);
    }
}

TEST_F(Files, TheStockShellReadsItAndNothingElseDoes) {
    catalogue.ensureSpeedIndex("PARTY", {"NAME"});
    catalogue.createQuery("Q", "SELECT FORMAT(BAL, '0.00') FROM PARTY");
    // A time without a date falls on 1899-12-30, as the shell shows below, while a date at
    // midnight is shown without a time.
    books.execute("UPDATE SALE SET DT = #9:30# WHERE NO = 2");
    QProcess shell;
    // The key has to come before anything that reads the file. The password has an apostrophe in
    // it, so it must be quoted to stay one text.
    shell.start("sqlcipher", {path, "PRAGMA key = " + db::quoted(kPassword) + ';' + db::kCipherPragmas +
                                        "PRAGMA integrity_check; SELECT NAME, DT FROM SALE, PARTY "
                                        "WHERE CODE = PARTY_CD ORDER BY NO"});
    ASSERT_TRUE(shell.waitForFinished());
    EXPECT_THAT(shell.readAll().toStdString(),
                testing::EndsWith("ok\nZaveri|2026-04-30\namin|1899-12-30 09:30:00\n"));
    EXPECT_FALSE(bytesOf(path).contains("Zaveri"));
}

// The program removes only a lock file that it made, once nobody else holds it: not one that was there as it
// opened the file, whether another program holds it or it was left behind, nor one that another program has
// come to hold meanwhile. Another program's stays as it wrote it, and still named for that program.
TEST_F(Files, TheLockFileGoesWithItsLastHolderWhereTheProgramMadeIt) {
    const QString lockFile = folder.filePath("Shop.ldb");
    db::Connection second;
    second.open(path, kPassword);
    books.close();
    EXPECT_TRUE(db::isLockFileHeld(path));
    EXPECT_TRUE(QFile::exists(lockFile));
    second.close();
    EXPECT_FALSE(db::hasLockFile(path));

    // The name is in capitals, so it must be found whatever its case, even where the file system
    // tells cases apart.
    write(folder.filePath("SHOP.LDB"), "left behind"); // as a program that was killed leaves it
    EXPECT_FALSE(db::isLockFileHeld(path));
    books.open(path, kPassword);
    second.open(path, kPassword);
    EXPECT_TRUE(db::isLockFileHeld(path));
    books.close();
    second.close();
    EXPECT_EQ(bytesOf(folder.filePath("SHOP.LDB")), "left behind");
    ASSERT_TRUE(QFile::remove(folder.filePath("SHOP.LDB")));

    // In the first round the other program makes the lock file; in the second it finds the one
    // that it left behind in the first.
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        const support::OtherProgram other(lockFile);
        EXPECT_TRUE(db::isLockFileHeld(path));
        books.open(path, kPassword);
        books.close();
        EXPECT_EQ(bytesOf(lockFile), support::OtherProgram::kBytes);
        EXPECT_TRUE(other.holdsTheNamedFile());
    }
    EXPECT_FALSE(db::isLockFileHeld(path)); // it ended without removing its file
    ASSERT_TRUE(QFile::remove(lockFile));

    books.open(path, kPassword);
    {
        // Here the program made the lock file and the other one joined it later, so having made it
        // is not reason enough to remove it.
        const support::OtherProgram other(lockFile);
        books.close();
        EXPECT_TRUE(other.holdsTheNamedFile());
    }
    ASSERT_TRUE(QFile::remove(lockFile));
    books.open(path, kPassword);
}

// The hold is the system's lock, which ends with the process that has it, however it ends.
TEST_F(Files, OneCopyAtATimeHasAFileForSoleUseAndAKilledOneRefusesNobody) {
    using Use = db::Connection::Use;
    const QString hold = folder.filePath("Shop.inuse");
    books.close();
    books.open(path, kPassword, Use::Sole);
    db::Connection second;
    const db::Error refused = errorOf([&] { second.open(path, kPassword, Use::Sole); });
    EXPECT_EQ(refused.kind(), Kind::InUse);
    EXPECT_STREQ(refused.what(), "Shop.mdb is open in another copy of the program on this computer.");
    EXPECT_FALSE(second.isOpen());
    // A hold for sole use keeps out only others that ask for sole use; a plain opening still
    // succeeds.
    second.open(path, kPassword);
    second.close();
    books.close();
    EXPECT_FALSE(QFile::exists(hold));

    const auto killedWhileHolding = [&] {
        books.open(path, kPassword, Use::Sole);
        // This signal cannot be caught, so no destructor runs and the hold file stays behind.
        std::raise(SIGKILL);
    };
    // Runs in a child process, so `books` stays closed in this one and can be opened below.
    EXPECT_EXIT(killedWhileHolding(), testing::KilledBySignal(SIGKILL), "");
    EXPECT_TRUE(QFile::exists(hold));
    books.open(path, kPassword, Use::Sole);
    // The file left behind is not merely ignored: it is held again, and refuses a second copy as
    // before.
    EXPECT_EQ(errorOf([&] { second.open(path, kPassword, Use::Sole); }).kind(), Kind::InUse);
}

// Only a folder that cannot be written holds nothing, since no copy can write to the file there; a hold that
// cannot be made for another reason keeps the file closed, and says why.
TEST_F(Files, AHoldThatCannotBeMadeKeepsTheFileClosed) {
    using Use = db::Connection::Use;
    books.close();
    for (const char* hold : {"Shop.inuse", "Shop.ldb"}) {
        SCOPED_TRACE(hold);
        // A link whose target does not exist. Following it would create `elsewhere`, so the
        // refusal and the missing target together show that it is not followed.
        ASSERT_TRUE(QFile::link(folder.filePath("elsewhere"), folder.filePath(hold)));
        const db::Error refused = errorOf([&] { books.open(path, kPassword, Use::Sole); });
        EXPECT_EQ(refused.kind(), Kind::Io);
        EXPECT_EQ(
            refused.message(),
            QString("Shop.mdb cannot be opened, since the file %1 beside it, which tells other copies of the "
                    "program that it is open, cannot be made: Too many levels of symbolic links.")
                .arg(hold));
        EXPECT_FALSE(books.isOpen());
        EXPECT_FALSE(QFile::exists(folder.filePath("elsewhere")));
        // Removes the link itself, so that the next round meets only its own.
        QFile::remove(folder.filePath(hold));
    }
    books.open(path, kPassword, Use::Sole);
}

// A plain read of a table goes through its rows, and not through its indexes, which its next write may
// change.
TEST_F(Files, ReadingThroughATableMeetsDamageInItsIndexesToo) {
    catalogue.ensureSpeedIndex("SALE", {"PARTY_CD", "NO"});
    books.close();
    const QByteArray sound = bytesOf(path);
    // A name with a dot is an index and one without is a table. The last case reads another table,
    // and so must not meet the damage.
    const struct {
        const char* damaged;
        const char* read;
        bool meetsIt;
    } cases[] = {{"SALE", "SALE", true},
                 {"SALE.PrimaryKey", "SALE", true},
                 {"MSysSpeed.SALE.PARTY_CD.NO", "SALE", true},
                 {"SALE.PrimaryKey", "PARTY", false}};
    for (const auto& damage : cases) {
        SCOPED_TRACE(std::string(damage.damaged) + " read in " + damage.read);
        support::damageTable(path, kPassword, damage.damaged);
        books.open(path, kPassword);
        // Left out for the table itself, whose rows this query would find damaged.
        if (QString(damage.damaged).contains('.')) {
            EXPECT_NO_THROW(books.query("SELECT * FROM SALE"));
        }
        if (damage.meetsIt)
            EXPECT_EQ(errorOf([&] { catalogue.readThrough(damage.read); }).kind(), Kind::Damaged);
        else
            EXPECT_NO_THROW(catalogue.readThrough(damage.read));
        EXPECT_EQ(books.isDamaged(), damage.meetsIt);
        books.close();
        write(path, sound);
    }
}

TEST_F(Files, TwoConnectionsTakeTurnsAndSeeEachOthersChanges) {
    db::Connection second;
    second.open(path, kPassword);
    const QString write = "UPDATE SALE SET BILL = 'long one'";
    // 'long one' has 8 characters and BILL takes 4. Once the other connection has widened the
    // column to 8, the same statement must succeed here, so the old width may not be remembered.
    EXPECT_THROW(second.execute(write), db::Error);
    {
        db::Transaction change(books);
        // The second connection is refused as its transaction begins, before it tries to write
        // anything.
        EXPECT_EQ(errorOf([&] { db::Transaction blocked(second); }).kind(), Kind::Locked);
        books.execute("ALTER TABLE SALE ALTER COLUMN BILL Text(8)");
        change.commit();
    }
    EXPECT_EQ(second.execute(write), 3);
}

using Transactions = Shop;

TEST_F(Transactions, NestAndRollBackUnlessCommitted) {
    const auto add = [&](const char* code) { books.insert("ITEM", {{"CODE", code}}); };
    {
        db::Transaction outer(books);
        db::Transaction inner(books);
        add("lost");
        books.execute("ALTER TABLE ITEM DROP COLUMN NAME");
        EXPECT_EQ(rows("SELECT TOP 1 * FROM ITEM"), "'I1'");
        // The outer transaction cannot commit while the inner one is open. After this only the
        // inner one commits, and the outer one, ending without a commit, undoes the row and the
        // dropped column alike.
        EXPECT_THROW(outer.commit(), db::Error);
        inner.commit();
    }
    EXPECT_EQ(rows("SELECT TOP 1 * FROM ITEM"), "'I1','Bolt'");
    {
        db::Transaction outer(books);
        add("first");
        {
            db::Transaction inner(books);
            add("undone");
        }
        add("last");
        outer.commit();
    }
    // Opened again so that the rows come from the file and not from what the connection had at
    // hand.
    books.open(path, kPassword);
    EXPECT_EQ(rows("SELECT CODE FROM ITEM WHERE NAME IS NULL"), "'first'|'last'");
}

// Even a caller that skips a failed statement and goes on must not get half an action written.
TEST_F(Transactions, AFullDiskAtAnyWriteLosesTheWholeActionOrNothing) {
    const QString sizes = "SELECT COUNT(*) FROM SALE UNION ALL SELECT COUNT(*) FROM LINE";
    bool committed = false;
    // Each round refuses a later write than the one before, until the action needs fewer writes
    // than that and commits.
    for (int failing = 0; !committed; ++failing) {
        int writes = 0;
        // Refuses one write only. With `failing` at 2, writes 0 and 1 pass, 2 fails and 3 passes
        // again, so later steps would succeed if nothing remembered the failure.
        const WatchedDisk disk([&] { return writes++ != failing; });
        try {
            db::Transaction action(books);
            for (const char* sql : {"DELETE * FROM SALE WHERE NO = 1", "DELETE * FROM LINE WHERE NO = 1"}) {
                try {
                    books.execute(sql);
                } catch (const db::Error& error) {
                    EXPECT_THAT(error.what(),
                                testing::AnyOf(HasSubstr("disk is full"), HasSubstr("earlier step")));
                }
            }
            action.commit();
            committed = true;
        } catch (const db::Error& error) {
            ASSERT_THAT(error.what(), testing::AnyOf(HasSubstr("disk is full"), HasSubstr("earlier step")));
        }
        // Sale 1 and its three lines go together, from 3 sales and 4 lines to 2 and 1, or not at
        // all.
        ASSERT_EQ(rows(sizes), committed ? "2|1" : "3|4") << "at write " << failing;
    }
}

TEST_F(Transactions, ABulkStatementThatFailsHalfwayTakesItsGuardWithIt) {
    {
        db::Transaction action(books);
        EXPECT_EQ(action.executeInBulk("DELETE * FROM ITEM"), 2);
        // '9ABC' just fits the 4 characters of BILL and '10ABC' does not, so the statement can
        // fail after it has changed a row.
        EXPECT_THROW(action.executeInBulk("UPDATE SALE SET BILL = BILL + 'ABC'"), db::Error);
        EXPECT_THROW(action.commit(), db::Error);
        EXPECT_THROW(books.execute("DELETE * FROM SALE"), db::Error); // and does not commit by itself
    }
    EXPECT_EQ(rows("SELECT BILL FROM SALE UNION ALL SELECT CODE FROM ITEM"), "'9'|'10'|null|'I1'|'I2'");
}

// A reader of its own would see the rows as they were before this transaction's write.
TEST_F(Transactions, ATallyCountsTheStoredRowsThatTheConnectionSees) {
    db::Transaction change(books);
    // Sets the amount of one line from 7 to 1 without committing. A reader that still saw 7 would
    // make key 2 differ between the two sides.
    books.execute("UPDATE LINE SET AMT = 1 WHERE NO = 2");
    db::RowTally tally(books, "LINE", {"NO"});
    tally.countOutStored();
    tally.countIn("INSERT INTO LINE SELECT * FROM LINE");
    EXPECT_THAT(tally.differingKeys(), testing::IsEmpty());
}

// The stored rows are counted on a reader of their own, which meets the damage in an index that neither
// side's rows go through; the write that follows does not happen.
TEST_F(Transactions, ATallyMeetsDamageInTheIndexesOfItsTable) {
    books.close();
    support::damageTable(path, kPassword, "LINE.PrimaryKey");
    books.open(path, kPassword);
    db::Transaction change(books);
    db::RowTally tally(books, "LINE", {"NO"});
    tally.countOutStored();
    tally.countIn("INSERT INTO LINE SELECT * FROM LINE WHERE AMT > 50");
    // The counting calls do not throw here; the damage comes out at the next write, even one to a
    // table that is sound.
    EXPECT_EQ(errorOf([&] { books.execute("UPDATE PARTY SET BAL = 1"); }).kind(), Kind::Damaged);
    EXPECT_TRUE(books.isDamaged());
}

TEST_F(Transactions, AKillDuringTheCommitLeavesTheOldRowsAndTheLockFile) {
    books.close();
    const QByteArray before = bytesOf(path);
    const auto dieHalfWay = [&] {
        books.open(path, kPassword);
        db::Transaction action(books);
        books.execute("DELETE * FROM SALE");
        books.execute("DELETE * FROM LINE");
        // Lets writes pass while the file still has its old bytes, then kills the process at the
        // next write after the file has changed. The raise does not return; comparing it with 0
        // only gives the lambda a result.
        const WatchedDisk disk([&] { return bytesOf(path) == before || std::raise(SIGKILL) == 0; });
        action.commit();
    };
    EXPECT_EXIT(dieHalfWay(), testing::KilledBySignal(SIGKILL), "");
    EXPECT_TRUE(db::hasLockFile(path));
    books.open(path, kPassword);
    // Without a join condition this gives 3 sales times 4 lines, so 12 means that no row of either
    // table is lost.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM SALE, LINE"), "12");
    catalogue.checkIntegrity();
}

} // namespace
