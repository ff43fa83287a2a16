#pragma once

#include "platform/db/connection.h"

/// The schema as rows of the table STRUCTAB, and the steps that bring a file to those rows.
namespace schema {

/// True for a stored query too; letter case does not matter.
bool TableExists(db::Connection& books, const QString& name);

/// Each makes sure of its table and leaves it empty.
void CreateStructTab(db::Connection& books);
void CreateDropList(db::Connection& books);

/// Replaces the rows of STRUCTAB with those of all but the work tables.
void FillStructTab(db::Connection& books);
/// Adds the rows of the work tables.
void FillStructTabTemp(db::Connection& books);

/// Creates the missing tables and columns and gives each column its definition. A column that holds a value
/// which would not fit keeps its definition and its values.
void ApplyStructTab(db::Connection& books);
/// Drops the columns that no row lists, unless an index uses them; then calls DropTables.
void DropColumns(db::Connection& books);
/// Drops the tables that no row lists.
void DropTables(db::Connection& books);

} // namespace schema
