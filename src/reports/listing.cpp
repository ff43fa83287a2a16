/*
 * Builds a query's WHERE clause from a selection and the operator's request. Terms and parameters
 * grow side by side, so that the values stand in the order of their question marks.
 */
#include "reports/listing.h"

#include "platform/values/number.h"

#include <QStringList>

namespace reports {
namespace {

db::Value wantedValue(const QString& typed, Filter::Reading reading) {
    if (reading == Filter::Number)
        return values::leadingNumber(typed);
    return reading == Filter::Trimmed ? typed.trimmed() : typed;
}

} // namespace

Condition conditionOf(const Selection& selection, const Request& request) {
    QStringList terms;
    db::Params params;
    // The brackets keep an OR inside the condition from reaching past it: without them, "a OR b
    // AND c" would let a record through on a alone.
    if (!selection.always.isEmpty())
        terms << '(' + selection.always + ')';
    if (selection.date) {
        terms << QString("%1 >= ? AND %1 <= ?").arg(selection.date);
        // Replaces the whole list, so it has to come before the filters add their values.
        params = {request.period.from, request.period.to};
    }
    for (const Filter& filter : selection.filters) {
        const QString& typed = request.fields.at(filter.field);
        if (typed.isEmpty())
            continue;
        terms << QString("%1 = ?").arg(filter.column);
        params.push_back(wantedValue(typed, filter.reading));
    }
    return {terms.isEmpty() ? QString() : " WHERE " + terms.join(" AND "), params};
}

} // namespace reports
