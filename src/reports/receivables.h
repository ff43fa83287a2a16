#pragma once

#include "platform/db/connection.h"
#include "reports/request.h"

namespace reports {

/// Fills CAL afresh with what the customers still owe of their opening balances and of their bills up to the
/// request's last day. Everything that a customer has paid, after that day too, settles the oldest debts
/// first. In CAL, CR is the bill, DR what was paid of it and CL_BAL the rest.
///
/// Returns false, and leaves CAL empty, when the filters select no customer with a debit balance.
bool ON_AC_RECEIVABLES(db::Connection& books, const Request& request);

} // namespace reports
