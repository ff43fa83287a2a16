#pragma once

#include "platform/db/connection.h"

namespace schema {

/// Leaves exactly the six print queries in the file, in their present form: BLPRN, CHLNPRN, GSTBLPRN,
/// GSTTOTQRY, QUOTPRN and QUOTGSTTOT.
void CreateQueryDefX(db::Connection& books);

} // namespace schema
