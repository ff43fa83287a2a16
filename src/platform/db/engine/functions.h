#pragma once

struct sqlite3;

namespace db::engine {

/// Adds the functions that translated statements call, and returns the engine's result code. Nothing that is
/// stored in a file calls them, so that other programs can read and check it.
int addFunctions(sqlite3* handle);

} // namespace db::engine
