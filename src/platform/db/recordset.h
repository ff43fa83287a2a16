#pragma once

#include "platform/db/value.h"

#include <QStringList>

namespace db {

/// One row of a result. It owns its values and may outlive the result.
class Row {
public:
    int size() const;
    const Value& operator[](int column) const;
    /// By name, letter case aside; throws Error when the result has no such column.
    const Value& operator[](const QString& column) const;
};

/// The rows of a query, all read when it was opened.
class Recordset {
public:
    const QStringList& columnNames() const;
    int count() const;
    bool isEmpty() const;
    const Row& at(int row) const;
    const Row* begin() const;
    const Row* end() const;
};

} // namespace db
