/*
 * Answers questions about a file's tables, queries, indexes and properties by passing them to the
 * engine session of the connection. Changes to queries and properties, and the rewriting of a
 * table, run inside the session's atomically(), while removeDuplicates goes through
 * Connection::execute as an ordinary statement. The integrity checks speak to the engine's file
 * directly.
 */
#include "platform/db/catalogue.h"

#include "engine/session.h"
#include "sql/lexer.h"

namespace db {

// Looked up anew on each call, so a Catalogue follows its connection through a close and a new
// open. The reference must not be kept beyond the call.
engine::Session& Catalogue::session() const {
    return *engine::openSession(m_connection.m_session);
}

QStringList Catalogue::tables() const {
    return session().structure().tables();
}

QStringList Catalogue::queries() const {
    return session().structure().queries();
}

bool Catalogue::contains(const QString& name) const {
    return session().structure().findTable(name) || queryText(name);
}

// The columns are copied out, so the list stays as it was when the table changes later.
std::vector<Column> Catalogue::columns(const QString& table) const {
    const std::shared_ptr<const sql::Table> found = session().structure().table(table);
    return {found->columns.begin(), found->columns.end()};
}

std::vector<Index> Catalogue::indexes() const {
    engine::Structure& structure = session().structure();
    std::vector<Index> listed;
    for (const QString& table : structure.tables()) {
        for (const engine::StoredIndex& index : structure.indexes(table)) {
            if (!index.isPrivate())
                listed.push_back({table, index.name, index.columns});
        }
    }
    return listed;
}

void Catalogue::createQuery(const QString& name, const QString& sql) {
    session().atomically([&] { session().structure().createQuery(name, sql); });
}

void Catalogue::deleteQuery(const QString& name) {
    session().atomically([&] { session().structure().deleteQuery(name); });
}

std::optional<QString> Catalogue::queryText(const QString& name) const {
    return session().structure().queryText(name);
}

Value Catalogue::property(const QString& table, const QString& field, const QString& name) const {
    return session().structure().property(table, field, name);
}

void Catalogue::setProperty(const QString& table, const QString& field, const QString& name,
                            const Value& value) {
    // A property never set reads as Null, so setting it to Null writes nothing either.
    if (property(table, field, name) != value)
        session().atomically([&] { session().structure().setProperty(table, field, name, value); });
}

void Catalogue::ensureSpeedIndex(const QString& table, const QStringList& columns) {
    session().structure().ensureSpeedIndex(table, columns);
}

void Catalogue::rewriteWithoutSpeedIndexes(const QString& table, const std::function<void()>& rewrite) {
    session().atomically([&] { session().structure().withoutSpeedIndexes(table, rewrite); });
}

// Of rows 1, 2 and 5 that agree, MAX(ROWID) keeps 5, and 2 is returned. GROUP BY puts Nulls
// together, so without the IS NOT NULL tests rows with a Null would be deleted as duplicates.
// `columns` must name at least one column, or the statement is malformed.
int Catalogue::removeDuplicates(const QString& table, const QStringList& columns) {
    QStringList names;
    for (const QString& column : columns)
        names << sql::bracketed(column);
    return m_connection.execute(
        QStringLiteral(
            "DELETE FROM %1 WHERE %2 IS NOT NULL AND ROWID NOT IN (SELECT MAX(ROWID) FROM %1 GROUP BY %3)")
            .arg(sql::bracketed(table), names.join(" IS NOT NULL AND "), names.join(", ")));
}

void Catalogue::readThrough(const QString& table) const {
    engine::Session& open = session();
    // The name is taken from the structure, because the caller's may differ from it in letter
    // case.
    open.file().readThrough(open.structure().table(table)->name, true);
}

void Catalogue::checkIntegrity() const {
    engine::File& file = session().file();
    if (file.scalar("PRAGMA integrity_check(1)").text() != "ok")
        file.failAsDamaged();
}

void Catalogue::checkPages() const {
    engine::File& file = session().file();
    if (file.scalar("PRAGMA quick_check(1)").text() != "ok")
        file.failAsDamaged();
}

} // namespace db
