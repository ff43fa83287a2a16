#pragma once

#include "platform/db/error.h"
#include "platform/db/recordset.h"
#include "platform/db/value.h"

#include <functional>
#include <memory>
#include <optional>

namespace db {

/// What pins the file format; a program that opens a file by other means runs these right after the key.
inline constexpr const char* kCipherPragmas =
    "PRAGMA cipher_page_size = 4096; PRAGMA kdf_iter = 64000; PRAGMA cipher_hmac_algorithm = HMAC_SHA1; "
    "PRAGMA cipher_kdf_algorithm = PBKDF2_HMAC_SHA1;";

/// One password-protected database file. Statements are written in the program's SQL dialect, with `?` for
/// each parameter; every failure is thrown as an Error, and a statement that fails changes nothing.
///
/// The dialect is SELECT (with DISTINCT, TOP, INNER and LEFT JOIN, subqueries and UNION), INSERT, UPDATE and
/// DELETE (both also across a join), and the definitions that Catalogue lists. Its own points:
///   - Texts compare without regard to the case of A to Z. A text that is compared with a number or a date is
///     read as one, and matches nothing when it is none. A date is written #14/Dec/2026#, day first.
///   - `+` joins two texts and adds anything else, and gives Null for a Null; `&` takes Null as no text.
///   - The functions are ABS, FORMAT, IIF, ISDATE, LEN, MID, ROUND (half to even), STR, TRIM and VAL, and the
///     totals COUNT, MAX, MIN and SUM. A table's ROWID gives the order in which its rows were written.
///   - INSERT ... SELECT without a list of columns matches them by name.
///   - Whatever is written is converted to its column's type, or refused with the column's name.
class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    /// Whether other running copies of the program may have the file open while this connection has.
    enum class Use { Shared, Sole };

    /// Opens a file that exists, and neither creates nor changes one. For sole use it throws Error of kind
    /// InUse, before it reads anything, when another copy has the file open for sole use, and holds the file
    /// against them until it is closed.
    void open(const QString& path, const QString& password, Use use = Use::Shared);
    /// Makes and opens an empty file where there is none yet.
    void create(const QString& path, const QString& password);
    void close();
    bool isOpen() const;
    /// Whether the engine has found the file damaged since it was opened. The connection then writes nothing
    /// more to it, and every write throws Error of kind Damaged, until it is opened again.
    bool isDamaged() const;

    /// Runs a statement and returns the number of rows that it changed.
    int execute(const QString& sql, const Params& params = {});
    /// Adds one row; the columns not named get their defaults.
    void insert(const QString& table, const Fields& fields);

    /// Reads the whole result.
    Recordset query(const QString& sql, const Params& params = {});
    /// As query(), for a SELECT from one table whose rows are to be changed through the recordset.
    Recordset edit(const QString& sql, const Params& params = {});
    /// The result's first row, if it has one.
    std::optional<Row> firstRow(const QString& sql, const Params& params = {});
    /// The first cell of the first row; Null when there is no row.
    Value scalar(const QString& sql, const Params& params = {});
    /// Hands over the rows one at a time, without keeping them. `visit` may run other statements.
    void forEachRow(const QString& sql, const Params& params, const std::function<void(const Row&)>& visit);

private:
    friend class Catalogue;
    friend class RowTally;
    friend class Transaction;

    std::shared_ptr<engine::Session> m_session;
};

/// Rolls back what was written during its life, unless commit() was reached. Guards nest: only the outermost
/// commit makes anything lasting.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    /// For a statement that writes very many rows. Connection::execute keeps a copy of every page that it
    /// changes, so as to undo that one statement; this keeps none, so a failure ends the whole transaction,
    /// as a fault of the file does.
    int executeInBulk(const QString& sql, const Params& params = {});
    /// Throws Error when the writes did not last; the guard then still rolls back.
    void commit();
    /// Whether the whole transaction, of which this guard may be a part, has ended before its outermost
    /// guard: a fault of the file ends it, as does a failure in executeInBulk(). Every statement fails then,
    /// until that guard is gone.
    bool hasEnded() const;

private:
    std::weak_ptr<engine::Session> m_session;
    int m_level;
};

} // namespace db
