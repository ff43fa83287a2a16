#pragma once

#include "sql/types.h"

#include <sqlite3.h>

#include <memory>

/// SQLCipher, and what the layer keeps in a file.
namespace db::engine {

/// The value of a cell or argument; the engine knows no dates, so `type` says whether a text is one.
Value read(sqlite3_value* value, sql::Type type);
/// A text or a date as the engine takes it.
QByteArray storedForm(const Value& value);

/// An open file that takes the engine's own SQL, and throws Error.
class File {
public:
    /// Reads nothing yet, and never creates the file.
    File(const QString& path, const QString& password);

    /// For texts of any number of statements.
    void script(const QString& sql);
    /// As script(), but tells of failure by its result.
    bool attempt(const QString& sql) noexcept;
    std::vector<std::vector<Value>> run(const QString& sql, const Params& params = {});
    /// The first cell of the first row, or Null.
    Value scalar(const QString& sql, const Params& params = {});

    bool inTransaction() const;
    int changedRows() const;
    /// The rows changed since the file was opened.
    qint64 totalChangedRows() const;
    qint64 lastRowId() const;

    /// Tells that the password has been proven by a first reading, so that a page that cannot be read from
    /// then on is damage and no question of the key.
    void noteReadable() { m_readable = true; }
    /// Whether the engine has met a page that it cannot trust since the file was opened. From then on the
    /// file takes no write at all, so that nothing is built on what was misread.
    bool isDamaged() const { return m_damaged; }
    /// For damage that a check of the caller's has found: throws it, as the engine's own would be.
    [[noreturn]] void failAsDamaged();

    /// Reads every page of each index of the table, the table's own rows too when asked, and throws as the
    /// engine does when one cannot be trusted. A read of the rows never goes through the indexes.
    void readThrough(const QString& table, bool rowsToo);

    /// A second connection to the same file that only reads, with a small cache of its own: for one long
    /// read on another thread while this connection goes on. It sees what was last committed.
    std::unique_ptr<File> reader() const;

private:
    friend class Statement;

    /// Throws the error for a result code that the engine just gave.
    [[noreturn]] void fail(int code);
    Error error(int code) const;

    QString m_name;
    QString m_folder;
    QString m_password;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> m_handle;
    bool m_readable = false;
    bool m_damaged = false;
};

class Statement {
public:
    Statement(File& file, const QString& sql);

    void bind(const Params& params);
    /// Whether there is another row.
    bool step();
    /// Fills `cells` from the first columns of the row at hand.
    void read(const std::vector<sql::Type>& types, std::vector<Value>& cells) const;
    qint64 integer(int column) const;
    /// A cell of the row at hand as the engine holds it, valid until the next step.
    sqlite3_value* cell(int column) const;
    int columnCount() const;
    /// Runs the statement to its end.
    std::vector<std::vector<Value>> allRows();
    /// Lets go of the file, and makes the statement ready to run again.
    void reset() noexcept;

private:
    File& m_file;
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> m_handle;
};

} // namespace db::engine
