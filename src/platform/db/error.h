#pragma once

#include "platform/values/error.h"

namespace db {

/// Anything that the database refuses. The message never holds the password.
class Error : public values::Error {
public:
    enum class Kind {
        Missing,
        Unreadable,
        Damaged,
        Locked,
        /// Another running copy of the program has the file open.
        InUse,
        ReadOnly,
        DiskFull,
        Io,
        Statement,
        Constraint
    };

    Error(Kind kind, const QString& message) : values::Error(message), m_kind(kind) {}
    /// What the operator is told of a file whose pages the engine cannot trust, wherever that shows: the
    /// action that met it has been undone, and the connection writes nothing more to the file.
    static Error damaged(const QString& fileName) {
        return {Kind::Damaged,
                QStringLiteral("%1 is damaged. Nothing in it was changed, and nothing more will be saved to "
                               "it. Leave the program and restore your backup copy of the program's folder.")
                    .arg(fileName)};
    }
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
