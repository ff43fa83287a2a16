/*
 * Reads the rows of a query into memory and keeps a cursor, an optional filter and edits on that
 * copy. requery() fills the rows through the session, which is held weakly and opened anew for
 * each query or write. An edit goes to the database first, addressed by row id, and then the rows
 * in memory are brought in line, so that a write that throws leaves them as they were. Under a
 * filter the shown rows are picked from a full list, and the edits keep both lists in step.
 */
#include "platform/db/recordset.h"

#include "engine/session.h"
#include "platform/values/text.h"
#include "sql/lexer.h"

#include <algorithm>

namespace db {
namespace {

/// As "=" compares in a statement, except that Null is found by Null.
bool equal(const Value& cell, const Value& wanted) {
    const std::optional<Value> comparable = sql::convert(wanted, sql::typeOf(cell));
    if (comparable && cell.isText() && comparable->isText())
        return values::sameText(cell.text(), comparable->text());
    // A value that cannot be converted leaves `comparable` empty, and an empty optional equals no
    // cell.
    return comparable == cell;
}

bool matches(const Row& row, const Fields& wanted) {
    return std::ranges::all_of(wanted,
                               [&row](const Field& field) { return equal(row[field.column], field.value); });
}

} // namespace

const Value& Row::operator[](int column) const {
    if (column < 0 || column >= size())
        sql::reject(QStringLiteral("The result has no column number %1.").arg(column));
    return m_values[column];
}

const Value& Row::operator[](const QString& column) const {
    const int index = m_heading ? m_heading->indexOf(column) : -1;
    if (index < 0)
        sql::reject(QStringLiteral("The result has no column %1, or more than one.").arg(column));
    return m_values[index];
}

Recordset::Recordset(std::weak_ptr<engine::Session> session, QString sql, Params params, bool editable)
    : m_session(std::move(session)), m_sql(std::move(sql)), m_params(std::move(params)),
      m_editable(editable) {
    requery();
}

const QStringList& Recordset::columnNames() const {
    static const QStringList none;
    return m_plan ? m_plan->heading->names() : none;
}

int Recordset::columnIndex(const QString& column) const {
    return m_plan ? m_plan->heading->indexOf(column) : -1;
}

const Row& Recordset::at(int row) const {
    if (row < 0 || row >= count())
        sql::reject("There is no current row.");
    return m_rows[row];
}

bool Recordset::moveTo(int row) {
    // With three rows, moveTo(7) stops at 3 and returns false, and movePrevious() then lands on
    // row 2.
    m_position = std::clamp(row, -1, count());
    return hasCurrent();
}

bool Recordset::find(const Fields& wanted) {
    // The current row is tested too, so a search for the next match needs moveNext() first.
    const Row* found = std::find_if(begin() + std::max(m_position, 0), end(),
                                    [&wanted](const Row& row) { return matches(row, wanted); });
    return moveTo(static_cast<int>(found - begin()));
}

void Recordset::filter(const Fields& wanted) {
    // Saved by the first filter alone: a later one picks from the full list and does not narrow
    // the one before.
    if (!m_unfiltered)
        m_unfiltered = m_rows;
    m_rows.clear();
    std::ranges::copy_if(*m_unfiltered, std::back_inserter(m_rows),
                         [&wanted](const Row& row) { return matches(row, wanted); });
    moveFirst();
}

void Recordset::requery() {
    // Gathered apart, so that a query that throws leaves the old rows, plan and filter in place.
    std::vector<Row> rows;
    const sql::Use use = m_editable ? sql::Use::Edit : sql::Use::Read;
    m_plan = engine::openSession(m_session)->select(m_sql, m_params, use, [&rows](const Row& row) {
        rows.push_back(row);
        return true;
    });
    m_rows = std::move(rows);
    m_unfiltered.reset();
    moveFirst();
}

const QString& Recordset::editedTable() const {
    if (!m_editable)
        sql::reject("This recordset can only be read.");
    return m_plan->editedTable;
}

void Recordset::add(const Fields& fields) {
    const std::shared_ptr<engine::Session> session = engine::openSession(m_session);
    session->insert(editedTable(), fields);
    // Read back through the plan, and appended whatever the filter or the query's order would say
    // of it.
    m_rows.push_back(session->reread(*m_plan, m_params, session->file().lastRowId()));
    if (m_unfiltered)
        m_unfiltered->push_back(m_rows.back());
    moveLast();
}

void Recordset::update(const Fields& fields) {
    const qint64 rowId = current().m_rowId;
    QStringList settings;
    Params params;
    for (const Field& field : fields) {
        settings << sql::bracketed(field.column) + " = ?";
        params.push_back(field.value);
    }
    // Last, as its "?" stands after those of the settings.
    params.emplace_back(rowId);

    const std::shared_ptr<engine::Session> session = engine::openSession(m_session);
    session->execute(QStringLiteral("UPDATE %1 SET %2 WHERE ROWID = ?")
                         .arg(sql::bracketed(editedTable()), settings.join(", ")),
                     params);
    m_rows[m_position] = session->reread(*m_plan, m_params, rowId);
    // The row's position can differ between the two lists, so it is looked up by row id; a shown
    // row is in both.
    if (m_unfiltered)
        *std::ranges::find(*m_unfiltered, rowId, &Row::m_rowId) = current();
}

void Recordset::remove() {
    const qint64 rowId = current().m_rowId;
    engine::openSession(m_session)->execute(
        "DELETE FROM " + sql::bracketed(editedTable()) + " WHERE ROWID = ?", {rowId});
    // The position stays and so meets the row that moved up. Removing the last of three rows
    // leaves position 2 with a count of 2: no current row.
    m_rows.erase(m_rows.begin() + m_position);
    if (m_unfiltered)
        m_unfiltered->erase(std::ranges::find(*m_unfiltered, rowId, &Row::m_rowId));
}

} // namespace db
