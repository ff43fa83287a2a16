#pragma once

#include "platform/values/error.h"

namespace db {

/// Anything that the database refuses. The message never holds the password.
class Error : public values::Error {
public:
    enum class Kind { Missing, Unreadable, Damaged, Locked, ReadOnly, DiskFull, Io, Statement, Constraint };

    Error(Kind kind, const QString& message) : values::Error(message), m_kind(kind) {}
    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

} // namespace db
