/*
 * Speaks to a year's encrypted file through the engine's C interface, without the program's own
 * database layer. The constructor opens and unlocks the file, and every later call uses that one
 * handle. Each result code goes through check, which turns an error into an exception with the
 * engine's message.
 */
#include "bench/plain_sql.h"

#include "bench/year.h"
#include "platform/db/connection.h"
#include "support/test_books.h"

#include <sqlite3.h>

#include <memory>

namespace bench {
namespace {

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

void check(sqlite3* handle, int code) {
    if (code != SQLITE_OK && code != SQLITE_ROW && code != SQLITE_DONE)
        throw values::Error(QString("Plain SQL: ") + sqlite3_errmsg(handle));
}

// Compiles only the first statement in the text; several at once need run. The statement finalises
// itself, which must happen before the handle is closed.
Statement prepare(sqlite3* handle, const QString& sql) {
    sqlite3_stmt* statement = nullptr;
    check(handle, sqlite3_prepare_v2(handle, sql.toUtf8(), -1, &statement, nullptr));
    return {statement, sqlite3_finalize};
}

bool step(const Statement& statement) {
    const int code = sqlite3_step(statement.get());
    check(sqlite3_db_handle(statement.get()), code);
    return code == SQLITE_ROW;
}

// A NULL cell gives a null QString.
QString textOf(const Statement& statement, int column) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), column)));
}

} // namespace

PlainSql::PlainSql(const Year& year) : PlainSql(year.path()) {}

PlainSql::PlainSql(const QString& path) {
    // Without the create flag, a missing file is an error and not a new, empty database.
    const int code = sqlite3_open_v2(path.toUtf8(), &m_handle, SQLITE_OPEN_READWRITE, nullptr);
    check(m_handle, code);
    // The key has to come before anything reads the file. The final SELECT does read it, so a
    // wrong key fails here and not in the middle of a timed statement. A negative cache size
    // counts KiB: 131072 of them are 128 MiB.
    run("PRAGMA key = " + db::quoted(support::TestBooks::password()) + ";" + db::kCipherPragmas +
        "PRAGMA synchronous = EXTRA; PRAGMA secure_delete = OFF; PRAGMA cache_size = -131072; PRAGMA "
        "temp_store = MEMORY;"
        "SELECT count(*) FROM sqlite_master");
}

PlainSql::~PlainSql() {
    sqlite3_close(m_handle);
}

void PlainSql::run(const QString& sql) {
    check(m_handle, sqlite3_exec(m_handle, sql.toUtf8(), nullptr, nullptr, nullptr));
}

// The values are dropped, but each is converted, so that the time includes handing the data over.
// A NULL takes the number's path and reads as 0.
int PlainSql::fetch(const QString& sql) {
    const Statement statement = prepare(m_handle, sql);
    const int columns = sqlite3_column_count(statement.get());
    int rows = 0;
    for (; step(statement); ++rows) {
        for (int column = 0; column < columns; ++column) {
            if (sqlite3_column_type(statement.get(), column) == SQLITE_TEXT)
                textOf(statement, column);
            else
                sqlite3_column_double(statement.get(), column);
        }
    }
    return rows;
}

QString PlainSql::text(const QString& sql) {
    const Statement statement = prepare(m_handle, sql);
    return step(statement) ? textOf(statement, 0) : QString();
}

} // namespace bench
