/*
 * Turns a parsed query into a Selection, the clauses of one SQL select for the engine, and writes
 * that out as text. Binding is recursive: select() binds its FROM first, which fills the scope
 * with relations, and then resolves the names in the other clauses against that scope and the ones
 * around it. A query read in a FROM is either merged into its reader, clauses and all, or enclosed
 * as a derived table. Tables and derived tables draw their numbers from one rising counter; the
 * numbers make the MSys aliases and also tell a join which tables its condition looks at.
 */
#include "sql/binder.h"

#include "platform/values/text.h"
#include "sql/parser.h"

#include <algorithm>
#include <span>

namespace db::sql {
namespace {

using Kind = Expression::Kind;
using values::sameText;

/// More than these in one statement means that a stored query reads itself.
constexpr int kMostStoredQueries = 16;
/// Unnamed results are called Expr1000, Expr1001 and so on, by their position.
constexpr int kFirstUnnamed = 1000;

QString tableAlias(int number) {
    return QStringLiteral("MSys%1").arg(number);
}

// The first link's own `outer` and `condition` are not written, as nothing stands before it to
// join to. The chain must have at least one link.
QString chainSql(const Chain& chain) {
    QString sql = chain.front().source;
    for (auto link = chain.begin() + 1; link != chain.end(); ++link) {
        sql += (link->outer ? " LEFT JOIN " : " JOIN ") + link->source;
        if (!link->condition.isEmpty())
            sql += " ON " + link->condition;
    }
    return sql;
}

Relation tableRelation(const Source& source, std::shared_ptr<const Table> table, const QString& qualifier,
                       int number) {
    // An alias replaces the table's name: the columns then answer to the alias and no longer to
    // the name.
    Relation relation{source.alias.isEmpty() ? source.name : source.alias};
    for (const TableColumn& column : table->columns)
        relation.columns.push_back({column.name, {relation.name}, columnTerm(qualifier, column, number)});
    relation.rowId = columnTerm(qualifier, {"rowid", ColumnType::Integer}, number);
    relation.table = std::move(table);
    return relation;
}

Relation queryRelation(const Source& source, Outputs columns) {
    const QString name = source.alias.isEmpty() ? source.name : source.alias;
    for (Output& column : columns) {
        // Added to the origins that the columns bring along, so that a column x of table T, read
        // through a query Q, answers to both Q.x and T.x.
        if (!name.isEmpty())
            column.origins << name;
    }
    return {name, std::move(columns)};
}

/// Adds the columns that answer to `name` to `found`, save those that only repeat one.
void collect(const Outputs& columns, const Name& name, std::vector<const Output*>& found) {
    // The same SQL means the same column: in a query that selects a column twice, its name finds
    // one match and is not ambiguous. The pointers lead into `columns`, which must not change
    // while they are used.
    for (const Output& column : columns) {
        if (column.name.size() == name.column.size() && sameText(column.name, name.column) &&
            (name.table.isEmpty() || column.origins.contains(name.table, Qt::CaseInsensitive)) &&
            (found.empty() || found.front()->term.sql != column.term.sql))
            found.push_back(&column);
    }
}

std::optional<Output> findIn(const Scope& scope, const Name& name) {
    // A relation's own name comes before that of a table inside one of the queries.
    const auto isNamed = [&](const Relation& relation) { return sameText(relation.name, name.table); };
    // Where a table T is joined with a query that itself reads T, T.x thus means the joined
    // table's column and is not ambiguous.
    const bool namesRelation = !name.table.isEmpty() && std::ranges::any_of(scope.relations, isNamed);

    std::vector<const Output*> found;
    for (const Relation& relation : scope.relations) {
        if (namesRelation && !isNamed(relation))
            continue;
        // Asked before the columns, and answered for tables alone, as a query has no row id.
        // Without a qualifier it needs a single relation, since with two it would be unclear whose
        // row is meant.
        if (relation.table && sameText(name.column, "ROWID") &&
            (namesRelation || (name.table.isEmpty() && scope.relations.size() == 1)))
            return Output{name.column, {relation.name}, relation.rowId};
        collect(relation.columns, name, found);
    }
    // Names of results come second: a source column hides a result of the same name.
    if (found.empty() && scope.results)
        collect(*scope.results, name, found);
    if (found.size() > 1)
        reject(QStringLiteral("%1 could mean more than one column.").arg(name.written()));
    return found.empty() ? std::nullopt : std::optional(*found.front());
}

// The innermost scope that knows the name wins, and a name that is ambiguous there is refused
// without looking further out. The result is a copy, because the list of outputs it may come from
// can still grow.
Output resolve(const Name& name, const Scope& innermost) {
    for (const Scope* scope = &innermost; scope; scope = scope->outer) {
        // An outer select's aggregate would be computed anew, over the rows of the inner one.
        if (auto column = findIn(*scope, name); column && (scope == &innermost || !column->term.isAggregate))
            return *column;
    }
    reject(QStringLiteral("There is no column %1.").arg(name.written()));
}

using Test = bool (*)(const Expression&);

// Looks through operands but not into a subquery's own select, so that an aggregate in there does
// not make the outer select a grouped one.
bool contains(const Expression& expression, Test test) {
    return test(expression) || std::ranges::any_of(expression.operands, [test](const Expression& operand) {
               return contains(operand, test);
           });
}

bool resultsContain(const Select& select, Test test) {
    return std::ranges::any_of(select.items, [test](const SelectItem& item) {
        return item.expression && contains(*item.expression, test);
    });
}

bool isAggregate(const Expression& expression) {
    return expression.kind == Kind::Call && isAggregateFunction(expression.word);
}

bool isSubquery(const Expression& expression) {
    return expression.query != nullptr;
}

} // namespace

QString Selection::sql() const {
    QStringList columns;
    // Named c0, c1 and so on by position; derivedTable() relies on these names to address the
    // columns from outside.
    for (const Output& output : outputs)
        columns << collated(output.term) + " AS c" + QString::number(columns.size());
    QString sql = (distinct ? "SELECT DISTINCT " : "SELECT ") + columns.join(", ");
    const auto addClause = [&sql](const char* keyword, const QStringList& parts, const char* separator) {
        if (!parts.isEmpty())
            sql += keyword + parts.join(separator);
    };
    if (!from.empty())
        sql += " FROM " + chainSql(from);
    // The conditions are joined as they stand, so each must already be enclosed if it holds an
    // operator that binds more loosely than AND.
    addClause(" WHERE ", where, " AND ");
    addClause(" GROUP BY ", groupBy, ", ");
    addClause(" HAVING ", having, " AND ");
    addClause(" ORDER BY ", orderBy, ", ");
    if (top)
        sql += " LIMIT " + QString::number(*top);
    return sql;
}

Selection Binder::query(const Query& query, const Scope* outer) {
    return query.selects.size() == 1 ? select(query.selects.front(), query.orderBy, outer)
                                     : compound(query, outer);
}

// The caller's scope receives the relations, so that further expressions can be bound against the
// same tables. The outputs stay empty.
Selection Binder::rows(const Source& from, const std::optional<Expression>& where, Scope& scope) {
    Selection selection;
    selection.from = source(from, Merge::Nothing, scope, selection);
    if (where)
        selection.where << expression(*where, scope).sql;
    return selection;
}

Relation Binder::target(const Source& source) {
    const std::shared_ptr<const Table> table = m_dictionary.table(source.name);
    return tableRelation(source, table, identifier(table->name), ++m_tables);
}

// SQLite takes an OFFSET only after a LIMIT. A grouped select with a top of 5 already ends in
// "LIMIT 5" and gets the offset alone; one without gets "LIMIT -1", which limits nothing.
Selection Binder::enclose(const Selection& inner) {
    // An offset keeps the engine from merging the two, which it gets wrong for some grouped selects.
    const char* barrier = !inner.grouped ? "" : inner.top ? " OFFSET 0" : " LIMIT -1 OFFSET 0";
    return derivedTable(inner.sql() + barrier, inner.outputs);
}

Selection Binder::derivedTable(const QString& sql, Outputs outputs) {
    const int number = ++m_tables;
    // With number 3 the second output becomes MSys3.c1. Names and origins stay, so the columns are
    // still found as before, but `isAggregate` is not carried over: from outside, a total is a
    // plain column.
    for (int index = 0; Output & output : outputs) {
        output.term = {.sql = QStringLiteral("%1.c%2").arg(tableAlias(number)).arg(index++),
                       .type = output.term.type,
                       .lastTable = number,
                       .longest = output.term.longest};
    }
    return {.outputs = std::move(outputs), .from = {{'(' + sql + ") AS " + tableAlias(number), number}}};
}

Selection Binder::select(const Select& select, const std::vector<Ordering>& orderBy, const Scope* outer) {
    const bool groups = !select.groupBy.empty() || select.having || resultsContain(select, isAggregate);
    const bool hasSubquery =
        resultsContain(select, isSubquery) || (select.where && contains(*select.where, isSubquery));

    Selection selection;
    Scope scope{outer};
    if (select.from) {
        // A grouped query cannot be merged into a select that groups too, as one select has one
        // GROUP BY.
        const Merge merge = groups || hasSubquery ? Merge::Ungrouped : Merge::AlsoGrouped;
        selection.from = source(*select.from, merge, scope, selection);
    }
    // Bound before the scope knows the results, so that a name in WHERE cannot mean one of them.
    if (select.where)
        addCondition(*select.where, scope, selection);

    // Points at the list while it grows: in SELECT a + 1 AS b, b * 2 AS c the second item finds
    // the first, and b stands for its whole term.
    scope.results = &selection.outputs;
    for (const SelectItem& item : select.items)
        addOutputs(item, scope, selection.outputs);
    if (selection.outputs.empty()) // of a table without columns
        reject("The query has no columns.");
    for (const Expression& key : select.groupBy)
        selection.groupBy << collated(expression(key, scope));
    if (select.having)
        selection.having << expression(*select.having, scope).sql;
    // Otherwise a merged query's order holds.
    if (!orderBy.empty() || groups || select.distinct)
        selection.orderBy = ordering(orderBy, selection.outputs, scope);

    // Stays set when a grouped query was merged, though this select groups nothing itself;
    // enclose() and source() go by it.
    selection.grouped = selection.grouped || groups;
    selection.distinct = select.distinct;
    selection.top = select.top;
    return selection;
}

Selection Binder::compound(const Query& query, const Scope* outer) {
    std::vector<Selection> parts;
    for (const Select& part : query.selects) {
        const Selection bound = select(part, {}, outer);
        // SQLite allows no ORDER BY or LIMIT inside a part of a union. The order can come from a
        // stored query merged into the part.
        parts.push_back(bound.top || !bound.orderBy.isEmpty() ? enclose(bound) : bound);
    }
    Outputs outputs = parts.front().outputs;
    for (const Selection& part : parts) {
        // Checked before the columns are paired by position. The names are those of the first
        // select, and the types are widened part by part.
        if (part.outputs.size() != outputs.size())
            reject("The selects of a union differ in their number of columns.");
        for (size_t at = 0; at < outputs.size(); ++at)
            outputs[at].term = {.type = commonType(outputs[at].term.type, part.outputs[at].term.type)};
    }

    QString sql;
    for (size_t index = 0; index < parts.size(); ++index) {
        // Needs the common types of all the parts, hence a second pass.
        for (size_t at = 0; Output & output : parts[index].outputs)
            output.term = converted(output.term, outputs[at++].term.type, {});
        if (index > 0)
            sql += query.selects[index].keepsRepeats ? " UNION ALL " : " UNION ";
        sql += parts[index].sql();
    }
    // Enclosed so that the order may use expressions over the union's columns, which SQLite does
    // not take directly after a union.
    Selection all = derivedTable(sql, outputs);
    all.orderBy = ordering(query.orderBy, all.outputs, {.outer = outer, .results = &all.outputs});
    return all;
}

void Binder::addOutputs(const SelectItem& item, const Scope& scope, Outputs& outputs) {
    if (!item.expression) {
        bool found = false;
        for (const Relation& relation : scope.relations) {
            if (item.table.isEmpty() || sameText(item.table, relation.name)) {
                outputs.insert(outputs.end(), relation.columns.begin(), relation.columns.end());
                found = true;
            }
        }
        if (!found)
            reject(QStringLiteral("The query reads no table %1.").arg(item.table));
    } else if (item.expression->kind == Kind::Column && item.alias.isEmpty()) {
        // Keeps its origins, so that it can still be addressed with its table's name; a column
        // given an alias goes the other way and loses them.
        Output column = resolve(item.expression->name, scope);
        column.name = item.expression->name.column;
        outputs.push_back(std::move(column));
    } else {
        // Counts the columns that a "*" has put in: after a "*" over four columns the next unnamed
        // result is Expr1004.
        const QString unnamed = QStringLiteral("Expr%1").arg(kFirstUnnamed + outputs.size());
        outputs.push_back(
            {item.alias.isEmpty() ? unnamed : item.alias, {}, expression(*item.expression, scope)});
    }
}

/// A condition on a merged query's totals picks groups; any other picks rows, and so can use their keys.
void Binder::addCondition(const Expression& condition, const Scope& scope, Selection& selection) {
    // Split so that each part finds its own place. Over a merged query with key k and total t, k =
    // 1 AND t > 5 puts k = 1 into WHERE and t > 5 into HAVING. An OR stays whole.
    if (condition.kind == Kind::Logic && condition.word == "AND") {
        for (const Expression& operand : condition.operands)
            addCondition(operand, scope, selection);
        return;
    }
    const Term term = expression(condition, scope);
    (selection.grouped && term.isAggregate ? selection.having : selection.where) << term.sql;
}

QStringList Binder::ordering(const std::vector<Ordering>& orderBy, const Outputs& outputs,
                             const Scope& scope) {
    QStringList keys;
    for (const auto& [key, descending] : orderBy) {
        std::vector<const Output*> results;
        // Here a result comes before a source column, the reverse of findIn(): SELECT a AS b ...
        // ORDER BY b sorts by a, even if the table has a b.
        if (key.kind == Kind::Column && key.name.table.isEmpty()) {
            collect(outputs, key.name, results);
        } else if (key.literal.isNumber()) {
            // Counted from 1, and a fraction is cut off: 2 and 2.5 both mean outputs[1] where
            // there are three results.
            const double position = key.literal.number();
            if (position < 1 || position > static_cast<double>(outputs.size()))
                reject(QStringLiteral("There is no column %1 to order by.").arg(key.literal.text()));
            results.push_back(&outputs[static_cast<size_t>(position) - 1]);
        }
        const Term term = results.size() == 1 ? results.front()->term : expression(key, scope);
        keys << collated(term) + (descending ? " DESC" : "");
    }
    return keys;
}

Chain Binder::source(const Source& source, Merge merge, Scope& scope, Selection& reader) {
    if (!source.joined.empty())
        return join(source, merge, scope, reader);

    // A table hides a stored query of the same name.
    if (const auto table = source.query ? nullptr : m_dictionary.findTable(source.name)) {
        const int number = ++m_tables;
        scope.relations.push_back(tableRelation(source, table, tableAlias(number), number));
        return {{identifier(table->name) + " AS " + tableAlias(number), number,
                 scope.relations.back().rowId.sql}};
    }

    // A query in FROM is bound against the outer scope and not this one, so it cannot see the
    // relations beside it.
    Selection inner = source.query ? query(*source.query, scope.outer) : storedQuery(source.name);
    // Totals without group keys stay apart: they give one row even over no rows, so a condition
    // such as 1 = 0, moved inside, would empty the total instead of dropping its row.
    const bool merges = merge != Merge::Nothing && !inner.distinct && !inner.top && !inner.from.empty() &&
                        (!inner.grouped || (merge == Merge::AlsoGrouped && !inner.groupBy.isEmpty()));
    if (merges)
        reader = inner;
    else
        inner = enclose(inner);
    reader.outputs.clear();
    scope.relations.push_back(queryRelation(source, std::move(inner.outputs)));
    return inner.from;
}

Chain Binder::join(const Source& join, Merge merge, Scope& scope, Selection& reader) {
    // The left side is bound first, which gives it the lower table numbers that the test below
    // relies on. It may merge, but not a grouped query, whose rows would be joined before they are
    // grouped. The right side never merges, as it would overwrite what the left put into the
    // reader.
    Chain chain = source(join.joined[0], std::min(merge, Merge::Ungrouped), scope, reader);
    Chain right = source(join.joined[1], Merge::Nothing, scope, reader);
    const Term condition = join.condition ? expression(*join.condition, scope) : Term{.sql = {}};

    // A LEFT JOIN (B LEFT JOIN C) is A LEFT JOIN B LEFT JOIN C, provided that B is found without looking at
    // C, and that no C is joined where there is no B.
    const auto rest = std::span(right).subspan(1);
    // Take B as MSys2 and C as MSys3: a condition on MSys1 and MSys2 has lastTable 2 and can stand
    // right after B, while one that reads MSys3 keeps the parentheses. A derived table has no
    // rowId to test, so an outer join to one that has more links behind it does not flatten.
    const bool flattens =
        condition.lastTable <= right.front().tableNumber &&
        (!join.outer || (!right.front().rowId.isEmpty() && std::ranges::all_of(rest, &Link::outer)));
    if (flattens && join.outer) {
        // Without this, a condition such as MSys2.k IS NULL would hold for a missing B and join
        // rows of C to it.
        for (Link& link : rest)
            link.condition += " AND " + right.front().rowId + " IS NOT NULL";
    } else if (!flattens && !rest.empty()) {
        // Takes the highest number inside, so that a later condition on any of the enclosed tables
        // still counts as looking no further than this link.
        right = {{'(' + chainSql(right) + ')', right.back().tableNumber}};
    }
    right.front().outer = join.outer;
    right.front().condition = condition.sql;
    chain.insert(chain.end(), right.begin(), right.end());
    return chain;
}

Selection Binder::storedQuery(const QString& name) {
    const std::optional<QString> text = m_dictionary.queryText(name);
    if (!text)
        reject(QStringLiteral("There is no table or query %1.").arg(name));
    // Counts the stored queries read in the whole statement, not their depth, and must come before
    // the parsing and binding, which would otherwise recurse without end.
    if (++m_storedQueries > kMostStoredQueries)
        reject(QStringLiteral("The query %1 is built on itself.").arg(name));
    return query(parseStoredQuery(*text));
}

Selection Binder::singleColumn(const Query& subquery, const Scope& scope) {
    Selection selection = query(subquery, &scope);
    if (selection.outputs.size() != 1)
        reject("A subquery in an expression must give one column.");
    return selection;
}

Term Binder::expression(const Expression& expression, const Scope& scope) {
    Terms operands;
    for (const Expression& operand : expression.operands)
        operands.push_back(this->expression(operand, scope));
    // A subquery may read any of the tables so far.
    const auto withSubquery = [&](const QString& sql, Type type) {
        // To be called once the subquery is bound, when m_tables has counted its tables. The high
        // number keeps join() from moving such a condition ahead of a table it may read.
        Term term = derivedTerm(sql, type, operands);
        term.lastTable = m_tables;
        return term;
    };

    switch (expression.kind) {
    case Kind::Literal: return constantTerm(expression.literal);
    case Kind::Parameter:
        // Numbered from 1, so that a parameter whose SQL is repeated, as BETWEEN does with its
        // first operand, still means the same value.
        return {'?' + QString::number(expression.parameter + 1), m_parameterTypes.at(expression.parameter)};
    case Kind::Column: return resolve(expression.name, scope).term;
    case Kind::Call: return call(expression.word, operands, expression.distinct);
    case Kind::Arithmetic: return arithmetic(expression.word, operands[0], operands[1]);
    case Kind::Comparison: return comparison(expression.word, operands[0], operands[1]);
    case Kind::Logic: return logic(expression.word, operands);
    case Kind::Not: return derivedTerm("(NOT " + operands[0].sql + ')', Type::Number, operands);
    case Kind::IsNull: return derivedTerm('(' + operands[0].sql + " IS NULL)", Type::Number, operands);
    case Kind::Between:
        return logic(
            "AND", {comparison(">=", operands[0], operands[1]), comparison("<=", operands[0], operands[2])});
    case Kind::Like: return like(operands);
    case Kind::Exists:
        return withSubquery("(EXISTS (" + query(*expression.query, &scope).sql() + "))", Type::Number);
    case Kind::Subquery: {
        const Selection inner = singleColumn(*expression.query, scope);
        return withSubquery('(' + inner.sql() + ')', inner.outputs.front().term.type);
    }
    case Kind::In: break;
    }
    if (!expression.query)
        return among(operands);
    Selection inner = singleColumn(*expression.query, scope);
    // A reference into `inner`, so that the conversion is part of the subquery's text when
    // inner.sql() writes it below.
    Term& candidate = inner.outputs.front().term;
    if (operands[0].type != Type::Null)
        candidate = converted(candidate, operands[0].type, {});
    // SQLite compares an IN by the collation of its left side, so that is where it is set.
    return withSubquery(QStringLiteral("(%1 IN (%2))").arg(collated(operands[0]), inner.sql()), Type::Number);
}

} // namespace db::sql
