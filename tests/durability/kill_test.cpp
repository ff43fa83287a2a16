#include "accounts/receipt_store.h"
#include "accounts/repost.h"
#include "platform/db/catalogue.h"
#include "sales/invoice_store.h"
#include "small_books.h"
#include "support/printers.h"

#include <QFile>
#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <random>
#include <thread>

namespace durability {
namespace {

/// One of an endless row of saves, changes, deletions and re-posts, which is the same in every process.
void act(db::Connection& books, int turn) {
    std::mt19937 random(turn);
    const int number = 1 + static_cast<int>(random() % 12);
    switch (random() % 10) {
    case 0: return accounts::repost(books, accounts::ZeroRows::Remove);
    case 1: return accounts::deleteReceipt(books, number);
    case 2: return putReceipt(books, number, turn);
    case 3:
    case 4: return sales::deleteInvoice(books, number);
    default: return putInvoice(books, number, turn);
    }
}

/// Sends a byte as it starts, and one to confirm each action.
[[noreturn]] void workUntilKilled(const QString& path, int turn, int pipe) noexcept {
    db::Connection books;
    books.open(path, kKey);
    while (::write(pipe, ".", 1) == 1)
        act(books, turn++);
    std::abort();
}

/// Lets another process work from `turn` on, kills it at a random moment, and returns how many actions it had
/// confirmed.
int confirmedBeforeKill(const QString& path, int turn, std::mt19937& random) {
    int ends[2];
    const pid_t child = ::pipe(ends) == 0 ? ::fork() : -1;
    if (child < 0)
        throw std::system_error(errno, std::generic_category());
    if (child == 0) {
        ::close(ends[0]);
        workUntilKilled(path, turn, ends[1]);
    }
    ::close(ends[1]);
    const auto hears = [&] {
        char byte = 0;
        return ::read(ends[0], &byte, 1) == 1;
    };

    // The first action tells how long one takes on this machine.
    hears();
    const auto start = std::chrono::steady_clock::now();
    int confirmed = hears() ? 1 : 0;
    std::this_thread::sleep_for((std::chrono::steady_clock::now() - start) *
                                std::uniform_real_distribution(0.0, 2.0)(random));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(testing::KilledBySignal(SIGKILL)(status)) << "The process ended by itself.";

    while (hears())
        ++confirmed;
    ::close(ends[0]);
    return confirmed;
}

// TOLVANE_KILLS=1000 makes a long run of it.
TEST(Kill, AtARandomMomentLosesNothingThatWasConfirmed) {
    const int kills = qEnvironmentVariable("TOLVANE_KILLS", "25").toInt();
    const QTemporaryDir folder;
    const QString path = folder.filePath("Killed.mdb");
    makeSmallBooks(path);

    // The same actions, undisturbed, say what the books should hold.
    ASSERT_TRUE(QFile::copy(path, folder.filePath("Model.mdb")));
    db::Connection model;
    model.open(folder.filePath("Model.mdb"), kKey);
    const db::Transaction neverSynced(model);

    std::mt19937 random(1);
    int turn = 0;
    int journals = 0;
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE(testing::Message() << "kill " << kill << ", from action " << turn);
        for (int confirmed = confirmedBeforeKill(path, turn, random); confirmed > 0; --confirmed)
            act(model, turn++);
        journals += QFile::exists(path + "-journal") ? 1 : 0;

        db::Connection books;
        books.open(path, kKey);
        db::Catalogue(books).checkIntegrity();
        const QStringList found = vouchersOf(books);
        if (found != vouchersOf(model))
            act(model, turn++); // it was done, and there was no time left to say so
        ASSERT_TRUE(found == vouchersOf(model));
        ASSERT_TRUE(isBalanced(books));
    }
    std::cout << kills << " kills in " << turn << " actions; " << journals << " in the middle of a write\n";
}

} // namespace
} // namespace durability
