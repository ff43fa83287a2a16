/*
 * Checks the row arithmetic of a layout on literal values, then how a layout is read from
 * HIDELINESET after rows of a test year's books are changed. Rows count from 1, and a hidden span
 * includes both its ends.
 */
#include "printing/print_layout.h"
#include "printing/vouchers.h"

namespace printing {
namespace {

TEST(PrintLayout, HidesWhatLiesBetweenTheLastFilledPageAndTheTotals) {
    // A page takes 10 + 20 + 5 = 35 rows, so the third page's footer is rows 101 to 105. 21 lines
    // end on page two, whose line rows run to 65, which leaves 66 to 100 to hide.
    const PrintLayout threePages{.hdLines = 10, .ftLines = 5, .invLines = 20, .blPgs = 3};
    // Ten lines end at row 20 and leave 21 to 40; 29 lines leave row 40 alone, which stays
    // visible.
    const PrintLayout longPage{.hdLines = 10, .invLines = 30};
    const struct {
        const char* name;
        PrintLayout layout;
        int lines;
        bool closeUp;
        std::optional<RowSpan> hidden;
    } cases[] = {{"a full page", threePages, 20, true, RowSpan{31, 100}},
                 {"one line more", threePages, 21, false, RowSpan{66, 100}},
                 {"every page", threePages, 41, false, {}},
                 {"two rows to a line",
                  {.hdLines = 10, .ftLines = 5, .invLines = 20, .itmLines = 2, .blPgs = 2},
                  1,
                  false,
                  RowSpan{51, 105}},
                 {"a long page closed up", longPage, 10, true, RowSpan{21, 40}},
                 {"a single row is left", longPage, 29, true, {}},
                 {"a long page left as it is", longPage, 10, false, {}},
                 {"a page of 25 is not long", {.hdLines = 10, .invLines = 25}, 10, true, {}},
                 {"no layout", {}, 1, true, {}}};
    for (const auto& [name, layout, lines, closeUp, hidden] : cases)
        EXPECT_EQ(layout.unfilledRows(lines, closeUp), hidden) << name;
}

TEST(PrintLayout, IsLoadedByKindAndDesign) {
    support::TestBooks year;
    db::Connection& books = year.books();
    books.execute("UPDATE HIDELINESET SET INVLINES = 22.5 WHERE SRNO = 9");
    books.execute("UPDATE HIDELINESET SET INVLINES = 0 WHERE SRNO = 8");

    // 22.5 counts as 22: on 3 pages that makes 66, where 23 would make 69.
    EXPECT_EQ(LoadPrintLayout(books, layout_key::Challan, 9).capacity(), 66);
    EXPECT_EQ(LoadPrintLayout(books, layout_key::Quotation, 3).capacity(), std::nullopt);
    EXPECT_THAT([&] { LoadPrintLayout(books, layout_key::Challan, 8); },
                fixtures::FailsWith(testing::HasSubstr("design 8")));
    EXPECT_THROW(RoundUp(3e9), values::Error);
}

} // namespace
} // namespace printing
