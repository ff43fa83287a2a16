#pragma once

#include "platform/db/connection.h"

#include <optional>

namespace printing {

/// The values of HIDELINESET.PRNNAME.
namespace layout_key {
inline constexpr auto Invoice = "GST INVOICE";
inline constexpr auto Quotation = "QUOTATION";
inline constexpr auto Challan = "CHALLAN";
} // namespace layout_key

struct RowSpan {
    int first = 0;
    int last = 0;

    bool operator==(const RowSpan&) const = default;
};

/// How a design's layout sheet is built: from row 1 down, `blPgs` page blocks, each of `hdLines` header rows
/// and `invLines` item lines of `itmLines` rows, with `ftLines` footer rows between one block and the next.
/// What follows the last block's item lines (the totals) is always shown.
struct PrintLayout {
    double hdLines = 1;
    double ftLines = 1;
    int invLines = 1;
    double itmLines = 1;
    double blPgs = 1;
    /// False for a design without a row, of which nothing is known.
    bool stored = false;

    /// The most item lines that the design shows, when that is known.
    std::optional<int> capacity() const;

    /// The rows between the last page that `lines` item lines fill and the totals. With `closeUp`, a design
    /// of one long page also gives up the item rows that stay empty on it.
    std::optional<RowSpan> unfilledRows(int lines, bool closeUp = false) const;

    /// The pages that `lines` item lines fill: the first for none, and no more than the design has.
    int pagesFilled(int lines) const;
    /// The rows of a page block, its footer's included.
    int blockRows() const;
    /// The item rows of page `page`, counted from 1.
    RowSpan itemRows(int page) const;

private:
    /// Where the last item row of `pages` pages of `linesPerPage` lines ends, before it is rounded up.
    double itemRowsEnd(int linesPerPage, double pages) const;
};

/// Throws values::Error for a row whose counts describe no page.
PrintLayout LoadPrintLayout(db::Connection& books, const QString& key, int design);

/// The smallest whole number that is not below `number`. Throws values::Error when an int cannot hold it.
int RoundUp(double number);

} // namespace printing
