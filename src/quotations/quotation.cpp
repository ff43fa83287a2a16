/*
 * Prices a quotation's lines and sums them without keeping any state, the sums taking each line's
 * amounts as they stand, so that a lump sum typed by the operator counts in the total.
 */
#include "quotations/quotation.h"

#include "platform/values/number.h"

namespace quotations {

using values::roundHalfEven;

Amounts amountsOf(const Pricing& pricing) {
    const double gross = pricing.quantity * pricing.rate;
    const double taxable = gross - gross * pricing.discountPercent / 100;
    const auto taxAt = [taxable](double percent) { return roundHalfEven(percent * taxable / 100); };
    const Taxes taxes{taxAt(pricing.taxRates.cgst), taxAt(pricing.taxRates.sgst),
                      taxAt(pricing.taxRates.igst)};
    // The amount adds the rounded taxes to the unrounded taxable value: 2 at 100 less 10% make
    // 180, two taxes of 9% make 16.20 each, and the amount is 212.40.
    return {.taxable = roundHalfEven(taxable),
            .taxes = taxes,
            .amount = roundHalfEven(taxable + taxes.cgst + taxes.sgst + taxes.igst)};
}

Totals totalsOf(const std::vector<Line>& lines) {
    const auto add = [](double& total, double figure) { total = values::withoutNoise(total + figure); };
    Totals totals;
    for (const Line& line : lines) {
        add(totals.quantity, line.pricing.quantity);
        add(totals.amount, line.amounts.amount);
        add(totals.taxes.cgst, line.amounts.taxes.cgst);
        add(totals.taxes.sgst, line.amounts.taxes.sgst);
        add(totals.taxes.igst, line.amounts.taxes.igst);
    }
    // Half a rupee goes to the even neighbour: 1234.50 gives 1234, 1235.50 gives 1236.
    totals.grandTotal = roundHalfEven(totals.amount, 0);
    return totals;
}

QString refNoAfter(const QString& last) {
    constexpr int kDigits = 4;
    return values::plainNumber(values::leadingNumber(last.right(kDigits)) + 1).rightJustified(kDigits, '0');
}

} // namespace quotations
