#include "company/opening.h"

#include "platform/db/catalogue.h"
#include "schema/structure.h"

namespace company {
namespace {

/// What the opening writes, or reads once it has begun to write, with their indexes. The vouchers and the
/// ledger are not among them: the posting reads every voucher, and the ledger where it compares it with them,
/// on a reader of its own beside its other work and before it writes. Where it writes the ledger anew, it
/// meets the old one's pages only as it frees them; damage there ends the whole transaction all the same.
constexpr const char* kReadAhead[] = {"ACCOUNT", "SPSFILE", "GRP", "DISCHTAX", "COMP_DET"};

void readAhead(db::Connection& books) {
    const db::Catalogue catalogue(books);
    for (const char* table : kReadAhead) {
        if (schema::TableExists(books, table))
            catalogue.readThrough(table);
    }
}

/// What failed in a step.
enum class Cause {
    /// The file or its disk: damaged, full, locked, read-only, missing. Nothing more can be trusted to
    /// be read or written, so it always ends the opening.
    File,
    /// The books' structure: a table or a column that the step needs is missing, or of another kind.
    Structure,
    /// Rows that the step cannot take as they stand, such as an amount that another program wrote as a text.
    Rows
};

/// What a failure does to the opening.
enum class Outcome {
    /// The opening ends, with the books closed and nothing that it wrote lasting.
    Stops,
    /// The step is undone and the year opens all the same, for the way to mend the books lies in the main
    /// window; the operator is told why once the opening is over.
    Warns,
    /// The step is undone and the year opens all the same, without a word.
    PassesOver
};

struct FailureRule {
    OpeningStep step;
    Cause cause;
    Outcome outcome;
    /// For a warning, what is said after the failure's own message.
    const char* told = nullptr;
};

/// Which failures of the steps that write only warn, or pass unsaid. Every other failure of every step stops
/// the opening: one of the file always, and any of the steps before the writing begins. The default rows have
/// no rule: each row that the books' structure or rows refuse is passed over as it is added, so that what
/// fails that step is the file.
constexpr FailureRule kFailures[] = {
    // A parameter table that lacks a column must not keep the operator from the database check.
    {OpeningStep::InUseFlags, Cause::Structure, Outcome::PassesOver},
    {OpeningStep::Posting, Cause::Structure, Outcome::Warns,
     "The ledger could not be posted, and stands as it was."},
    {OpeningStep::Posting, Cause::Rows, Outcome::Warns,
     "The ledger and the balances stand as they were until this is mended: correct the voucher or the "
     "account and save it, or delete the voucher, and the next opening or posting takes it."},
};

/// What the failure tells of its cause; nothing when it is no failure of the books at all, which always stops
/// the opening.
std::optional<Cause> causeOf(const std::exception_ptr& failure, const db::Connection& books) {
    try {
        std::rethrow_exception(failure);
    } catch (const db::Error& error) {
        if (books.isDamaged())
            return Cause::File;
        switch (error.kind()) {
        case db::Error::Kind::Statement: return Cause::Structure;
        case db::Error::Kind::Constraint: return Cause::Rows;
        default: return Cause::File;
        }
    } catch (const values::Error&) {
        return Cause::Rows;
    } catch (...) {
        return std::nullopt;
    }
}

QString messageOf(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return {};
    }
}

/// The steps that ended the opening's transaction in an earlier try, and what they warned of.
struct LeftOut {
    std::vector<OpeningStep> steps;
    QStringList warnings;
};

/// One try at the opening's one transaction, in which each step that writes is a part that can be undone
/// alone. Some failures end the whole transaction all the same, as a write in bulk that is refused does: the
/// try then ends there, and the next leaves that step out.
class Writes {
public:
    /// The warnings begin with those of the steps that are left out.
    Writes(db::Connection& books, LeftOut& leftOut, QStringList& warnings)
        : m_books(books), m_leftOut(leftOut), m_warnings(warnings), m_all(books) {
        m_warnings = m_leftOut.warnings;
    }

    /// Runs the step's work as a part of its own, unless the step is left out, and decides by kFailures what
    /// a failure of it does. Returns whether the work was done.
    bool run(OpeningStep step, const std::function<void()>& work) {
        if (std::ranges::find(m_leftOut.steps, step) != m_leftOut.steps.end())
            return false;
        std::exception_ptr failure;
        try {
            db::Transaction part(m_books);
            work();
            part.commit();
            return true;
        } catch (...) {
            failure = std::current_exception();
        }
        decide(step, failure);
        return false;
    }

    /// Whether a step ended the transaction, so that this try is over.
    bool ended() const { return m_all.hasEnded(); }

    /// Makes what the steps wrote last; false when a step ended the transaction instead.
    bool commit() {
        if (ended())
            return false;
        m_all.commit();
        return true;
    }

private:
    /// Rethrows a failure that stops the opening; keeps the warning of one that does not.
    void decide(OpeningStep step, const std::exception_ptr& failure) {
        const std::optional<Cause> cause = causeOf(failure, m_books);
        const auto rule = std::ranges::find_if(
            kFailures, [&](const FailureRule& rule) { return rule.step == step && cause == rule.cause; });
        if (rule == std::end(kFailures) || rule->outcome == Outcome::Stops)
            std::rethrow_exception(failure);
        const QString warning = rule->outcome == Outcome::Warns ? messageOf(failure) + '\n' + rule->told : "";
        // The part has been rolled back by now; where that took the whole transaction with it, the database
        // has none open any more.
        QStringList& warnings = ended() ? m_leftOut.warnings : m_warnings;
        if (ended())
            m_leftOut.steps.push_back(step);
        if (!warning.isEmpty())
            warnings << warning;
    }

    db::Connection& m_books;
    LeftOut& m_leftOut;
    QStringList& m_warnings;
    db::Transaction m_all;
};

/// The flags of the windows that a copy of the program killed while they were open left set. Flags that are
/// clear already are not written again.
void clearInUseFlags(db::Connection& books) {
    if (!schema::TableExists(books, "SPSFILE"))
        return;
    books.execute("UPDATE SPSFILE SET VOUCH_FLAG = 0"
                  " WHERE VOUCH_NO >= ? AND VOUCH_NO <= ? AND (VOUCH_FLAG IS NULL OR VOUCH_FLAG <> '0')",
                  {kFirstInUseRow, kLastInUseRow});
}

void reach(const OpeningHooks& hooks, OpeningStep step) {
    if (hooks.starting)
        hooks.starting(step);
}

/// Takes the steps that write, as one try of Writes; returns false when one of them ended the transaction.
bool tryWrites(db::Connection& books, const CompanyYear& year, const OpeningHooks& hooks, OpenedYear& opened,
               LeftOut& leftOut) {
    Writes writes(books, leftOut, opened.warnings);
    reach(hooks, OpeningStep::InUseFlags);
    if (opened.heldAlone)
        writes.run(OpeningStep::InUseFlags, [&] { clearInUseFlags(books); });
    if (writes.ended())
        return false;

    reach(hooks, OpeningStep::DefaultRows);
    opened.parameters = seedDefaults(books, year.fromYear.toInt(), year.toYear.toInt());

    reach(hooks, OpeningStep::Posting);
    if (schema::TableExists(books, "ALEDGER")) {
        writes.run(OpeningStep::Posting, [&] {
            accounts::repostChanged(books, [&](accounts::RepostStep step) {
                if (hooks.posting)
                    hooks.posting(step);
            });
        });
    }
    return writes.commit();
}

} // namespace

std::optional<OpenedYear> openYear(const CompanyList& list, const CompanyYear& year, db::Connection& books,
                                   const QString& password, const OpeningHooks& hooks) {
    const auto run = [](const std::function<void()>& step) {
        if (step)
            step();
    };

    OpenedYear opened;
    reach(hooks, OpeningStep::Hold);
    opened.heldAlone = list.open(year, books, password);
    // Up to the main window, whatever stops the opening closes the books again, and no later step runs. What
    // the steps write is one transaction, which begins once every page that they write has been read and ends
    // once the posting has read all else; so a damaged page undoes it all, wherever it is met.
    try {
        reach(hooks, OpeningStep::ReadAhead);
        readAhead(books);
        // Each try that a step ends leaves that step out of the next, so that there are at most as many tries
        // as steps.
        LeftOut leftOut;
        bool written = false;
        while (!written)
            written = tryWrites(books, year, hooks, opened, leftOut);
    } catch (...) {
        books.close();
        throw;
    }

    reach(hooks, OpeningStep::MainWindow);
    if (hooks.showMainWindow)
        hooks.showMainWindow(opened);
    // A main window that found the books damaged has closed them and turned back.
    if (!books.isOpen())
        return std::nullopt;
    reach(hooks, OpeningStep::Leftovers);
    run(hooks.removeLeftovers);
    reach(hooks, OpeningStep::SpreadsheetEngine);
    run(hooks.startSpreadsheetEngine);
    return opened;
}

} // namespace company
