#pragma once

#include "sql/heading.h"
#include "sql/syntax.h"

namespace db::sql {

/// What is done with a SELECT's rows.
enum class Use { Read, Edit };

/// A statement in the engine's SQL. Its parameters keep their numbers.
struct Plan {
    /// Empty for a definition, which is carried out by code.
    QString sql;
    std::optional<Definition> definition;
    /// Only for a SELECT.
    std::shared_ptr<const Heading> heading;
    /// For an UPDATE across a join: `sql` is then a select, and this is run with each of its rows.
    QString sqlPerRow;
    /// Whether it can fail after it has changed some rows.
    bool changesManyRows = false;
    /// For an INSERT ... SELECT: the select of the rows as they would be written, every column of the table
    /// in its order.
    QString writtenRows;

    /// For Use::Edit, where each row has its row id as one more column: the table, and the select of the one
    /// row whose id is given as one more parameter.
    QString editedTable;
    QString sqlOfOneRow;
};

/// The plan holds for parameters of these types, and until the file's structure changes.
Plan translate(QStringView sql, const std::vector<Type>& parameterTypes, Use use, Dictionary& dictionary);

} // namespace db::sql
