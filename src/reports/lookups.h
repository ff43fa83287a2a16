#pragma once

#include "app/lookup.h"
#include "reports/report.h"

#include <optional>

namespace reports {

/// The pick list of a filter field, if it has one. A `category` narrows the list of items.
std::optional<app::Lookup> lookupOf(Field field, Kind kind, const QString& category);

} // namespace reports
