#pragma once

#include "platform/db/connection.h"
#include "reportout/report_table.h"

#include <string>

namespace sample {

inline constexpr auto kAsha = "A00001";
inline constexpr auto kObrien = "A00002";
inline constexpr auto kMehta = "A00003";

/// Three customers and a supplier, two items, and the vouchers of April and May 2026, saved as their windows
/// save them. The customers end up owing 756, 1668 and 540.
void addYear(db::Connection& books);

/// A line break, and a line for each row with "|" between its cells; empty cells at its end are left out.
std::string textOf(const reportout::ReportSource& table);

} // namespace sample
