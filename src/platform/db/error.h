#pragma once

#include "platform/values/error.h"

namespace db {

/// Anything that the database refuses. The message never holds the password.
class Error : public values::Error {
public:
    enum class Kind { Missing, Unreadable, Damaged, Locked, ReadOnly, DiskFull, Io, Statement, Constraint };

    Error(Kind kind, const QString& message) : values::Error(message), m_kind(kind) {}
    Kind kind() const { return m_kind; }
    /// Whether the file or its disk is at fault, not the statement or its values. Such an error ends the
    /// whole transaction that it happens in: every statement fails from then on, until the outermost guard is
    /// gone.
    bool isFaultOfFile() const {
        return m_kind == Kind::Damaged || m_kind == Kind::DiskFull || m_kind == Kind::Io;
    }

private:
    Kind m_kind;
};

} // namespace db
