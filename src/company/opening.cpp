#include "company/opening.h"

#include "company/defaults.h"
#include "platform/db/catalogue.h"
#include "schema/attempt.h"
#include "schema/structure.h"

namespace company {
namespace {

/// What the opening writes, or reads once it has begun to write, with their indexes. The ledger is not among
/// them: the posting reads all of it, its indexes too, on a reader of its own beside its other work, and
/// before it writes; and so it reads every voucher.
constexpr const char* kReadAhead[] = {"ACCOUNT", "SPSFILE", "GRP", "DISCHTAX", "COMP_DET"};

void readAhead(db::Connection& books) {
    const db::Catalogue catalogue(books);
    for (const char* table : kReadAhead) {
        if (schema::TableExists(books, table))
            catalogue.readThrough(table);
    }
}

void postLedger(db::Connection& books, const OpeningHooks& hooks) {
    if (!schema::TableExists(books, "ALEDGER"))
        return;
    try {
        accounts::repostChanged(books, [&](accounts::RepostStep step) {
            if (hooks.posting)
                hooks.posting(step);
        });
    } catch (const db::Error& error) {
        // Books whose structure or rows rule the posting out open all the same, for the way to mend them lies
        // in the main window. A file that cannot be written, or is damaged, ends the opening.
        const bool ofTheFile =
            error.kind() != db::Error::Kind::Statement && error.kind() != db::Error::Kind::Constraint;
        if (ofTheFile || books.isDamaged())
            throw;
        if (hooks.warn)
            hooks.warn("The ledger could not be posted, and stands as it was.\n" + error.message());
    }
}

/// The flags of the windows that a copy of the program killed while they were open left set. Flags that are
/// clear already are not written again.
void clearInUseFlags(db::Connection& books) {
    if (!schema::TableExists(books, "SPSFILE"))
        return;
    // A parameter table that lacks a column must not keep the operator from the database check.
    schema::attempt([&] {
        books.execute("UPDATE SPSFILE SET VOUCH_FLAG = 0"
                      " WHERE VOUCH_NO >= ? AND VOUCH_NO <= ? AND (VOUCH_FLAG IS NULL OR VOUCH_FLAG <> '0')",
                      {kFirstInUseRow, kLastInUseRow});
    });
}

} // namespace

bool openYear(const CompanyList& list, const CompanyYear& year, db::Connection& books,
              const QString& password, bool& noLockFile, const OpeningHooks& hooks) {
    const auto reach = [&hooks](OpeningStep step) {
        if (hooks.starting)
            hooks.starting(step);
    };
    const auto run = [](const std::function<void()>& step) {
        if (step)
            step();
    };

    reach(OpeningStep::Hold);
    const bool alone = list.open(year, books, password, noLockFile);
    // Up to the main window, whatever stops the opening closes the books again, and no later step runs. What
    // the steps write is one transaction, which begins once every page that they write has been read and ends
    // once the posting has read all else; so a damaged page undoes it all, wherever it is met.
    try {
        reach(OpeningStep::ReadAhead);
        readAhead(books);
        db::Transaction writes(books);
        reach(OpeningStep::InUseFlags);
        if (alone)
            clearInUseFlags(books);
        reach(OpeningStep::DefaultRows);
        seedDefaults(books, year.fromYear.toInt(), year.toYear.toInt());
        reach(OpeningStep::Posting);
        postLedger(books, hooks);
        writes.commit();
    } catch (...) {
        books.close();
        throw;
    }
    noLockFile = alone;

    reach(OpeningStep::MainWindow);
    run(hooks.showMainWindow);
    // A main window that found the books damaged has closed them and turned back.
    if (!books.isOpen())
        return false;
    reach(OpeningStep::Leftovers);
    run(hooks.removeLeftovers);
    reach(OpeningStep::SpreadsheetEngine);
    run(hooks.startSpreadsheetEngine);
    return true;
}

} // namespace company
