#pragma once

#include "bench/year.h"

namespace bench {

/// To be raised with every change to what generateYear writes, so that the kept years are made again.
inline constexpr int kGeneratorVersion = 1;

/// Fills blank books with the same masters and vouchers every time, and posts them.
void generateYear(db::Connection& books, const Counts& counts);

} // namespace bench
