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
    /// The file or its disk: damaged, full, locked, read-only, missing. Nothing more can be trusted to be
    /// read
    /// or written, so it always ends the opening.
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
/// the opening: one of the file always, and any of the steps before the writing begins.
constexpr FailureRule kFailures[] = {
    // A parameter table that lacks a column must not keep the operator from the database check.
    {OpeningStep::InUseFlags, Cause::Structure, Outcome::PassesOver},
    // Each default row that the file refuses is passed over already; this is for what is left.
    {OpeningStep::DefaultRows, Cause::Structure, Outcome::PassesOver},
    {OpeningStep::DefaultRows, Cause::Rows, Outcome::PassesOver},
    {OpeningStep::Posting, Cause::Structure, Outcome::Warns,
     "The ledger could not be posted, and stands as it was."},
    {OpeningStep::Posting, Cause::Rows, Outcome::Warns,
     "The ledger and the balances stand as they were until this is mended: correct the voucher or the "
     "account and save it, or delete the voucher, and the next opening or posting takes it."},
};

/// What the exception that is being handled tells of its cause; nothing when it is no failure of the books
/// at all, which always stops the opening.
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

/// What a step whose failure does not stop the opening throws when the failure ended the opening's whole
/// transaction all the same, as a write in bulk that is refused does: the transaction is begun again without
/// it.
struct EndedTheTransaction {
    OpeningStep step;
    /// What the step warns of, if anything.
    QString warning;
};

/// The opening's one transaction, in which each step that writes is a part that can be undone alone.
class Writes {
public:
    Writes(db::Connection& books, QStringList& warnings)
        : m_books(books), m_warnings(warnings), m_all(books) {}

    /// Runs the step's work as a part of its own, and decides by kFailures what a failure of it does.
    /// Returns whether the work was done.
    bool run(OpeningStep step, const std::function<void()>& work) {
        try {
            db::Transaction part(m_books);
            work();
            part.commit();
            return true;
        } catch (...) {
            decide(step, std::current_exception());
            return false;
        }
    }

    void commit() { m_all.commit(); }

private:
    void decide(OpeningStep step, const std::exception_ptr& failure) {
        const std::optional<Cause> cause = causeOf(failure, m_books);
        const auto rule = std::ranges::find_if(
            kFailures, [&](const FailureRule& rule) { return rule.step == step && cause == rule.cause; });
        if (rule == std::end(kFailures) || rule->outcome == Outcome::Stops)
            std::rethrow_exception(failure);
        const QString warning = rule->outcome == Outcome::Warns ? messageOf(failure) + '\n' + rule->told : "";
        // Asking after a table is refused once the transaction has ended.
        try {
            schema::TableExists(m_books, "SPSFILE");
        } catch (const db::Error&) {
            throw EndedTheTransaction{step, warning};
        }
        if (!warning.isEmpty())
            m_warnings << warning;
    }

    db::Connection& m_books;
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

} // namespace

std::optional<OpenedYear> openYear(const CompanyList& list, const CompanyYear& year, db::Connection& books,
                                   const QString& password, const OpeningHooks& hooks) {
    const auto reach = [&hooks](OpeningStep step) {
        if (hooks.starting)
            hooks.starting(step);
    };
    const auto run = [](const std::function<void()>& step) {
        if (step)
            step();
    };

    OpenedYear opened;
    reach(OpeningStep::Hold);
    opened.heldAlone = list.open(year, books, password);
    // Up to the main window, whatever stops the opening closes the books again, and no later step runs. What
    // the steps write is one transaction, which begins once every page that they write has been read and ends
    // once the posting has read all else; so a damaged page undoes it all, wherever it is met.
    try {
        reach(OpeningStep::ReadAhead);
        readAhead(books);
        // The steps that ended a transaction before, which the next leaves out, and what they warned of.
        std::vector<OpeningStep> leftOut;
        QStringList warningsOfLeftOut;
        const auto takes = [&](OpeningStep step) {
            return std::ranges::find(leftOut, step) == leftOut.end();
        };
        for (;;) {
            opened.warnings = warningsOfLeftOut;
            try {
                Writes writes(books, opened.warnings);
                reach(OpeningStep::InUseFlags);
                if (opened.heldAlone && takes(OpeningStep::InUseFlags))
                    writes.run(OpeningStep::InUseFlags, [&] { clearInUseFlags(books); });
                reach(OpeningStep::DefaultRows);
                const int firstYear = year.fromYear.toInt();
                const int lastYear = year.toYear.toInt();
                if (!takes(OpeningStep::DefaultRows) || !writes.run(OpeningStep::DefaultRows, [&] {
                        opened.parameters = seedDefaults(books, firstYear, lastYear);
                    }))
                    opened.parameters = readParameters(books, firstYear, lastYear);
                reach(OpeningStep::Posting);
                if (takes(OpeningStep::Posting) && schema::TableExists(books, "ALEDGER")) {
                    writes.run(OpeningStep::Posting, [&] {
                        accounts::repostChanged(books, [&](accounts::RepostStep step) {
                            if (hooks.posting)
                                hooks.posting(step);
                        });
                    });
                }
                writes.commit();
                break;
            } catch (const EndedTheTransaction& ended) {
                leftOut.push_back(ended.step);
                if (!ended.warning.isEmpty())
                    warningsOfLeftOut << ended.warning;
            }
        }
    } catch (...) {
        books.close();
        throw;
    }

    reach(OpeningStep::MainWindow);
    if (hooks.showMainWindow)
        hooks.showMainWindow(opened);
    // A main window that found the books damaged has closed them and turned back.
    if (!books.isOpen())
        return std::nullopt;
    reach(OpeningStep::Leftovers);
    run(hooks.removeLeftovers);
    reach(OpeningStep::SpreadsheetEngine);
    run(hooks.startSpreadsheetEngine);
    return opened;
}

} // namespace company
