#pragma once

#include "platform/db/connection.h"

#include <future>
#include <memory>

namespace db {

/// Compares, group by group, the rows that an INSERT ... SELECT would write into a table with the rows that
/// the table holds, without writing or keeping either. Rows belong to the group of their key columns.
///
/// Each row leaves a fingerprint of 128 bits of all its cells, as the table would store them: a Null is no
/// empty text, the case of a text counts, and so does the last bit of a number. Written rows add theirs to
/// their group and stored rows take theirs away, so that a group ends at zero when both sides hold the same
/// rows, each as often, in whatever order; a difference is missed only by a chance of one in 2^128.
class RowTally {
public:
    RowTally(Connection& connection, const QString& table, const QStringList& keyColumns);
    ~RowTally();
    RowTally(const RowTally&) = delete;
    RowTally& operator=(const RowTally&) = delete;

    /// Counts in the rows that this INSERT INTO the table ... SELECT would write. It fails as the insert
    /// would, on a value that the table refuses.
    void countIn(const QString& insert, const Params& params = {});
    /// Counts out every row that the table holds, and reads through the table's indexes too, so that damage
    /// anywhere in the table shows before the table is written. Within a transaction, which keeps every
    /// other writer away, and before anything has been written in it, it starts the count on a reader of
    /// its own beside the connection, and returns at once so that rows may be counted in meanwhile; the
    /// results, and the connection's next write and its commit, wait for it. Anywhere else, where a reader
    /// would not see what the connection sees, it counts on the connection itself.
    void countOutStored();

    /// The key cells of each group whose rows differ, in the order of `keyColumns`; the groups in no
    /// particular order.
    std::vector<std::vector<Value>> differingKeys() const;
    /// The number of groups that either side has.
    qsizetype groupCount() const;

private:
    struct Groups;
    /// The groups, with the stored rows counted out once their count has ended.
    Groups& settled() const;

    std::weak_ptr<engine::Session> m_session;
    QString m_table;
    /// Of the table, as the engine knows them.
    QStringList m_columns;
    std::vector<int> m_keyColumns;
    std::unique_ptr<Groups> m_groups;
    /// The stored rows' count while it runs.
    mutable std::future<std::unique_ptr<Groups>> m_stored;
};

} // namespace db
