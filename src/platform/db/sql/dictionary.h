#pragma once

#include "platform/db/catalogue.h"

#include <memory>

namespace db::sql {

/// A column and what a write to it must respect.
struct TableColumn : Column {
    bool allowsEmpty = true;
    bool inKey = false;
};

struct Table {
    QString name;
    std::vector<TableColumn> columns;

    /// Null when the table has no such column.
    const TableColumn* find(const QString& column) const;
    /// Throws Error when it has none.
    const TableColumn& at(const QString& column) const;
};

/// Where the translation looks up the names that a statement uses.
class Dictionary {
public:
    virtual ~Dictionary() = default;

    /// Null when there is no such table.
    virtual std::shared_ptr<const Table> findTable(const QString& name) = 0;
    virtual std::optional<QString> queryText(const QString& name) = 0;

    /// Throws Error when there is no such table.
    std::shared_ptr<const Table> table(const QString& name);
};

} // namespace db::sql
