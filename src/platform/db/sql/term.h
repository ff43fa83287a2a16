#pragma once

#include "sql/dictionary.h"
#include "sql/types.h"

namespace db::sql {

/// An expression in the engine's SQL, and what is known of it before it runs. What is known need not be
/// converted or checked row by row. The "msys_" functions that terms call are in engine/functions.cpp.
struct Term {
    /// Fit to be an operand as it stands.
    QString sql = "NULL";
    Type type = Type::Null;
    /// A bare column: cheap to repeat, and case-blind of itself.
    bool isColumn = false;
    bool isAggregate = false;
    /// The highest number among the statement's tables that it reads.
    int lastTable = 0;
    /// For a text, the most characters it can have.
    std::optional<qsizetype> longest;
    std::optional<Value> constant;
};
using Terms = std::vector<Term>;

/// A name as the engine takes it, whatever it holds.
QString identifier(const QString& name);
QString identifiers(const QStringList& names);

Term constantTerm(const Value& value);
/// `qualifier` is what the engine knows the column's table by.
Term columnTerm(const QString& qualifier, const Column& column, int tableNumber);
/// The term that `sql` computes from `operands`.
Term derivedTerm(const QString& sql, Type type, const Terms& operands);

/// Fails, naming `place`, on a value that is not of the type; without a place such a value becomes Null.
Term converted(const Term& term, Type type, const QString& place);
/// The type that can hold values of both.
Type commonType(Type a, Type b);
/// The term's SQL for a place where it is compared, grouped or sorted.
QString collated(const Term& term);
/// The term as it may be written into the column: of its type, and failing where the column refuses it.
Term fitted(const Term& term, const Table& table, const TableColumn& column);

Term arithmetic(const QString& symbol, const Term& left, const Term& right);
Term comparison(const QString& symbol, const Term& left, const Term& right);
Term logic(const QString& word, const Terms& operands);
Term like(const Terms& operands);
/// Whether the first term equals one of the others.
Term among(const Terms& operands);
Term call(const QString& function, const Terms& arguments, bool distinct);
bool isAggregateFunction(const QString& function);

} // namespace db::sql
