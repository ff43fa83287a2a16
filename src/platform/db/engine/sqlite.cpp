#include "engine/sqlite.h"

#include "engine/functions.h"
#include "platform/db/connection.h"
#include "sql/term.h"

#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>

namespace db::engine {
namespace {

/// Long enough for another copy of the program to finish a save, short enough not to look like a hang.
constexpr int kBusyMilliseconds = 1500;

int bindValue(sqlite3_stmt* statement, int number, const Value& value) {
    if (value.isNull())
        return sqlite3_bind_null(statement, number);
    if (value.isNumber()) {
        if (!std::isfinite(value.number()))
            throw Error(Error::Kind::Constraint, "A number is too large to be kept.");
        return sqlite3_bind_double(statement, number, value.number());
    }
    const QByteArray text = storedForm(value);
    return sqlite3_bind_text(statement, number, text.constData(), text.size(), SQLITE_TRANSIENT);
}

/// The engine knows a full disk only when a write says so, and not when a sync does or a quota is used up.
int withSystemCause(int code, int cause) {
    const bool writing = code == SQLITE_IOERR_WRITE || code == SQLITE_IOERR_FSYNC;
    return writing && (cause == ENOSPC || cause == EDQUOT) ? SQLITE_FULL : code;
}

bool isReadOnlyFolder(const QString& folder) {
    return ::faccessat(AT_FDCWD, QFile::encodeName(folder).constData(), W_OK, AT_EACCESS) != 0 &&
           (errno == EACCES || errno == EROFS || errno == EPERM);
}

} // namespace

Value read(sqlite3_value* value, sql::Type type) {
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL: return {};
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: return sqlite3_value_double(value);
    default: break;
    }
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
    const int size = sqlite3_value_bytes(value);
    if (type == sql::Type::Date) {
        if (const std::optional<Moment> moment = sql::storedMoment({bytes, static_cast<size_t>(size)}))
            return *moment;
    }
    return QString::fromUtf8(bytes, size);
}

QByteArray storedForm(const Value& value) {
    return (value.isDate() ? sql::storedText({value.date(), value.time()}) : value.text()).toUtf8();
}

File::File(const QString& path, const QString& password)
    : m_name(QFileInfo(path).fileName()), m_folder(QFileInfo(path).absolutePath()), m_password(password),
      m_handle(nullptr, sqlite3_close_v2) {
    // Keeping count of memory takes a lock at each allocation. It can be turned off only before first use.
    [[maybe_unused]] static const int configured = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);

    // Without a key the engine would write the file in the clear.
    if (password.isEmpty())
        throw Error(Error::Kind::Unreadable, QStringLiteral("%1 needs a password.").arg(m_name));
    sqlite3* handle = nullptr;
    int code = sqlite3_open_v2(QFile::encodeName(QFileInfo(path).absoluteFilePath()).constData(), &handle,
                               SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    m_handle.reset(handle);
    if (!handle)
        throw std::bad_alloc();
    const QByteArray key = password.toUtf8();
    if (code == SQLITE_OK)
        code = sqlite3_key(handle, key.constData(), key.size());
    if (code == SQLITE_OK)
        code = addFunctions(handle);
    if (code != SQLITE_OK)
        fail(code);
    sqlite3_extended_result_codes(handle, 1);
    sqlite3_busy_timeout(handle, kBusyMilliseconds);
    script(kCipherPragmas);
}

std::unique_ptr<File> File::reader() const {
    auto reader = std::make_unique<File>(m_folder + '/' + m_name, m_password);
    reader->script("PRAGMA query_only = 1; PRAGMA cache_size = -8192; PRAGMA temp_store = MEMORY");
    // This connection has proven the password already.
    reader->m_readable = true;
    return reader;
}

void File::readThrough(const QString& table, bool rowsToo) {
    const QString name = sql::identifier(table);
    // A count by ROWID goes through the table's own pages, as a count of an index's columns in their order
    // goes through the pages of that index.
    if (rowsToo)
        scalar("SELECT COUNT(*) FROM " + name + " WHERE ROWID > 0");
    for (const auto& index :
         run("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = ?", {table})) {
        const QString indexName = sql::identifier(index[0].text());
        QStringList columns;
        for (const auto& column : run("PRAGMA index_info(" + indexName + ')'))
            columns << sql::identifier(column[2].text());
        scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT %3 FROM %1 INDEXED BY %2 ORDER BY %3)")
                   .arg(name, indexName, columns.join(", ")));
    }
}

void File::script(const QString& sql) {
    if (!attempt(sql))
        fail(sqlite3_extended_errcode(m_handle.get()));
}

bool File::attempt(const QString& sql) noexcept {
    return sqlite3_exec(m_handle.get(), sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::vector<std::vector<Value>> File::run(const QString& sql, const Params& params) {
    Statement statement(*this, sql);
    statement.bind(params);
    return statement.allRows();
}

Value File::scalar(const QString& sql, const Params& params) {
    const auto rows = run(sql, params);
    return rows.empty() ? Value() : rows.front().front();
}

bool File::inTransaction() const {
    return sqlite3_get_autocommit(m_handle.get()) == 0;
}

int File::changedRows() const {
    return sqlite3_changes(m_handle.get());
}

qint64 File::totalChangedRows() const {
    return sqlite3_total_changes(m_handle.get());
}

qint64 File::lastRowId() const {
    return sqlite3_last_insert_rowid(m_handle.get());
}

void File::fail(int code) {
    const Error failure = error(code);
    if (failure.kind() == Error::Kind::Damaged)
        failAsDamaged();
    // After a fault of the file itself the engine keeps or ends the transaction as it sees fit. Always ending
    // it means that no caller can skip the failed step and commit the rest.
    if (failure.isFaultOfFile() && inTransaction())
        attempt("ROLLBACK");
    throw Error(failure);
}

void File::failAsDamaged() {
    if (inTransaction())
        attempt("ROLLBACK");
    // The engine itself then refuses every write, whichever way it comes, even the start of a transaction.
    m_damaged = true;
    attempt("PRAGMA query_only = 1");
    throw Error::damaged(m_name);
}

Error File::error(int code) const {
    using Kind = Error::Kind;
    const auto about = [this](Kind kind, const char* message) {
        return Error(kind, QString(message).arg(m_name));
    };
    const QString detail = QString::fromUtf8(sqlite3_errmsg(m_handle.get()));
    if (code == SQLITE_CONSTRAINT_UNIQUE)
        return {Kind::Constraint, "Two rows would have the same key: " + detail.section(": ", 1) + '.'};

    // A page that fails its authentication is reported as an error without a text of its own.
    if (code == SQLITE_ERROR && detail == sqlite3_errstr(SQLITE_ERROR))
        code = SQLITE_CORRUPT;

    // Deleting the journal is the commit, and only the wait for the disk comes after it.
    if (code == SQLITE_IOERR_DIR_FSYNC)
        return about(Kind::Io, "The change was written to %1, but the disk did not confirm it. "
                               "See whether it is there before you make it again.");
    if (code == SQLITE_READONLY_DBMOVED)
        return about(Kind::ReadOnly, "%1 has been moved or replaced since it was opened.");
    code = withSystemCause(code, sqlite3_system_errno(m_handle.get()));

    constexpr int kPrimaryCode = 0xff;
    switch (code & kPrimaryCode) {
    case SQLITE_CONSTRAINT: return {Kind::Constraint, detail};
    case SQLITE_NOTADB:
        if (m_readable)
            return Error::damaged(m_name);
        return about(Kind::Unreadable,
                     "%1 cannot be read: the password is wrong, or it is no database file.");
    case SQLITE_CORRUPT: return Error::damaged(m_name);
    case SQLITE_BUSY: return about(Kind::Locked, "%1 is locked by another program.");
    case SQLITE_PERM:
    case SQLITE_READONLY:
        if (m_damaged)
            return Error::damaged(m_name);
        return about(Kind::ReadOnly, "%1 is read-only. Allow writing to it, and start the program again.");
    case SQLITE_FULL: return about(Kind::DiskFull, "%1 cannot be written: the disk is full.");
    case SQLITE_CANTOPEN:
        if (isReadOnlyFolder(m_folder))
            return about(Kind::Io, "%1 cannot be written: its folder is read-only.");
        return about(Kind::Io, "%1, or its journal in the same folder, cannot be opened.");
    case SQLITE_IOERR: return about(Kind::Io, "The disk failed while %1 was being read or written.");
    default: return {Kind::Statement, "The database refused a statement: " + detail + '.'};
    }
}

Statement::Statement(File& file, const QString& sql) : m_file(file), m_handle(nullptr, sqlite3_finalize) {
    sqlite3_stmt* handle = nullptr;
    const int code = sqlite3_prepare_v2(file.m_handle.get(), sql.toUtf8().constData(), -1, &handle, nullptr);
    m_handle.reset(handle);
    if (code != SQLITE_OK)
        file.fail(code);
}

void Statement::bind(const Params& params) {
    // The translation may have had no use for the last ones.
    const int count = std::min<int>(params.size(), sqlite3_bind_parameter_count(m_handle.get()));
    for (int at = 0; at < count; ++at) {
        if (const int code = bindValue(m_handle.get(), at + 1, params[at]); code != SQLITE_OK)
            m_file.fail(code);
    }
}

bool Statement::step() {
    const int code = sqlite3_step(m_handle.get());
    if (code != SQLITE_ROW && code != SQLITE_DONE)
        m_file.fail(code);
    return code == SQLITE_ROW;
}

void Statement::read(const std::vector<sql::Type>& types, std::vector<Value>& cells) const {
    cells.resize(types.size());
    for (size_t at = 0; at < types.size(); ++at)
        cells[at] = engine::read(sqlite3_column_value(m_handle.get(), static_cast<int>(at)), types[at]);
}

qint64 Statement::integer(int column) const {
    return sqlite3_column_int64(m_handle.get(), column);
}

sqlite3_value* Statement::cell(int column) const {
    return sqlite3_column_value(m_handle.get(), column);
}

int Statement::columnCount() const {
    return sqlite3_column_count(m_handle.get());
}

std::vector<std::vector<Value>> Statement::allRows() {
    const std::vector<sql::Type> asStored(sqlite3_column_count(m_handle.get()), sql::Type::Null);
    std::vector<std::vector<Value>> rows;
    while (step())
        read(asStored, rows.emplace_back());
    return rows;
}

void Statement::reset() noexcept {
    sqlite3_reset(m_handle.get());
}

} // namespace db::engine
