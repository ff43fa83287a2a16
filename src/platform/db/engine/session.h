#pragma once

#include "engine/structure.h"
#include "platform/db/lock_file.h"
#include "sql/translator.h"

#include <QCache>

#include <functional>

namespace db::engine {

/// A database file for as long as it is open: its transaction, and its statements, each translated once.
class Session {
public:
    enum class Mode { Open, OpenSole, Create };

    Session(const QString& path, const QString& password, Mode mode);

    /// These throw while the guards of a transaction that the engine gave up are still alive, so that the
    /// rest of an action is never written without its beginning.
    File& file();
    Structure& structure();
    bool isDamaged() const { return m_file.isDamaged(); }
    /// Whether the engine has ended the transaction while its levels are still open: SQLite keeps none open
    /// any more. Every statement fails then, until the levels have been rolled back.
    bool hasEndedTransaction() const { return !m_levels.empty() && !m_file.inTransaction(); }
    /// How many transactions are open, one within another.
    int depth() const { return static_cast<int>(m_levels.size()); }
    /// Whether the transaction has written anything yet, a row or the structure, at any of its levels.
    bool hasWritten() const;
    /// Holds every write and commit back until `reading` has ended: a reader of the file's own, which sees
    /// what was last committed, must end before this session changes what it reads. `reading` may throw.
    void writeAfter(std::function<void()> reading);

    /// Who takes back the rows that a statement wrote before it failed.
    enum class Undo { ByItself, ByCaller };
    int execute(const QString& sql, const Params& params, Undo undo = Undo::ByItself);
    void insert(const QString& table, const Fields& fields);

    /// Gets each row, and says whether it wants another.
    using Visitor = std::function<bool(const Row&)>;
    std::shared_ptr<const sql::Plan> select(const QString& sql, const Params& params, sql::Use use,
                                            const Visitor& visit);
    /// One row of an editable select, as it is now.
    Row reread(const sql::Plan& plan, Params params, qint64 rowId);

    /// Opens a transaction, or one more level of it, and returns its level for the two below.
    int begin();
    void commit(int level);
    void rollBack(int level) noexcept;
    /// Undoes the whole transaction; every statement then fails until its levels have been rolled back.
    void abandon() noexcept { m_file.attempt("ROLLBACK"); }
    /// Runs `work` so that it happens whole or not at all.
    void atomically(const std::function<void()>& work);

private:
    struct Prepared {
        std::shared_ptr<const sql::Plan> plan;
        std::optional<Statement> statement;
        bool running = false;
    };
    class Run;

    /// Waits for the readers of writeAfter(), and throws what they found wrong with the file.
    void awaitReaders();
    std::shared_ptr<Prepared> prepare(const QString& sql, const Params& params, sql::Use use);
    int change(Prepared& prepared, const Params& params);
    static void readRow(const Statement& statement, const sql::Plan& plan, Row& row);

    // In this order, so that statements end before the file closes, and the lock files go last: the hold of
    // sole use is taken before the file is opened.
    std::unique_ptr<SoleUse> m_soleUse;
    std::optional<LockFile> m_lockFile;
    File m_file;
    Structure m_structure{m_file};
    QCache<QString, std::shared_ptr<Prepared>> m_statements;
    int m_statementsGeneration = 0;
    /// For each open level of the transaction, the structure's generation at its start.
    std::vector<int> m_levels;
    /// The rows that the file had changed when the outermost level began.
    qint64 m_changedBefore = 0;
    /// Waits for the readers that writes must not overtake.
    std::vector<std::function<void()>> m_readers;
};

/// Throws Error when the connection has been closed.
std::shared_ptr<Session> openSession(const std::weak_ptr<Session>& session);

} // namespace db::engine
