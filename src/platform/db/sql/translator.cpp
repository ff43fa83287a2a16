/*
 * Turns the text of one statement into a Plan. translate() parses the text, checks the number of
 * parameters and hands the body to the Translator overload for its kind. The binder resolves names
 * into terms, and values meant for a column go through fitted() before they are written into SQL.
 * An update of a single table is one engine statement; an update over a join is a select of new
 * values and row ids, with a second statement to run for each of its rows.
 */
#include "sql/translator.h"

#include "platform/values/text.h"
#include "sql/binder.h"
#include "sql/parser.h"

namespace db::sql {
namespace {

using values::sameText;

bool isOneTable(const Source& source) {
    return source.joined.empty() && !source.query;
}

/// The table among the statement's sources that a change goes to: the one called `name`, or else the first
/// that has `column`.
const Relation& changedRelation(const Scope& scope, const QString& name, const QString& column) {
    // A relation without a table is passed over. With a single relation and no name, the column is
    // not looked for; with several, the first table that has it wins. The result refers into
    // `scope`, whose relations must stay unchanged while it is used.
    for (const Relation& relation : scope.relations) {
        if (relation.table && (name.isEmpty() ? scope.relations.size() == 1 || relation.table->find(column)
                                              : sameText(relation.name, name)))
            return relation;
    }
    reject(QStringLiteral("The table to be changed is not among those named: %1")
               .arg(Name{name, column}.written()));
}

class Translator {
public:
    Translator(Dictionary& dictionary, const std::vector<Type>& parameterTypes)
        : m_dictionary(dictionary), m_binder(dictionary, parameterTypes) {}

    Plan operator()(const Query& query) {
        const Selection selection = m_binder.query(query);
        return {.sql = selection.sql(), .heading = std::make_shared<const Heading>(selection.outputs)};
    }

    Plan editable(const Query& query, int parameterCount) {
        Selection selection = m_binder.query(query);
        const std::optional<Source>& from = query.selects.front().from;
        if (query.selects.size() > 1 || !from || !isOneTable(*from) || selection.grouped ||
            selection.distinct)
            reject("Only the rows of a single table can be changed through a recordset.");

        // The heading is copied before the row id joins the outputs. The SQL of a query with two
        // columns thus yields three, the last of which the heading does not name.
        Plan plan{.heading = std::make_shared<const Heading>(selection.outputs),
                  .editedTable = m_dictionary.table(from->name)->name};
        const QString rowId = selection.from.front().rowId;
        selection.outputs.push_back({.term = {rowId, Type::Number}});
        plan.sql = selection.sql();
        // The row id replaces the query's own condition, so a row can be read again even when a
        // change made it stop matching. The query's parameters keep their numbers, as its outputs
        // may still use them: after two of them the row id is ?3.
        selection.where = QStringList{rowId + " = ?" + QString::number(parameterCount + 1)};
        selection.top.reset();
        plan.sqlOfOneRow = selection.sql();
        return plan;
    }

    Plan operator()(const Insert& insert) {
        const std::shared_ptr<const Table> table = m_dictionary.table(insert.table);
        Selection rows = insert.query ? m_binder.query(*insert.query) : Selection();
        // The outputs are changed below, and within a DISTINCT select that would change which rows
        // count as repeats.
        if (rows.distinct)
            rows = m_binder.enclose(rows);
        for (const Expression& value : insert.values)
            rows.outputs.push_back({.term = m_binder.expression(value, {})});

        QStringList columns = insertedColumns(insert, *table, rows.outputs);
        for (const TableColumn& column : table->columns) {
            // The added output is a Null, which fitted() turns into a refusal that names the
            // column. A key column with a default may be left out.
            if (column.inKey && !column.defaultValue && !columns.contains(column.name, Qt::CaseInsensitive)) {
                columns << column.name; // to be refused, as a Null that was written out would be
                rows.outputs.emplace_back();
            }
        }
        QStringList values;
        for (Output& output : rows.outputs) {
            // `values` grows by one each time round, so its size is the position of the current
            // output and of its column. The output is changed in place because rows.sql() selects
            // it.
            output.term = fitted(output.term, *table, table->at(columns[values.size()]));
            values << output.term.sql;
        }
        const QString source = insert.query ? rows.sql() : "VALUES (" + values.join(", ") + ')';
        return {.sql = QStringLiteral("INSERT INTO %1 (%2) %3")
                           .arg(identifier(table->name), identifiers(columns), source),
                .changesManyRows = insert.query.has_value(),
                .writtenRows = insert.query ? writtenRows(std::move(rows), columns, *table) : QString()};
    }

    Plan operator()(const Update& update) {
        Scope scope;
        const bool direct = isOneTable(update.source);
        Selection rows;
        if (direct)
            scope.relations.push_back(m_binder.target(update.source));
        else
            rows = m_binder.rows(update.source, update.where, scope);

        const Name& first = update.assignments.front().target;
        const Relation& changed = changedRelation(scope, first.table, first.column);
        QStringList settings;
        // Over a join, the new values are selected in the order of the assignments, and the row id
        // goes last. Setting A and B selects three outputs, which match in turn the ? of A, of B
        // and of the final WHERE rowid = ?.
        for (const auto& [target, value] : update.assignments) {
            if (!target.table.isEmpty() && !sameText(target.table, changed.name))
                reject("An update can change only one table.");
            const TableColumn& column = changed.table->at(target.column);
            const Term term = fitted(m_binder.expression(value, scope), *changed.table, column);
            rows.outputs.push_back({.term = term});
            settings << identifier(column.name) + " = " + (direct ? term.sql : QStringLiteral("?"));
        }
        const QString head = "UPDATE " + identifier(changed.table->name) + " SET " + settings.join(", ");
        if (direct)
            return {.sql = head + whereSql(update.where, scope), .changesManyRows = true};
        rows.outputs.push_back({.term = changed.rowId});
        return {.sql = rows.sql(), .sqlPerRow = head + " WHERE rowid = ?", .changesManyRows = true};
    }

    Plan operator()(const Delete& deletion) {
        Scope scope;
        Selection rows;
        if (isOneTable(deletion.source))
            scope.relations.push_back(m_binder.target(deletion.source));
        else
            rows = m_binder.rows(deletion.source, deletion.where, scope);

        const Relation& changed = changedRelation(scope, deletion.table, {});
        rows.outputs.push_back({.term = changed.rowId});
        // `rows` has no sources when the table stands alone. Otherwise IN takes the row ids as a
        // set, so a row that the join yields twice is still deleted once.
        const QString where =
            rows.from.empty() ? whereSql(deletion.where, scope) : " WHERE rowid IN (" + rows.sql() + ')';
        return {.sql = "DELETE FROM " + identifier(changed.table->name) + where, .changesManyRows = true};
    }

    Plan operator()(const Definition& definition) { return {.definition = definition}; }

private:
    QString whereSql(const std::optional<Expression>& where, const Scope& scope) {
        return where ? " WHERE " + m_binder.expression(*where, scope).sql : QString();
    }

    /// The select of the rows as `rows` would be written into `table`: every column in the table's order,
    /// each one that the insert leaves out at its default.
    static QString writtenRows(Selection rows, const QStringList& columns, const Table& table) {
        Outputs outputs;
        for (const TableColumn& column : table.columns) {
            // For a table of A, B and C and an insert into C and A, this picks output 1, the
            // default of B and output 0. It relies on `columns` and the outputs having the same
            // order.
            const auto given = std::ranges::find_if(
                columns, [&](const QString& name) { return sameText(name, column.name); });
            outputs.push_back(given != columns.end()
                                  ? rows.outputs[given - columns.begin()]
                                  : Output{.term = column.defaultValue ? constantTerm(*column.defaultValue)
                                                                       : constantTerm({})});
        }
        rows.outputs = std::move(outputs);
        return rows.sql();
    }

    static QStringList insertedColumns(const Insert& insert, const Table& table, const Outputs& outputs) {
        QStringList columns = insert.columns;
        if (columns.isEmpty() && insert.query) {
            for (const Output& output : outputs)
                columns << output.name;
        } else if (columns.isEmpty()) {
            for (const TableColumn& column : table.columns)
                columns << column.name;
        }
        if (columns.size() != std::ssize(outputs))
            reject(QStringLiteral("The number of values is not that of the columns of %1 they are for.")
                       .arg(table.name));
        // Each name is sought among those before it, whatever its case: in A, B, a the third
        // matches the first and is refused.
        for (qsizetype at = 1; at < columns.size(); ++at) {
            if (columns.first(at).contains(columns[at], Qt::CaseInsensitive))
                reject(QStringLiteral("%1.%2 is given two values.").arg(table.name, columns[at]));
        }
        return columns;
    }

    Dictionary& m_dictionary;
    Binder m_binder;
};

} // namespace

Plan translate(QStringView sql, const std::vector<Type>& parameterTypes, Use use, Dictionary& dictionary) {
    const Statement statement = parse(sql);
    if (statement.parameterCount != std::ssize(parameterTypes)) {
        reject(QStringLiteral("The statement has %1 parameters, but %2 were given.")
                   .arg(statement.parameterCount)
                   .arg(parameterTypes.size()));
    }
    Translator translator(dictionary, parameterTypes);
    const auto* query = std::get_if<Query>(&statement.body);
    // Use::Edit matters only to a query; another statement goes to its own overload whatever the
    // use.
    return query && use == Use::Edit ? translator.editable(*query, statement.parameterCount)
                                     : std::visit(translator, statement.body);
}

} // namespace db::sql
