/*
 * Works out a challan's money: line amounts feed the totals, whose item sum feeds the proposed
 * discount.
 */
#include "challans/challan.h"

#include "platform/values/number.h"

namespace challans {

using values::withoutNoise;

double Line::amount() const {
    return withoutNoise(quantity * rate);
}

Totals totalsOf(const Challan& challan) {
    Totals totals;
    for (const Line& line : challan.lines) {
        totals.quantity = withoutNoise(totals.quantity + line.quantity);
        totals.items = withoutNoise(totals.items + line.amount());
    }
    totals.net = withoutNoise(totals.items + challan.charges - challan.discount);
    return totals;
}

// A half goes to the even rupee: 5 percent of 1250 is 62.5, which gives 62.
double proposedDiscount(const Challan& challan) {
    return values::roundHalfEven(totalsOf(challan).items * challan.discountPercent / 100, 0);
}

} // namespace challans
