#pragma once

#include "platform/db/connection.h"
#include "platform/values/date.h"

namespace accounts {

/// Fills T_FINALNEW afresh with every account's position at the end of `period`, in rows of three kinds: its
/// opening balance, its debits and its credits within the period, and those before it. Only balance-sheet
/// accounts bring their earlier movement along; trading and profit-and-loss accounts start the period anew.
void BuildFinalAccounts(db::Connection& books, values::Period period);

} // namespace accounts
