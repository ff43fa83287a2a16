#pragma once

#include "app/lookup.h"

/// The pick lists of the receipt window.
namespace accounts::lookups {

// Old receipts, newest first, each list searched by another column.
app::Lookup receiptsByParty();
app::Lookup receiptsByReference();
app::Lookup receiptsByCheque();
app::Lookup receiptsByAmount();

app::Lookup debtorsAndCreditors();
app::Lookup accountsByCity();
app::Lookup pastRemarks();

} // namespace accounts::lookups
