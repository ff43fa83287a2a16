#include "accounts/repost.h"
#include "company/blank_files.h"
#include "faulty_disk.h"
#include "platform/db/catalogue.h"
#include "sales/invoice_store.h"
#include "small_books.h"
#include "support/printers.h"

#include <QTemporaryDir>

namespace durability {
namespace {

struct Action {
    const char* name;
    void (*run)(db::Connection&);
    void (*prepare)(db::Connection&) = [](db::Connection&) {};
    QStringList (*contents)(db::Connection&) = vouchersOf;
    /// Whether it has too many steps to try them all.
    bool isLong = false;
};

void PrintTo(const Action& action, std::ostream* out) {
    *out << action.name;
}

/// Gives the database check a table to make, a column to add, one to widen and a key to set.
void neglect(db::Connection& books) {
    for (const char* sql :
         {"DROP TABLE QUOTITM", "ALTER TABLE SALE DROP COLUMN PARCLE",
          "ALTER TABLE SALEITM ALTER COLUMN SIZE_CD TEXT(3)", "DROP INDEX PrimaryKey ON ACCOUNT"})
        books.execute(sql);
}

const Action kActions[] = {
    {"Save", [](db::Connection& books) { putInvoice(books, 4, 14); }},
    {"Change", [](db::Connection& books) { putInvoice(books, 2, 5); }},
    {"Delete", [](db::Connection& books) { sales::deleteInvoice(books, 2); }},
    {"Receipt", [](db::Connection& books) { putReceipt(books, 1, 2); }},
    {"Repost", [](db::Connection& books) { accounts::repost(books, accounts::ZeroRows::Remove); }},
    {"DatabaseCheck", company::buildBlankBooks, neglect, everythingOf, true}};

/// Runs an action once on a sound disk to learn what it does, and then again and again on a failing one.
class DiskFault : public testing::TestWithParam<Action> {
protected:
    void SetUp() override {
        makeSmallBooks(path);
        books.open(path, kKey);
        action.prepare(books);
        before = action.contents(books);
        ASSERT_TRUE(isBalanced(books));
        m_bytesBefore = bytesOf(path);

        startOver();
        action.run(books);
        m_steps = disk.steps();
        after = action.contents(books);
        ASSERT_TRUE(isBalanced(books));
        ASSERT_TRUE(before != after);
        ASSERT_GT(m_steps, 10);
    }

    /// Calls `trial` on fresh books with each step's number, and with the one after the last.
    void atEachStep(const std::function<void(int)>& trial) {
        // The last steps are the commit itself, and are never passed over.
        const int ending = m_steps - 4;
        const int stride = action.isLong ? m_steps / 6 : 1;
        for (int step = 0; step <= m_steps && !HasFailure();
             step = step < ending ? std::min(step + stride, ending) : step + 1) {
            SCOPED_TRACE(testing::Message() << "at step " << step << " of " << m_steps);
            startOver();
            EXPECT_NO_THROW(trial(step));
        }
    }

    /// What the operator is told; nothing when the action is confirmed.
    QString attempt() {
        try {
            action.run(books);
            return {};
        } catch (const db::Error& error) {
            EXPECT_TRUE(error.isFaultOfFile()) << error.what();
            return error.message();
        }
    }

    /// Expects sound books with the whole action or nothing of it, and says which. Either way they balance.
    bool isDone() {
        db::Catalogue(books).checkIntegrity();
        const QStringList found = action.contents(books);
        EXPECT_TRUE(found == before || found == after) << "The action is half done.";
        return found == after;
    }

    /// The program runs on: what it said must be true, and a second try must work.
    void expectRecovery(const QString& complaint) {
        disk.mend();
        const bool done = isDone();
        EXPECT_EQ(done, complaint.isEmpty() || complaint.contains("was written")) << complaint.toStdString();
        if (!done)
            action.run(books);
        books.open(path, kKey);
        EXPECT_TRUE(isDone());
    }

    const Action& action = GetParam();
    QTemporaryDir folder;
    const QString path = folder.filePath("M00126.mdb");
    FaultyDisk disk;
    db::Connection books;
    std::mt19937 random{1};
    QStringList before;
    QStringList after;

private:
    void startOver() {
        books.close();
        disk.cutPower(1, random);
        disk.mend();
        QFile::remove(path + "-journal");
        writeFile(path, m_bytesBefore);
        books.open(path, kKey);
    }

    QByteArray m_bytesBefore;
    int m_steps = 0;
};

TEST_P(DiskFault, OneStepFails) {
    atEachStep([this](int step) {
        disk.fail(step, step);
        expectRecovery(attempt());
    });
}

TEST_P(DiskFault, EvenTheUndoingFails) {
    atEachStep([this](int step) {
        disk.failFrom(step, SQLITE_FULL);
        expectRecovery(attempt());
    });
}

TEST_P(DiskFault, ThePowerIsCut) {
    for (const double survival : {0.0, 0.7}) {
        SCOPED_TRACE(testing::Message() << "with a chance of " << survival << " for what was not synced");
        atEachStep([&](int step) {
            disk.failFrom(step);
            const bool confirmed = attempt().isEmpty();
            books.close();
            disk.cutPower(survival, random);
            disk.mend();
            books.open(path, kKey);
            EXPECT_TRUE(isDone() || !confirmed) << "A confirmed action is lost.";
        });
    }
}

INSTANTIATE_TEST_SUITE_P(During, DiskFault, testing::ValuesIn(kActions), testing::PrintToStringParamName());

} // namespace
} // namespace durability
