/*
 * Keeps a database's structure in an SQLite file: it reads tables, indexes, stored queries and
 * properties out of the engine's catalogue and two tables of its own, and turns definitions into
 * the engine's SQL. A lookup goes through findTable(), which builds a table once and caches it
 * until forget() clears the cache and raises the generation. A change enters through apply(),
 * setProperty() or the query and index methods, which check names before they write. Changes that
 * the engine is not asked to make in place end in rebuild(). Several methods take more than one
 * statement and leave the undoing of a half-done change to the caller's transaction.
 */
#include "engine/structure.h"

#include "platform/values/text.h"
#include "sql/parser.h"
#include "sql/term.h"

#include <algorithm>

namespace db::engine {
namespace {

using sql::identifier;
using sql::reject;
using sql::Table;
using values::sameText;

/// The engine's tables need a column, so one that has none has this.
constexpr const char* kPlaceholder = "MSysNoColumns";
// The new table bears this name only while rebuild() runs. Its private prefix keeps it apart from
// any name that checkName() lets through.
constexpr const char* kRebuilt = "MSysRebuilt";
/// Of the indexes that the layer keeps for speed alone.
constexpr const char* kSpeedPrefix = "MSysSpeed.";

// "MSys" marks the layer's own names and "sqlite_" the engine's. One test serves to hide them from
// lists and lookups and to refuse them for new objects, so a new internal name has to start with
// "MSys" too.
bool isPrivateName(const QString& name) {
    return name.startsWith("MSys", Qt::CaseInsensitive) || name.startsWith("sqlite_", Qt::CaseInsensitive);
}

// A dot is refused because index names are joined with one: "A.B" with index "C" and "A" with
// index "B.C" would both become "A.B.C". ROWID is refused because a column of that name would hide
// the engine's row number, which rebuild() copies.
void checkName(const QString& name) {
    if (name.isEmpty() || name.contains('.') || isPrivateName(name) || sameText(name, "ROWID"))
        reject(QStringLiteral("\"%1\" cannot be used as a name.").arg(name));
}

// What is written here must stay readable by declared(), since the type words in the file are the
// only record of a column's type and size.
QString declaration(const Column& column) {
    QString sql = identifier(column.name);
    switch (column.type) {
    case ColumnType::Double: sql += " REAL"; break;
    case ColumnType::Integer: sql += " INTEGER"; break;
    // The word TEXT gives the column text affinity in the engine, and DATE lets declared() tell it
    // from a plain text.
    case ColumnType::Date: sql += " DATE TEXT"; break;
    case ColumnType::Text:
        // A size of 50 gives "TEXT(50) COLLATE NOCASE". The engine does not enforce the length;
        // the number is there to be read back. The collation makes comparisons and unique indexes
        // ignore the case of ASCII letters.
        sql += (column.size > 0 ? QStringLiteral(" TEXT(%1)").arg(column.size) : " TEXT") + " COLLATE NOCASE";
        break;
    }
    if (column.defaultValue && column.type == ColumnType::Date)
        reject(QStringLiteral("The date column %1 cannot have a number as its default.").arg(column.name));
    return column.defaultValue ? sql + " DEFAULT " + Value(*column.defaultValue).text() : sql;
}

/// The reverse of declaration(), which also makes the best of a column that another program declared.
Column declared(const QString& name, const QString& type, const Value& defaultValue) {
    // The order of the tests matters: "DATE TEXT" also contains TEXT, so DATE has to be asked
    // first. A type that matches no word, REAL among them, stays Double.
    const auto says = [&type](const char* word) { return type.contains(word, Qt::CaseInsensitive); };
    Column column{name, ColumnType::Double};
    if (says("DATE"))
        column.type = ColumnType::Date;
    else if (says("INT"))
        column.type = ColumnType::Integer;
    else if (says("TEXT") || says("CHAR"))
        column = {name, ColumnType::Text, type.section('(', 1).section(')', 0, 0).toInt()};
    // The engine hands over the default as the text of its SQL expression. One that does not
    // convert to a number is left out, as a column here can only hold a numeric default.
    if (const auto number = sql::convert(defaultValue, sql::Type::Number); number && !number->isNull())
        column.defaultValue = number->number();
    return column;
}

// Copies only the Column part of each entry and drops the flags that findTable() added. The order
// stays the same, which alterColumn() and dropColumn() rely on for their positions.
std::vector<Column> columnsOf(const Table& table) {
    return {table.columns.begin(), table.columns.end()};
}

QStringList spelledAsStored(const Table& table, const QStringList& columns) {
    QStringList names;
    for (const QString& column : columns)
        names << table.at(column).name;
    return names;
}

/// What is copied from `old` into its place in the rebuilt table.
QString copiedValue(const Table& table, const sql::TableColumn& old, const Column& wanted) {
    // Builds an SQL expression, not a value: the conversion itself happens in the engine while
    // rebuild() copies the rows.
    sql::Term value = sql::columnTerm(identifier(table.name), old, 0);
    if (old.type == wanted.type && old.size == wanted.size)
        return value.sql;
    // Turning a text into a number or date, "  " is trimmed to '' and becomes Null, while " 12 "
    // goes on as '12' to be fitted.
    if (old.type == ColumnType::Text &&
        wanted.type != ColumnType::Text) // a blank text is no value, not a wrong one
        value = sql::derivedTerm("nullif(trim(" + value.sql + "), '')", value.type, {});
    return sql::fitted(value, table, {wanted, true, old.inKey}).sql;
}

} // namespace

bool StoredIndex::isPrivate() const {
    return isPrivateName(engineName);
}

// The comparison ignores case, so "orders" finds "Orders" and returns the latter. A missing table
// gives Null from scalar(), which reads as an empty text.
QString Structure::storedName(const QString& table) {
    return m_file
        .scalar("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE", {table})
        .text();
}

QStringList Structure::names(const QString& sql) {
    QStringList names;
    for (const auto& row : m_file.run(sql)) {
        if (!isPrivateName(row[0].text()))
            names << row[0].text();
    }
    return names;
}

std::shared_ptr<const Table> Structure::findTable(const QString& name) {
    // Cached under the name in capitals, so each spelling of a name reaches the same entry. A name
    // that is not found is not remembered and is looked up again next time.
    if (std::shared_ptr<const Table> known = m_tables.value(name.toUpper()))
        return known;
    Table table{storedName(name)};
    if (table.name.isEmpty() || isPrivateName(table.name))
        return nullptr;

    QStringList key;
    // The key is known by the name of its index alone. The exact comparison works because
    // createIndex() stores that name in one fixed spelling.
    for (const StoredIndex& index : indexes(table.name)) {
        if (index.name == kPrimaryKey)
            key = index.columns;
    }
    QStringList neverEmpty;
    // A file in which nothing was ever stored this way lacks the table, and asking it would be an
    // error rather than an empty answer.
    if (!storedName("MSysProperties").isEmpty()) {
        for (const auto& row :
             m_file.run("SELECT Field FROM MSysProperties WHERE Owner = ? AND Name = ? AND Value = 0",
                        {table.name, kAllowZeroLength}))
            neverEmpty << row[0].text();
    }
    for (const auto& row : m_file.run("PRAGMA table_info(" + identifier(table.name) + ')')) {
        const QString column = row[1].text();
        if (column != kPlaceholder) {
            table.columns.push_back({declared(column, row[2].text(), row[4]),
                                     !neverEmpty.contains(column, Qt::CaseInsensitive),
                                     key.contains(column)});
        }
    }
    return *m_tables.insert(name.toUpper(), std::make_shared<const Table>(std::move(table)));
}

std::optional<QString> Structure::queryText(const QString& name) {
    if (storedName("MSysQueries").isEmpty())
        return std::nullopt;
    const Value text = m_file.scalar("SELECT Sql FROM MSysQueries WHERE Name = ?", {name});
    return text.isNull() ? std::nullopt : std::optional(text.text());
}

QStringList Structure::tables() {
    return names("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name COLLATE NOCASE");
}

QStringList Structure::queries() {
    return storedName("MSysQueries").isEmpty() ? QStringList()
                                               : names("SELECT Name FROM MSysQueries ORDER BY Name");
}

// The table's name is compared exactly here, so callers must pass the spelling that the file has,
// as found by findTable().
std::vector<StoredIndex> Structure::indexes(const QString& table) {
    std::vector<StoredIndex> indexes;
    // An index without a text is part of a table that another program declared.
    for (const auto& row :
         m_file.run("SELECT name, sql LIKE 'CREATE UNIQUE %' FROM sqlite_master WHERE type = 'index' "
                    "AND tbl_name = ? AND sql IS NOT NULL ORDER BY name",
                    {table})) {
        const QString name = row[0].text();
        // For the table "Orders", "Orders.ByDate" is listed as "ByDate". An index without that
        // prefix, such as a speed index or one of another program, is listed under its full engine
        // name.
        StoredIndex index{name.startsWith(table + '.') ? name.sliced(table.size() + 1) : name, name};
        index.unique = row[1].number() != 0;
        for (const auto& column : m_file.run("PRAGMA index_info(" + identifier(name) + ')'))
            index.columns << column[2].text();
        indexes.push_back(std::move(index));
    }
    return indexes;
}

Value Structure::property(const QString& owner, const QString& field, const QString& name) {
    const std::shared_ptr<const Table> found = table(owner);
    if (!field.isEmpty()) {
        const sql::TableColumn& column = found->at(field);
        // The default lives in the column's declaration and not among the stored properties, so it
        // is answered from the table; setProperty() makes the same split.
        if (sameText(name, kDefaultValue))
            return column.defaultValue ? Value(*column.defaultValue) : Value();
    }
    if (storedName("MSysProperties").isEmpty())
        return {};
    return m_file.scalar("SELECT Value FROM MSysProperties WHERE Owner = ? AND Field = ? AND Name = ?",
                         {owner, field, name});
}

void Structure::setProperty(const QString& owner, const QString& field, const QString& name,
                            const Value& value) {
    if (!field.isEmpty() && sameText(name, kDefaultValue)) {
        // The pointer must be held until the change is done: the rebuild calls forget(), which
        // empties the cache, and the references passed on would otherwise point into a freed
        // table.
        const std::shared_ptr<const Table> found = table(owner);
        Column column = found->at(field);
        column.defaultValue = value.isNull() ? std::nullopt : std::optional(value.number());
        return alterColumn(*found, column);
    }
    ensureOwnTables();
    // Owner, field and name form the primary key, so setting a property again replaces its row. An
    // empty field stands for the table itself.
    m_file.run("INSERT OR REPLACE INTO MSysProperties VALUES (?, ?, ?, ?)", {owner, field, name, value});
    // findTable() builds this property into the cached columns, so they must be read afresh.
    if (sameText(name, kAllowZeroLength))
        forget();
}

void Structure::createQuery(const QString& name, const QString& sql) {
    // The result is not used; parsing comes first so that a text that the parser throws on leaves
    // nothing written.
    sql::parseStoredQuery(sql);
    claimName(name);
    ensureOwnTables();
    m_file.run("INSERT INTO MSysQueries VALUES (?, ?)", {name, sql});
    // Queries are not in the cache, but the generation has to rise so that translations made
    // before count as stale.
    forget();
}

void Structure::deleteQuery(const QString& name) {
    if (!queryText(name))
        reject(QStringLiteral("There is no query %1.").arg(name));
    m_file.run("DELETE FROM MSysQueries WHERE Name = ?", {name});
    forget();
}

void Structure::ensureSpeedIndex(const QString& tableName, const QStringList& columns) {
    const std::shared_ptr<const Table> found = table(tableName);
    StoredIndex index{.columns = spelledAsStored(*found, columns)};
    // For the columns Customer and Day of Orders this gives "MSysSpeed.Orders.Customer.Day". The
    // same columns always lead to the same name, so asking again finds the index there and makes
    // nothing.
    index.engineName = QStringLiteral("%1%2.%3").arg(kSpeedPrefix, found->name, index.columns.join('.'));
    createIndex(found->name, index);
}

void Structure::withoutSpeedIndexes(const QString& tableName, const std::function<void()>& work) {
    const QString name = table(tableName)->name;
    std::vector<StoredIndex> aside;
    for (StoredIndex& index : indexes(name)) {
        if (index.engineName.startsWith(kSpeedPrefix)) {
            m_file.run("DROP INDEX " + identifier(index.engineName));
            aside.push_back(std::move(index));
        }
    }
    // If this throws, the indexes are not made again below; they come back only when the caller's
    // transaction is undone.
    work();
    for (const StoredIndex& index : aside)
        createIndex(name, index);
}

void Structure::ensureOwnTables() {
    // Value is declared without a type, so the engine keeps numbers and texts as they were given.
    // The cache needs no clearing, since private tables never enter it.
    m_file.script(
        "CREATE TABLE IF NOT EXISTS MSysQueries (Name TEXT COLLATE NOCASE PRIMARY KEY, Sql TEXT);"
        "CREATE TABLE IF NOT EXISTS MSysProperties (Owner TEXT COLLATE NOCASE, Field TEXT COLLATE NOCASE, "
        "Name TEXT COLLATE NOCASE, Value, PRIMARY KEY (Owner, Field, Name))");
}

void Structure::forget() {
    m_tables.clear();
    ++m_generation;
}

void Structure::noticeOutsideChanges() {
    // The engine raises this number on every change of the schema, this connection's own included,
    // so a change made here leads to one more harmless reading. On the first call the remembered
    // version is Null, which also counts as a change.
    const Value version = m_file.scalar("PRAGMA schema_version");
    if (std::exchange(m_schemaVersion, version) != version)
        forget();
}

void Structure::claimName(const QString& name) {
    checkName(name);
    // Tables and queries share one set of names, so a new one must be free in both.
    if (findTable(name) || queryText(name))
        reject(QStringLiteral("There is already a table or query %1.").arg(name));
}

void Structure::apply(const sql::Definition& definition) {
    using Action = sql::Definition::Action;
    for (const Column& column : definition.columns) {
        // A column to be dropped is exempt, so that one with a name that is not allowed here can
        // still be removed.
        if (definition.action != Action::DropColumn)
            checkName(column.name);
    }
    if (definition.action == Action::CreateTable) {
        claimName(definition.table);
        return createTable(definition.table, definition.columns);
    }
    const std::shared_ptr<const Table> found = table(definition.table);
    switch (definition.action) {
    case Action::AddColumn: return addColumn(*found, definition.columns.front());
    case Action::AlterColumn: return alterColumn(*found, definition.columns.front());
    case Action::DropColumn: return dropColumn(*found, definition.columns.front().name);
    case Action::CreateIndex: return createIndex(*found, definition);
    case Action::DropIndex: return dropIndex(*found, definition.index);
    default: return dropTable(*found);
    }
}

// The name is not checked here, because rebuild() passes a private one that checkName() would
// refuse.
void Structure::createTable(const QString& name, const std::vector<Column>& columns) {
    QStringList declarations;
    for (const Column& column : columns)
        declarations << declaration(column);
    forget();
    m_file.run(QStringLiteral("CREATE TABLE %1 (%2)")
                   .arg(identifier(name), columns.empty() ? QString(kPlaceholder) : declarations.join(", ")));
}

void Structure::dropTable(const Table& table) {
    forget();
    m_file.run("DROP TABLE " + identifier(table.name));
    // The engine drops the indexes along with the table but knows nothing of the properties. Left
    // behind, they would pass to a later table of the same name.
    ensureOwnTables();
    m_file.run("DELETE FROM MSysProperties WHERE Owner = ?", {table.name});
}

void Structure::addColumn(const Table& table, const Column& column) {
    if (table.find(column.name))
        reject(QStringLiteral("The table %1 already has a column %2.").arg(table.name, column.name));
    forget();
    if (table.columns.empty()) {
        m_file.run("DROP TABLE " + identifier(table.name));
        return createTable(table.name, {column});
    }
    m_file.run("ALTER TABLE " + identifier(table.name) + " ADD COLUMN " + declaration(column));
    // With a default of 5, rows that were there before get Null, and only rows added later get 5.
    if (column.defaultValue) // which the engine gives to the old rows as well
        m_file.run("UPDATE " + identifier(table.name) + " SET " + identifier(column.name) + " = NULL");
}

void Structure::alterColumn(const Table& table, Column column) {
    const sql::TableColumn& old = table.at(column.name);
    // The stored spelling is taken over, so naming a column in another case does not rename it.
    column.name = old.name;
    if (column == old)
        return;
    std::vector<Column> columns = columnsOf(table);
    // The position comes from the address of the old column within the table's own vector, so
    // `old` must be a reference into it and not a copy. The third column gives 2.
    columns[&old - table.columns.data()] = column;
    rebuild(table, columns);
}

void Structure::dropColumn(const Table& table, const QString& name) {
    const sql::TableColumn& dropped = table.at(name);
    for (const StoredIndex& index : indexes(table.name)) {
        if (!index.columns.contains(dropped.name))
            continue;
        if (!index.isPrivate())
            reject(
                QStringLiteral("%1.%2 is part of the index %3.").arg(table.name, dropped.name, index.name));
        // This has to go before the rebuild, which makes every index it finds again and would fail
        // on one whose column is gone.
        m_file.run("DROP INDEX " + identifier(index.engineName));
    }
    std::vector<Column> columns = columnsOf(table);
    columns.erase(columns.begin() + (&dropped - table.columns.data()));
    rebuild(table, columns);
    ensureOwnTables();
    m_file.run("DELETE FROM MSysProperties WHERE Owner = ? AND Field = ?", {table.name, dropped.name});
}

void Structure::createIndex(const Table& table, const sql::Definition& definition) {
    const bool isKey = sameText(definition.index, kPrimaryKey);
    const QString name = isKey ? kPrimaryKey : definition.index;
    checkName(name);
    if (std::ranges::any_of(indexes(table.name),
                            [&](const StoredIndex& index) { return sameText(index.name, name); }))
        reject(QStringLiteral("The table %1 already has the index %2.").arg(table.name, name));

    const QStringList columns = spelledAsStored(table, definition.indexColumns);
    forget();
    // The engine's index names are unique in the whole file, hence the table's name in front: two
    // tables can each have a "ByDate".
    createIndex(table.name, {name, table.name + '.' + name, columns, isKey || definition.unique});
    // A unique index of the engine takes any number of Nulls, so a key needs this search of its
    // own. It runs after the index is made, and the error relies on the transaction to take the
    // index away again.
    for (const QString& column : isKey ? columns : QStringList()) {
        const QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE %2 IS NULL LIMIT 1");
        if (!m_file.scalar(sql.arg(identifier(table.name), identifier(column))).isNull()) {
            throw Error(Error::Kind::Constraint,
                        QStringLiteral("%1.%2 is without a value in some rows.").arg(table.name, column));
        }
    }
}

void Structure::createIndex(const QString& table, const StoredIndex& index) {
    m_file.run(QStringLiteral("CREATE %1 IF NOT EXISTS %2 ON %3 (%4)")
                   .arg(index.unique ? "UNIQUE INDEX" : "INDEX", identifier(index.engineName),
                        identifier(table), sql::identifiers(index.columns)));
}

void Structure::dropIndex(const Table& table, const QString& name) {
    for (const StoredIndex& index : indexes(table.name)) {
        // A speed index is passed over, so asking to drop one ends in the same refusal as a name
        // that does not exist.
        if (!index.isPrivate() && sameText(index.name, name)) {
            forget();
            m_file.run("DROP INDEX " + identifier(index.engineName));
            return;
        }
    }
    reject(QStringLiteral("The table %1 has no index %2.").arg(table.name, name));
}

void Structure::rebuild(const Table& table, const std::vector<Column>& columns) {
    // Must be read before the old table is dropped, as its indexes vanish with it.
    const std::vector<StoredIndex> kept = indexes(table.name);
    // Copying the row numbers keeps the rows in their order and leaves them the same numbers as
    // before.
    QStringList names{"rowid"};
    QStringList values{"rowid"};
    for (const Column& column : columns) {
        names << column.name;
        // Each column is looked up in the old table by name, so the list may leave out or alter
        // columns but not bring in new ones.
        values << copiedValue(table, table.at(column.name), column);
    }
    createTable(kRebuilt, columns);
    // The old table must be gone before the new one can take its name. All four parts are filled
    // in by one arg() call, so a "%1" inside a column's name is not replaced in turn.
    m_file.script(
        QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4; DROP TABLE %4; ALTER TABLE %1 RENAME TO %4")
            .arg(kRebuilt, sql::identifiers(names), values.join(", "), identifier(table.name)));
    // Only now are the old index names free; any earlier, IF NOT EXISTS would skip them silently.
    // A unique index fails here if the conversion made two values equal.
    for (const StoredIndex& index : kept)
        createIndex(table.name, index);
}

} // namespace db::engine
