#pragma once

#include "platform/db/connection.h"

#include <QStringList>

/// The primary keys, the private indexes and the field properties.
namespace schema {

/// Of rate rows and of parameter rows that share a key, keeps the last written.
void removeDuplicateRows(db::Connection& books);

/// Drops every listed index but the primary keys that are already right.
void DELETEINDEXES(db::Connection& books);

/// Sets each missing primary key, and returns the tables whose rows do not allow theirs.
QStringList PRIMARYKEYSET(db::Connection& books);

/// Adds the missing ones of the private indexes that keep a large year quick.
void addSpeedIndexes(db::Connection& books);

/// Sets the properties of every table and field: above all, that a book, party or account code cannot be
/// empty.
void StandardProperties(db::Connection& books);

} // namespace schema
