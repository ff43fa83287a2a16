#include "engine/session.h"

#include "sql/lexer.h"

#include <QFileInfo>

namespace db::engine {
namespace {

constexpr int kKeptStatements = 300;
constexpr qint64 kPageSize = 4096;

/// EXTRA also syncs the folder once the journal is deleted, which is the moment of the commit. Deleted rows
/// need no wiping in a file that is encrypted, but sorts must stay out of the unencrypted temporary folder.
constexpr const char* kSettings = "PRAGMA synchronous = EXTRA; PRAGMA cache_size = -131072; "
                                  "PRAGMA secure_delete = OFF; PRAGMA temp_store = MEMORY";

QString savepoint(int level) {
    return QStringLiteral("level%1").arg(level);
}

} // namespace

/// One run of a kept statement, which is left ready for the next however this one ends.
class Session::Run {
public:
    Run(Prepared& prepared, const Params& params) : m_prepared(prepared) {
        prepared.statement->bind(params);
        prepared.running = true;
    }
    ~Run() {
        m_prepared.statement->reset();
        m_prepared.running = false;
    }
    Q_DISABLE_COPY_MOVE(Run)

private:
    Prepared& m_prepared;
};

Session::Session(const QString& path, const QString& password, Mode mode)
    : m_soleUse(mode == Mode::OpenSole ? std::make_unique<SoleUse>(path) : nullptr), m_file(path, password),
      m_statements(kKeptStatements) {
    m_file.script(kSettings);
    if (mode == Mode::Create)
        atomically([this] { m_structure.ensureOwnTables(); });
    m_structure.tables(); // the first reading, which proves the password and undoes an interrupted write
    // The engine takes an empty file for a new one, and misses the end of the last page only when it gets
    // there.
    if (const QFileInfo file(path); file.size() == 0 || file.size() % kPageSize != 0)
        m_file.failAsDamaged();
    m_file.noteReadable();
    m_lockFile.emplace(path);
}

File& Session::file() {
    if (hasEndedTransaction())
        throw Error(Error::Kind::Io, "Nothing was written, because an earlier step failed.");
    return m_file;
}

Structure& Session::structure() {
    file();
    if (m_levels.empty())
        m_structure.noticeOutsideChanges();
    return m_structure;
}

std::shared_ptr<Session::Prepared> Session::prepare(const QString& sql, const Params& params, sql::Use use) {
    std::vector<sql::Type> types;
    types.reserve(params.size());
    QString key(QChar('A' + static_cast<int>(use)));
    for (const Value& param : params)
        key += QChar('0' + static_cast<int>(types.emplace_back(sql::typeOf(param))));
    key += ':' + sql;

    file();
    if (m_statementsGeneration == m_structure.generation()) {
        if (const auto* kept = m_statements.object(key); kept && !(*kept)->running)
            return *kept;
    }
    auto prepared = std::make_shared<Prepared>();
    prepared->plan = std::make_shared<const sql::Plan>(sql::translate(sql, types, use, structure()));
    if (prepared->plan->definition)
        return prepared;
    prepared->statement.emplace(m_file, prepared->plan->sql);
    if (std::exchange(m_statementsGeneration, m_structure.generation()) != m_structure.generation())
        m_statements.clear();
    m_statements.insert(key, new std::shared_ptr(prepared));
    return prepared;
}

bool Session::hasWritten() const {
    return !m_levels.empty() &&
           (m_file.totalChangedRows() != m_changedBefore || m_levels.front() != m_structure.generation());
}

void Session::writeAfter(std::function<void()> reading) {
    m_readers.push_back(std::move(reading));
}

void Session::awaitReaders() {
    for (const std::function<void()>& reading : std::exchange(m_readers, {}))
        reading();
}

int Session::execute(const QString& sql, const Params& params, Undo undo) {
    awaitReaders();
    int changed = 0;
    if (m_levels.empty()) { // so that the structure cannot change between the translation and the write
        atomically([&] { changed = execute(sql, params); });
        return changed;
    }
    const std::shared_ptr<Prepared> prepared = prepare(sql, params, sql::Use::Read);
    const sql::Plan& plan = *prepared->plan;
    if (plan.heading)
        sql::reject("A SELECT changes nothing, and cannot be executed.");

    // When one of our functions refuses a row, the engine keeps those before it.
    const bool mayStopHalfway = plan.changesManyRows && undo == Undo::ByItself;
    if (plan.definition)
        atomically([&] { m_structure.apply(*plan.definition); });
    else if (mayStopHalfway)
        atomically([&] { changed = change(*prepared, params); });
    else
        changed = change(*prepared, params);
    return changed;
}

void Session::insert(const QString& table, const Fields& fields) {
    QStringList columns;
    Params params;
    params.reserve(fields.size());
    for (const Field& field : fields) {
        columns << sql::bracketed(field.column);
        params.push_back(field.value);
    }
    const QString marks = QStringLiteral(",?").repeated(columns.size()).mid(1);
    execute("INSERT INTO " + sql::bracketed(table) + " (" + columns.join(',') + ") VALUES (" + marks + ')',
            params);
}

int Session::change(Prepared& prepared, const Params& params) {
    const Run run(prepared, params);
    const auto rows = prepared.statement->allRows();
    if (prepared.plan->sqlPerRow.isEmpty())
        return m_file.changedRows();

    Statement update(m_file, prepared.plan->sqlPerRow);
    int changed = 0;
    for (const Params& row : rows) {
        update.bind(row);
        update.step();
        update.reset();
        changed += m_file.changedRows();
    }
    return changed;
}

void Session::readRow(const Statement& statement, const sql::Plan& plan, Row& row) {
    statement.read(plan.heading->types(), row.m_values);
    if (!plan.editedTable.isEmpty())
        row.m_rowId = statement.integer(row.size());
    if (!row.m_heading)
        row.m_heading = plan.heading;
}

std::shared_ptr<const sql::Plan> Session::select(const QString& sql, const Params& params, sql::Use use,
                                                 const Visitor& visit) {
    const std::shared_ptr<Prepared> prepared = prepare(sql, params, use);
    if (!prepared->plan->heading)
        sql::reject("Only a SELECT gives rows.");
    const Run run(*prepared, params);
    Row row;
    while (prepared->statement->step()) {
        readRow(*prepared->statement, *prepared->plan, row);
        if (!visit(row))
            break;
    }
    return prepared->plan;
}

Row Session::reread(const sql::Plan& plan, Params params, qint64 rowId) {
    Statement statement(file(), plan.sqlOfOneRow);
    params.emplace_back(rowId);
    statement.bind(params);
    if (!statement.step())
        sql::reject(QStringLiteral("The row is no longer in %1.").arg(plan.editedTable));
    Row row;
    readRow(statement, plan, row);
    return row;
}

int Session::begin() {
    const int level = static_cast<int>(m_levels.size()) + 1;
    // The write lock is taken at once, so that a locked file shows before anything has been done.
    file().script(level == 1 ? "BEGIN IMMEDIATE" : "SAVEPOINT " + savepoint(level));
    m_levels.push_back(m_structure.generation());
    try {
        if (level == 1)
            m_structure.noticeOutsideChanges();
    } catch (...) {
        rollBack(level);
        throw;
    }
    m_levels.back() = m_structure.generation();
    if (level == 1)
        m_changedBefore = m_file.totalChangedRows();
    return level;
}

void Session::commit(int level) {
    if (level != std::ssize(m_levels))
        sql::reject("A transaction was committed out of turn.");
    awaitReaders();
    file().script(level == 1 ? "COMMIT" : "RELEASE " + savepoint(level));
    m_levels.pop_back();
}

void Session::rollBack(int level) noexcept {
    if (level > std::ssize(m_levels))
        return;
    if (m_levels[level - 1] != m_structure.generation())
        m_structure.forget();
    m_levels.resize(level - 1);
    // A level that cannot be undone by itself takes the whole transaction with it.
    if (level == 1 || !m_file.attempt(QStringLiteral("ROLLBACK TO %1; RELEASE %1").arg(savepoint(level))))
        abandon();
}

void Session::atomically(const std::function<void()>& work) {
    const int level = begin();
    try {
        work();
        commit(level);
    } catch (...) {
        rollBack(level);
        throw;
    }
}

std::shared_ptr<Session> openSession(const std::weak_ptr<Session>& session) {
    std::shared_ptr<Session> open = session.lock();
    if (!open)
        sql::reject("The database is not open.");
    return open;
}

} // namespace db::engine
