#pragma once

#include "engine/sqlite.h"
#include "sql/dictionary.h"
#include "sql/syntax.h"

#include <QHash>

#include <functional>

namespace db::engine {

struct StoredIndex {
    /// As it is listed; the engine's names are unique in the whole file, these only within a table.
    QString name;
    QString engineName;
    QStringList columns;
    bool unique = false;

    bool isPrivate() const;
};

/// The tables, indexes, stored queries and properties of a file. What changes them must run in a transaction.
class Structure : public sql::Dictionary {
public:
    explicit Structure(File& file) : m_file(file) {}

    std::shared_ptr<const sql::Table> findTable(const QString& name) override;
    std::optional<QString> queryText(const QString& name) override;
    QStringList tables();
    QStringList queries();
    std::vector<StoredIndex> indexes(const QString& table);
    Value property(const QString& table, const QString& field, const QString& name);

    void apply(const sql::Definition& definition);
    void createQuery(const QString& name, const QString& sql);
    void deleteQuery(const QString& name);
    void setProperty(const QString& table, const QString& field, const QString& name, const Value& value);
    void ensureSpeedIndex(const QString& table, const QStringList& columns);
    /// Drops the table's speed indexes, runs `work` and makes them again.
    void withoutSpeedIndexes(const QString& table, const std::function<void()>& work);
    /// Makes the tables that hold the stored queries and the properties, where they are missing.
    void ensureOwnTables();

    /// Goes up whenever what was read of the structure is dropped: older translations are then stale.
    int generation() const { return m_generation; }
    void forget();
    /// Forgets what was read if another program has changed the structure since.
    void noticeOutsideChanges();

private:
    /// The name as the file spells it; empty when it has no such table.
    QString storedName(const QString& table);
    QStringList names(const QString& sql);
    void claimName(const QString& name);

    void createTable(const QString& name, const std::vector<Column>& columns);
    void dropTable(const sql::Table& table);
    void addColumn(const sql::Table& table, const Column& column);
    void alterColumn(const sql::Table& table, Column column);
    void dropColumn(const sql::Table& table, const QString& name);
    void createIndex(const sql::Table& table, const sql::Definition& definition);
    void createIndex(const QString& table, const StoredIndex& index);
    void dropIndex(const sql::Table& table, const QString& name);
    /// The engine can neither alter nor drop a column, so the rows move to a new table, in their order.
    void rebuild(const sql::Table& table, const std::vector<Column>& columns);

    File& m_file;
    /// By name in capitals.
    QHash<QString, std::shared_ptr<const sql::Table>> m_tables;
    int m_generation = 0;
    Value m_schemaVersion;
};

} // namespace db::engine
