#pragma once

#include "sql/term.h"

#include <QHash>

namespace db::sql {

/// A column of a table or of a query's result.
struct Output {
    QString name;
    /// The tables, aliases and queries through which it came, innermost first; any of them may be written
    /// before its name. A computed or renamed column has none.
    QStringList origins;
    Term term;
};
using Outputs = std::vector<Output>;

} // namespace db::sql

namespace db {

/// The names and types of a result's columns, shared by its rows.
class Heading {
public:
    explicit Heading(const sql::Outputs& outputs);

    const QStringList& names() const { return m_names; }
    const std::vector<sql::Type>& types() const { return m_types; }
    /// -1 when no column has the name, or different ones do.
    int indexOf(const QString& name) const;

private:
    QStringList m_names;
    std::vector<sql::Type> m_types;
    /// By every name that a column answers to, in capitals.
    QHash<QString, int> m_indexes;
};

} // namespace db
