/*
 * Finds tables and columns by name for the translation, with one lookup that answers null for an
 * unknown name and a partner built on it that rejects the statement.
 */
#include "sql/dictionary.h"

#include "platform/values/text.h"
#include "sql/types.h"

namespace db::sql {

const TableColumn* Table::find(const QString& column) const {
    const auto found = std::ranges::find_if(
        columns, [&](const TableColumn& candidate) { return values::sameText(candidate.name, column); });
    // Points into `columns`, so it lasts no longer than that vector's elements.
    return found == columns.end() ? nullptr : &*found;
}

const TableColumn& Table::at(const QString& column) const {
    const TableColumn* found = find(column);
    if (!found)
        reject(QStringLiteral("The table %1 has no column %2.").arg(name, column));
    return *found;
}

std::shared_ptr<const Table> Dictionary::table(const QString& name) {
    std::shared_ptr<const Table> found = findTable(name);
    if (!found)
        reject(QStringLiteral("There is no table %1.").arg(name));
    return found;
}

} // namespace db::sql
