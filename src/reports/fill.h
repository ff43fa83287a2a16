#pragma once

#include "platform/db/connection.h"
#include "reportout/report_table.h"
#include "reports/listing.h"

/// The two ways in which a listing becomes rows. A query that fails, even at its last record, throws: there
/// is no such thing as a part of a report.
namespace reports {

struct Filled {
    reportout::ReportTable table;
    /// How many records the listing had; the table has its heading and totals rows even without any.
    int entries = 0;
};

/// A row for each entry, then an empty row and the totals.
Filled LoadGridWithTotals(db::Connection& books, const Listing& listing, const Request& request);

/// For each entry a row with its texts, its lines, and a row with its amounts; then the totals, between two
/// empty rows. The amounts are the entry's own, not sums of the lines.
Filled FillReportGrid(db::Connection& books, const Listing& listing, const Detail& detail,
                      const Request& request);

} // namespace reports
