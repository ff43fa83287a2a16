#pragma once

#include "sql/heading.h"
#include "sql/syntax.h"

namespace db::sql {

/// A table or query of a FROM clause.
struct Relation {
    /// What the statement calls it.
    QString name;
    Outputs columns;
    /// These two only for a table.
    std::shared_ptr<const Table> table;
    Term rowId;
};

/// The relations whose columns an expression can name.
struct Scope {
    const Scope* outer = nullptr;
    std::vector<Relation> relations;
    /// The select's own results, which a name means when no relation has it.
    const Outputs* results = nullptr;
};

/// One step in a flat chain of joins.
struct Link {
    QString source;
    int tableNumber = 0;
    /// Null exactly where an outer join found no row; empty for what is no table.
    QString rowId;
    bool outer = false;
    QString condition;
};
using Chain = std::vector<Link>;

/// A select in the engine's SQL, clause by clause, so that one which reads it can be merged into it.
struct Selection {
    Outputs outputs;
    bool distinct = false;
    bool grouped = false;
    std::optional<int> top;
    Chain from;
    QStringList where;
    QStringList groupBy;
    QStringList having;
    QStringList orderBy;

    /// Its columns are named c0, c1 and so on.
    QString sql() const;
};

/// Looks up the names of one statement and gives its expressions their types.
///
/// The engine builds a nested join, or a sorted or grouped subquery, whole before it looks at the conditions
/// around it. So joins are made flat and queries merged into their readers wherever that means the same.
class Binder {
public:
    Binder(Dictionary& dictionary, std::vector<Type> parameterTypes)
        : m_dictionary(dictionary), m_parameterTypes(std::move(parameterTypes)) {}

    Selection query(const Query& query, const Scope* outer = nullptr);
    /// The rows of `source` that meet `where`, with no outputs yet; its relations are added to `scope`.
    Selection rows(const Source& source, const std::optional<Expression>& where, Scope& scope);
    Term expression(const Expression& expression, const Scope& scope);
    /// The one table of an UPDATE or DELETE, which the engine knows only by its own name.
    Relation target(const Source& source);
    /// A select of all of `inner`, whose outputs can be changed without changing which rows it gives.
    Selection enclose(const Selection& inner);

private:
    /// What may be done with a query that stands first in a FROM clause.
    enum class Merge { Nothing, Ungrouped, AlsoGrouped };

    Selection select(const Select& select, const std::vector<Ordering>& orderBy, const Scope* outer);
    Selection compound(const Query& query, const Scope* outer);
    Selection derivedTable(const QString& sql, Outputs outputs);
    void addOutputs(const SelectItem& item, const Scope& scope, Outputs& outputs);
    void addCondition(const Expression& condition, const Scope& scope, Selection& selection);
    QStringList ordering(const std::vector<Ordering>& orderBy, const Outputs& outputs, const Scope& scope);

    Chain source(const Source& source, Merge merge, Scope& scope, Selection& reader);
    Chain join(const Source& join, Merge merge, Scope& scope, Selection& reader);
    Selection storedQuery(const QString& name);
    Selection singleColumn(const Query& query, const Scope& scope);

    Dictionary& m_dictionary;
    std::vector<Type> m_parameterTypes;
    int m_tables = 0;
    int m_storedQueries = 0;
};

} // namespace db::sql
