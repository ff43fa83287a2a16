/*
 * Brings a file to the schema by way of the table STRUCTAB: the built-in lists are written there
 * as rows, and the later steps read their orders back from it. CreateStructTab comes first, then
 * the two fills, then ApplyStructTab, and DropColumns last, since whatever no row lists is
 * dropped. Schema changes go through tryExecute, so that a refused one does not stop the rest,
 * while an error in writing the rows themselves reaches the caller.
 */
#include "schema/structure.h"

#include "platform/db/catalogue.h"
#include "platform/values/text.h"
#include "schema/attempt.h"
#include "schema/tables.h"

#include <algorithm>

namespace schema {
namespace {

// DropTables spares these two whether or not a row lists them. STRUCTAB holds the very rows that
// the check works from.
const QStringList kKeptTables{"DROPLIST", "STRUCTAB"};

bool tryExecute(db::Connection& books, const QString& sql) {
    return attempt([&] { books.execute(sql); });
}

/// Drops a table or column by a name that came out of the file. One that brackets cannot hold stays.
void dropNamed(db::Connection& books, const QString& statement, const QString& name) {
    if (!name.contains(']'))
        tryExecute(books, statement + " [" + name + ']');
}

/// Gives a table a column of this definition, whether or not it has one of that name.
void defineColumn(db::Connection& books, const QString& table, const QString& definition) {
    // Adding fails when the column is already there, and altering then gives it the definition. If
    // both are refused, the column stays as it was, which is how a kAutoNumber column survives.
    if (!tryExecute(books, "ALTER TABLE " + table + " ADD COLUMN " + definition))
        tryExecute(books, "ALTER TABLE " + table + " ALTER COLUMN " + definition);
}

void createEmpty(db::Connection& books, const QString& table, const QStringList& definitions) {
    db::Transaction create(books);
    // Refused when the table exists; its columns are then brought into line one by one, and the
    // DELETE below empties it.
    tryExecute(books, "CREATE TABLE " + table);
    for (const QString& definition : definitions)
        defineColumn(books, table, definition);
    // Runs outside tryExecute on purpose of order: if the table could be neither made nor emptied,
    // the error leaves before the commit.
    books.execute("DELETE * FROM " + table);
    create.commit();
}

void writeRows(db::Connection& books, std::vector<Table> tables) {
    // Tables go in by the number of their last column: one ending at 12 precedes one ending at 40.
    // A table must have at least one column, because back() on an empty vector is undefined.
    std::ranges::sort(tables, {}, [](const Table& table) { return table.columns.back().srNo; });
    for (const Table& table : tables) {
        for (const Column& column : table.columns) {
            books.execute(
                "INSERT INTO STRUCTAB ([SRNO],[TABNM],[FLDNM],[DATATYP],[DATASIZE],[DATAPROP],[CONDITN]) "
                "values(?,?,?,?,?,?,'')",
                {column.srNo, table.name, column.name, column.type.word, column.size, column.type.clause});
        }
    }
}

QStringList firstColumn(const db::Recordset& rows) {
    QStringList texts;
    for (const db::Row& row : rows)
        texts << row[0].text();
    return texts;
}

QStringList listedTables(db::Connection& books) {
    return firstColumn(books.query("SELECT DISTINCT(TABNM) AS TABNM FROM STRUCTAB ORDER BY TABNM"));
}

/// The definitions of a table's columns, in their order; one that is listed twice counts once.
QStringList definitionsOf(db::Connection& books, const QString& table) {
    QStringList definitions;
    for (const db::Row& row : books.query("SELECT * FROM STRUCTAB WHERE TABNM = ? ORDER BY SRNO", {table})) {
        QString type = row["DATATYP"].text();
        // Only a text carries its length: a Text row of size 50 yields "Text(50) WITH COMPRESSION"
        // after the column's name. The size stored for other types is not used.
        if (values::sameText(type, "TEXT"))
            type += '(' + row["DataSize"].text() + ')';
        definitions << row["FLDNM"].text() + ' ' + type + ' ' + row["DATAPROP"].text();
    }
    // Compares whole definitions, letter case included, and keeps the first of equal ones. Two
    // rows that give one column different types are both kept.
    definitions.removeDuplicates();
    return definitions;
}

} // namespace

bool TableExists(db::Connection& books, const QString& name) {
    return db::Catalogue(books).contains(name);
}

void CreateStructTab(db::Connection& books) {
    createEmpty(books, "STRUCTAB",
                {"SRNO DOUBLE DEFAULT 0", "TABNM TEXT(100) WITH COMPRESSION",
                 "FLDNM TEXT(100) WITH COMPRESSION", "DATATYP TEXT(100) WITH COMPRESSION",
                 "DataSize DOUBLE DEFAULT 0", "DATAPROP TEXT(100) WITH COMPRESSION",
                 "CONDITN TEXT(100) WITH COMPRESSION"});
}

void CreateDropList(db::Connection& books) {
    createEmpty(books, "DROPLIST", {"TABNM TEXT(100) WITH COMPRESSION", "FLDNM TEXT(100) WITH COMPRESSION"});
}

void FillStructTab(db::Connection& books) {
    // This clears the work tables' rows too, so FillStructTabTemp must run afterwards. In the
    // reverse order DropTables would find the work tables unlisted and drop them.
    books.execute("DELETE * FROM STRUCTAB");
    std::vector<Table> tables = masterTables();
    for (const std::vector<Table>& more : {voucherTables(), reportTables()})
        tables.insert(tables.end(), more.begin(), more.end());
    writeRows(books, std::move(tables));
}

void FillStructTabTemp(db::Connection& books) {
    writeRows(books, workTables());
}

void ApplyStructTab(db::Connection& books) {
    for (const QString& table : listedTables(books)) {
        const QStringList definitions = definitionsOf(books, table);
        // A missing table is made in one statement, which is far quicker than column by column.
        if (tryExecute(books, "CREATE TABLE " + table + " (" + definitions.join(", ") + ')'))
            continue;
        // Reached when the table exists or when the single statement was refused. In the second
        // case a bare table is made first, so that one unacceptable definition costs its own
        // column and not the whole table.
        tryExecute(books, "CREATE TABLE " + table);
        for (const QString& definition : definitions)
            defineColumn(books, table, definition);
    }
}

void DropColumns(db::Connection& books) {
    books.execute("DELETE * FROM DROPLIST");
    const db::Catalogue catalogue(books);
    const QStringList present = catalogue.tables();
    for (const QString& table : listedTables(books)) {
        // A listed table may still be absent if its creation was refused, and then it has no
        // columns to compare.
        if (!present.contains(table, Qt::CaseInsensitive))
            continue;
        const QStringList listed =
            firstColumn(books.query("SELECT FLDNM FROM STRUCTAB WHERE TABNM = ?", {table}));
        for (const db::Column& column : catalogue.columns(table)) {
            // A column named DESC, or one with a blank in its name, stays even when no row lists
            // it.
            const bool spared = values::sameText(column.name, "DESC") || column.name.contains(' ');
            if (!spared && !listed.contains(column.name, Qt::CaseInsensitive))
                dropNamed(books, "ALTER TABLE " + table + " DROP COLUMN", column.name);
        }
    }
    DropTables(books);
}

void DropTables(db::Connection& books) {
    const QStringList listed = listedTables(books);
    // Without any rows, every table outside kKeptTables would count as unlisted and be dropped, so
    // an empty STRUCTAB drops nothing.
    if (listed.isEmpty())
        return;
    const QStringList kept = listed + kKeptTables;
    for (const QString& table : db::Catalogue(books).tables()) {
        if (!kept.contains(table, Qt::CaseInsensitive))
            dropNamed(books, "DROP TABLE", table);
    }
}

} // namespace schema
