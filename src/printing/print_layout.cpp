/*
 * Computes which rows of a design's layout sheet hold items, which stay unfilled and how many
 * pages a document takes. All of it rests on itemRowsEnd(), whose fractional results become sheet
 * rows through RoundUp().
 */
#include "printing/print_layout.h"

#include "platform/values/number.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace printing {
namespace {

/// A page of more item lines than this is a long one.
constexpr int kShortPageLines = 25;

} // namespace

std::optional<int> PrintLayout::capacity() const {
    // A part page adds no lines: 20 lines on 2.5 pages give 40.
    return stored ? std::optional(RoundUp(invLines * std::floor(blPgs))) : std::nullopt;
}

double PrintLayout::itemRowsEnd(int linesPerPage, double pages) const {
    // With 10 header, 20 item and 5 footer rows, page 1 ends at row 30 and page 2 at 65.
    return (linesPerPage * itmLines + hdLines) * pages + ftLines * (pages - 1);
}

std::optional<RowSpan> PrintLayout::unfilledRows(int lines, bool closeUp) const {
    const int pages = RoundUp(static_cast<double>(lines) / invLines);
    const bool closesUp = closeUp && blPgs == 1 && invLines > kShortPageLines;
    // The first row after the used ones: in that design 15 lines fill one page, so rows 31 to 65
    // are unfilled.
    const double usedEnd = itemRowsEnd(closesUp ? lines : invLines, pages) + 1;
    const double templEnd = itemRowsEnd(invLines, blPgs);
    if (templEnd <= usedEnd)
        return std::nullopt;
    return RowSpan{RoundUp(usedEnd), RoundUp(templEnd)};
}

int PrintLayout::pagesFilled(int lines) const {
    // The inner max keeps the upper bound at 1 or more, as std::clamp requires.
    return std::clamp(RoundUp(std::max(1, lines) / static_cast<double>(invLines)), 1,
                      std::max(1, static_cast<int>(blPgs)));
}

int PrintLayout::blockRows() const {
    return RoundUp(itemRowsEnd(invLines, 2)) - RoundUp(itemRowsEnd(invLines, 1));
}

RowSpan PrintLayout::itemRows(int page) const {
    const int last = RoundUp(itemRowsEnd(invLines, page));
    return {RoundUp(itemRowsEnd(invLines, page) - invLines * itmLines) + 1, last};
}

PrintLayout LoadPrintLayout(db::Connection& books, const QString& key, int design) {
    const auto row =
        books.firstRow("SELECT * FROM HIDELINESET WHERE PRNNAME = ? AND SRNO = ?", {key, design});
    if (!row)
        return {};
    const auto count = [&](const char* column) { return (*row)[column].number(); };

    const double invLines = values::roundHalfEven(count("INVLINES"), 0);
    // At least one line a page also keeps the divisions by invLines valid.
    if (invLines < 1 || invLines > std::numeric_limits<qint16>::max() || count("BLPGS") < 1)
        throw values::Error(QString("The print layout of design %1 has no usable line counts.").arg(design));
    return {.hdLines = count("HDLINES"),
            .ftLines = count("FTLINES"),
            .invLines = static_cast<int>(invLines),
            .itmLines = count("ITMLINES"),
            .blPgs = count("BLPGS"),
            .stored = true};
}

int RoundUp(double number) {
    const double whole = std::ceil(number);
    // Checked before the cast, which is undefined for a value out of range; the negated form also
    // catches NaN.
    if (!(whole >= std::numeric_limits<int>::min() && whole <= std::numeric_limits<int>::max()))
        throw values::Error("Overflow");
    return static_cast<int>(whole);
}

} // namespace printing
