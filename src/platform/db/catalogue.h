#pragma once

#include "platform/db/connection.h"

#include <QStringList>

#include <functional>

#include <optional>
#include <vector>

namespace db {

enum class ColumnType { Double, Integer, Text, Date };

struct Column {
    QString name;
    ColumnType type = ColumnType::Text;
    /// The most characters that a text column takes; 0 for the other types.
    int size = 0;
    /// What a row gets that is written without this column.
    std::optional<double> defaultValue;

    bool operator==(const Column&) const = default;
};

struct Index {
    QString table;
    QString name;
    QStringList columns;

    bool operator==(const Index&) const = default;
};

/// The name under which a table's primary key is listed and dropped.
inline constexpr const char* kPrimaryKey = "PrimaryKey";

/// The two field properties that the layer acts on; any other is only kept.
/// A text field takes the empty text unless this is set to 0.
inline constexpr const char* kAllowZeroLength = "AllowZeroLength";
/// The same thing as the column's DEFAULT clause.
inline constexpr const char* kDefaultValue = "DefaultValue";

/// What an open file holds besides its rows. Names are compared without regard to letter case, and nothing
/// that the layer keeps for itself (named "MSys...") is listed.
///
/// Tables and keys are changed through Connection::execute:
///   CREATE TABLE t [(c DOUBLE | INTEGER | DATE | TEXT(n) [DEFAULT n] [WITH COMPRESSION], ...)]
///   ALTER TABLE t ADD COLUMN definition     the rows already there get Null
///   ALTER TABLE t ALTER COLUMN definition   costs nothing when the column has that definition; fails,
///                                           changing nothing, when a value does not fit the new one
///   ALTER TABLE t DROP COLUMN c             fails when a listed index uses the column
///   ALTER TABLE t ADD PRIMARY KEY (c, ...)  fails on a repeated or Null key, and when there is a key already
///   CREATE [UNIQUE] INDEX i ON t (c, ...),  DROP INDEX i ON t,  DROP TABLE t
/// Each either happens whole or not at all, also within a Transaction.
class Catalogue {
public:
    explicit Catalogue(Connection& connection) : m_connection(connection) {}

    /// In alphabetical order.
    QStringList tables() const;
    QStringList queries() const;
    /// Whether there is a table or a stored query of this name.
    bool contains(const QString& name) const;
    /// In the table's order; throws Error when there is no such table.
    std::vector<Column> columns(const QString& table) const;
    /// One entry for each index, the primary keys among them.
    std::vector<Index> indexes() const;

    /// The text must be a well-formed SELECT, but its names are looked up only when the query is read.
    void createQuery(const QString& name, const QString& sql);
    void deleteQuery(const QString& name);
    std::optional<QString> queryText(const QString& name) const;

    /// A property of a field, or of the table itself when `field` is empty; Null when it was never set.
    Value property(const QString& table, const QString& field, const QString& name) const;
    /// Creates or changes the property; writes nothing when it has that value.
    void setProperty(const QString& table, const QString& field, const QString& name, const Value& value);

    /// Makes sure of a private index on these columns. It is not listed, outlives changes to the table's
    /// other columns, and goes with any of its own. Costs nothing when it is there.
    void ensureSpeedIndex(const QString& table, const QStringList& columns);

    /// Runs `rewrite`, which writes the table anew, with the table's private indexes set aside, and makes
    /// them again after it: an index built once over all the rows is quicker than one kept up to date row by
    /// row. It happens whole or not at all, within the caller's transaction, so that a failure or a kill
    /// leaves the indexes in place.
    void rewriteWithoutSpeedIndexes(const QString& table, const std::function<void()>& rewrite);

    /// Of each group of rows that agree in all of `columns`, deletes all but the last written. A row with a
    /// Null in one of them is in no group. Returns the number deleted.
    int removeDuplicates(const QString& table, const QStringList& columns);

    /// Reads every page of the table's rows and of each of its indexes, those that the layer keeps for itself
    /// among them, and throws Error of kind Damaged when one cannot be trusted; the connection then writes
    /// nothing more. A step that writes the table thus meets damage before its first write, wherever in the
    /// table it lies. Rows long enough to go on in pages of their own are not read to their end.
    void readThrough(const QString& table) const;

    /// Reads the whole file and throws Error, of kind Damaged, unless it is sound; the connection then writes
    /// nothing more to it.
    void checkIntegrity() const;
    /// As checkIntegrity(), but leaves out the comparison of each index with its table: a quarter of the
    /// time. Every page is read, so that a damaged one shows wherever it is.
    void checkPages() const;

private:
    engine::Session& session() const;

    Connection& m_connection;
};

} // namespace db
