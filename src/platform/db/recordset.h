#pragma once

#include "platform/db/value.h"

#include <QStringList>

#include <memory>
#include <optional>

namespace db {

class Heading;
namespace engine {
class Session;
}
namespace sql {
struct Plan;
}

/// One row of a result. It owns its values and may outlive the result.
class Row {
public:
    int size() const { return static_cast<int>(m_values.size()); }
    /// Throws Error when the result has no such column.
    const Value& operator[](int column) const;
    /// By name, letter case aside, plain or as "TABLE.COLUMN"; throws Error when the result has no such
    /// column.
    const Value& operator[](const QString& column) const;

private:
    friend class engine::Session;
    friend class Recordset;

    std::shared_ptr<const Heading> m_heading;
    std::vector<Value> m_values;
    /// Which row of its table this is; known only in a recordset that can be changed.
    qint64 m_rowId = 0;
};

/// The rows of a query, all read when it was opened, and a cursor that starts on the first of them.
class Recordset {
public:
    /// Without columns or rows.
    Recordset() = default;

    /// A column is named by its alias, else by its own name, or as "TABLE.COLUMN" where two share a name.
    const QStringList& columnNames() const;
    /// The position of a column, addressed as in Row; -1 when there is none.
    int columnIndex(const QString& column) const;

    /// The rows that pass the filter.
    int count() const { return static_cast<int>(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }
    const Row& at(int row) const;
    const Row* begin() const { return m_rows.data(); }
    const Row* end() const { return m_rows.data() + m_rows.size(); }

    /// From -1, before the first row, to count(), after the last.
    int position() const { return m_position; }
    bool hasCurrent() const { return m_position >= 0 && m_position < count(); }
    const Row& current() const { return at(m_position); }
    /// Each move returns whether it ended on a row.
    bool moveTo(int row);
    bool moveFirst() { return moveTo(0); }
    bool moveLast() { return moveTo(count() - 1); }
    bool moveNext() { return moveTo(m_position + 1); }
    bool movePrevious() { return moveTo(m_position - 1); }

    /// Moves to the first row, from the current one on, that has all these values; else past the last row.
    bool find(const Fields& wanted);
    /// Shows only the rows that have all these values (every row, for none) and moves to the first.
    void filter(const Fields& wanted);
    /// Runs the query again, without a filter, and moves to the first row. This and the three below need the
    /// connection that gave the recordset to be still open.
    void requery();

    /// These write at once, and are for a recordset from Connection::edit. The new row becomes the last and
    /// the current one; after remove() the cursor is on the row that followed.
    void add(const Fields& fields);
    void update(const Fields& fields);
    void remove();

private:
    friend class Connection;

    Recordset(std::weak_ptr<engine::Session> session, QString sql, Params params, bool editable);
    const QString& editedTable() const;

    std::weak_ptr<engine::Session> m_session;
    QString m_sql;
    Params m_params;
    bool m_editable = false;
    std::shared_ptr<const sql::Plan> m_plan;

    std::vector<Row> m_rows;
    /// Every row, once there has been a filter.
    std::optional<std::vector<Row>> m_unfiltered;
    int m_position = 0;
};

} // namespace db
