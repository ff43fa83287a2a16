#pragma once

#include "platform/values/date.h"

namespace app {

/// The refusal of a voucher date that is not in the accounting period.
inline QString outsidePeriodMessage(const values::Period& period) {
    return "Pl. Enter Date Between " + values::shortDate(period.from) + " and " +
           values::shortDate(period.to);
}

} // namespace app
