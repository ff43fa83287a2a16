#pragma once

#include "platform/db/connection.h"
#include "platform/values/date.h"

namespace app {

/// Fills the program-wide copies of the company's particulars; what the books lack stays empty.
void loadCompanyDetails(db::Connection& books);

/// The help text of the date boxes' keys, with the dates that they give on the day `today`.
QString dateKeyHelp(QDate today, const values::Period& period);

} // namespace app
