/*
 * Works out single lines and whole invoices in memory, without a database, and compares them to
 * the paisa. Lines are built through withTaxes, as the other sales tests build theirs, and then go
 * to the functions that bring them up to date, split their tax again or add them up. The figures
 * are chosen to sit on a half, where a slip in rounding or in the order of the steps shows.
 */
#include "sales/invoice.h"

#include "platform/values/error.h"
#include "support/printers.h"

#include <gtest/gtest.h>

namespace sales {
namespace {

InvoiceLine line(double quantity, double rate, double discount = 0, Gst taxRates = {}) {
    return withTaxes({"I0000001", "NOS", quantity, rate, discount, taxRates});
}

TEST(InvoiceLine, AmountsRoundHalfToEven) {
    const struct {
        const char* name;
        InvoiceLine line;
        // The gross less the rounded discount: 50% of 0.33 is 0.165, rounded to 0.16, which leaves
        // 0.17. The line's amount is 0.16 there, so the two can differ by a paisa.
        double assessable;
        Gst taxes;
        double amount;
    } cases[] = {
        {"within the state", line(2, 150, 10, {9, 9, 0}), 270, {24.3, 24.3, 0}, 318.6},
        {"a half paisa of tax", line(2.5, 41, 0, {0, 0, 5}), 102.5, {0, 0, 5.12}, 107.62},
        {"a half paisa that binary puts above the half",
         line(1, 100.5, 0, {9, 9, 0}),
         100.5,
         {9.04, 9.04, 0},
         118.58},
        {"a half paisa of gross", line(2, 0.0625), 0.12, {}, 0.12},
        // 0.375 x 4% is 0.015, where 0.38 x 4% would be 0.0152; 0.165 x 3% is 0.00495, not 0.0051.
        {"the stored amount rounds the discount", line(1, 0.5, 25, {0, 0, 4}), 0.38, {0, 0, 0.02}, 0.4},
        {"the tax does not", line(1, 0.33, 50, {0, 0, 3}), 0.17, {}, 0.16},
        {"a half paisa after a deep discount", line(1, 250, 99.9, {0, 0, 18}), 0.25, {0, 0, 0.04}, 0.29},
        {"goods taken back", line(-1, 100.5, 0, {9, 9, 0}), -100.5, {-9.04, -9.04, 0}, -118.58},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.line.assessableAmount(), c.assessable);
        EXPECT_EQ(c.line.taxes, c.taxes);
        EXPECT_EQ(c.line.amount, c.amount);
    }
}

// Quantity leads to the taxes, and the taxes to the amount. A typed figure is replaced only when
// something before it in that chain has changed; an empty result means that nothing had to be
// worked out.
TEST(InvoiceLine, AnOvertypedFigureLastsUntilWhatItDependsOnChanges) {
    const InvoiceLine computed = line(1, 100, 0, {9, 9, 0});
    InvoiceLine typed = computed;
    typed.amount = 120;
    EXPECT_FALSE(broughtUpToDate(typed, computed));

    // The typed tax stays, but the amount typed earlier gives way to 100 + 10 + 9 = 119.
    typed.taxes.central = 10;
    EXPECT_EQ(broughtUpToDate(typed, computed).value_or(typed).taxes, (Gst{10, 9, 0}));
    EXPECT_EQ(broughtUpToDate(typed, computed).value_or(typed).amount, 119);

    typed.quantity = 2;
    EXPECT_EQ(broughtUpToDate(typed, computed).value_or(typed).taxes, (Gst{18, 18, 0}));
    EXPECT_EQ(broughtUpToDate(typed, computed).value_or(typed).amount, 236);
}

TEST(InvoiceLine, SplittingAgainKeepsTheWholeRate) {
    InvoiceLine across = withSplit(line(1, 100.5, 0, {9, 9, 0}), false);
    EXPECT_EQ(across.taxRates, (Gst{0, 0, 18}));
    EXPECT_EQ(across.taxes, (Gst{0, 0, 18.09}));
    EXPECT_EQ(withSplit(across, true).taxes, (Gst{9.04, 9.04, 0}));

    // The line already has the split that is asked for, so its typed tax is left alone.
    across.taxes.integrated = 18;
    EXPECT_EQ(withSplit(across, false).taxes.integrated, 18);
}

TEST(InvoiceTotals, RoundToTheRupeeEitherWay) {
    EXPECT_EQ(totalsOf({line(3, 333.33, 10, {9, 9, 0}), line(2.5, 41, 0, {2.5, 2.5, 0})}),
              (Totals{1002.49, {83.56, 83.56, 0}, 0.39, 1170, 5.5}));
    EXPECT_EQ(totalsOf({line(1, 100.1, 0, {0, 0, 18})}), (Totals{100.1, {0, 0, 18.02}, -0.12, 118, 1}));
    EXPECT_EQ(totalsOf({line(1, 418.5)}).billAmount, 418);
    EXPECT_EQ(totalsOf({line(1, 419.5)}).billAmount, 420);
}

TEST(InvoiceTotals, CountOnlyTheLinesThatAreSaved) {
    InvoiceLine dropped = line(0, 100);
    dropped.taxes.integrated = 7;
    InvoiceLine free = dropped;
    // The same line under this code counts even without a quantity, so its tax of 7 reaches the
    // bill.
    free.itemCode = "MISC";
    EXPECT_EQ(totalsOf({dropped}), Totals{});
    EXPECT_EQ(totalsOf({dropped, free}).billAmount, 7);
}

// The lines are built inside the checked expression, so an error raised while taxing a line counts
// as well as one from the sum.
TEST(InvoiceTotals, RefuseWhatCannotBeHeldToThePaisa) {
    EXPECT_THROW(totalsOf({line(999999999999999, 999999999999999)}), values::Error);
    EXPECT_THROW(totalsOf({line(1e308, 1e308)}), values::Error);
    EXPECT_THROW(totalsOf({line(1, 6e12), line(1, 6e12)}), values::Error);
}

TEST(InvoiceTotals, AskForAnEwayBillOnlyWhenTheBillIsAboveFiftyThousand) {
    // The bill amount decides, in whole rupees: 50000.50 rounds to an even 50000.
    for (const auto& [rate, needed] : {std::pair{50000.49, false}, {50000.5, false}, {50000.51, true}})
        EXPECT_EQ(needsEwayBill(totalsOf({line(1, rate)})), needed) << rate;
}

// Leading zeros keep their width, and a text without digits starts again at 1. A closing pair of
// years such as 26-27 is passed over and the number before it counted, whereas 5-12 is no such
// pair and becomes 5-13.
TEST(BillNumber, CountsOnWithinItsPattern) {
    const std::pair<QString, QString> cases[] = {
        {"", "1"},
        {"A", "1"},
        {"99", "100"},
        {"GJ/009", "GJ/010"},
        {"12A", "13A"},
        {"12/26-27", "13/26-27"},
        {"2026-27/0041", "2026-27/0042"},
        {"5-12", "5-13"},
    };
    for (const auto& [last, next] : cases)
        EXPECT_EQ(billNoAfter(last), next);
}

} // namespace
} // namespace sales
