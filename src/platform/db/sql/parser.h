#pragma once

#include "sql/syntax.h"

namespace db::sql {

/// Reads exactly one statement; throws Error for anything else.
Statement parse(QStringView sql);
/// As parse(), for what must be a SELECT without parameters.
Query parseStoredQuery(QStringView sql);

} // namespace db::sql
