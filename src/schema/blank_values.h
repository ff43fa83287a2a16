#pragma once

#include "platform/db/connection.h"

namespace schema {

/// The fill values that differ from one run to the next.
struct Fillers {
    /// The company's state. An account without a state code gets the number that this begins with.
    QString companyState;
    QDate periodStart;
    QTime timeOfDay;
};

/// Deletes the rows that lack their number, date or code, and fills the values that are Null or an empty
/// text.
void FILLBLANKDATATAB(db::Connection& books, const Fillers& fillers);

} // namespace schema
