#pragma once

#include "platform/db/connection.h"

#include <array>

/// Which design each kind of document is printed with.
namespace printing {

/// The designs that a kind of document may have.
struct DesignRange {
    int first;
    int last;
    /// The row of SPSFILE that keeps the company's choice.
    int parameterRow;
    const char* refusal;

    bool allows(double number) const { return number >= first && number <= last; }
};

/// For the invoice, the quotation and the challan.
inline constexpr std::array<DesignRange, 3> kDesignRanges{
    {{1, 6, 371, "Please select Design Number 1 to 6 only"},
     {7, 7, 372, "Please select Design Number 7 only"},
     {8, 9, 373, "Please select Design Number 8 or 9 only"}}};
using DesignNumbers = std::array<int, kDesignRanges.size()>;

/// Stores all three, or none.
void storeDesignNumbers(db::Connection& books, const DesignNumbers& numbers);

/// The design's row of HIDELINESET. Throws values::Error when it has none.
db::Row FindPrintFormatRow(db::Connection& books, int design);

} // namespace printing
