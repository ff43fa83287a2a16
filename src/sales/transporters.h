#pragma once

#include "platform/db/connection.h"

#include <optional>

namespace sales {

/// A carrier named on invoices: a row of TRANSMAST.
struct Transporter {
    double code = 0;
    /// Null when it has none.
    db::Value governmentId;
};

std::optional<Transporter> findTransporter(db::Connection& books, const QString& name);

/// The transporter of this name, added with the next code when there is none yet. A blank name stands for no
/// transporter, whose code is 0.
Transporter SaveTransport(db::Connection& books, const QString& name);

} // namespace sales
