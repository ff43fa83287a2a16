#pragma once

#include "platform/db/error.h"

namespace schema {

/// Runs a step that the file's structure or rows may rule out, and tells whether it was done. A failure of
/// the file itself (locked, damaged, disk full) is never passed over.
template <class Step>
bool attempt(Step step) {
    try {
        step();
        return true;
    } catch (const db::Error& error) {
        if (error.kind() != db::Error::Kind::Statement && error.kind() != db::Error::Kind::Constraint)
            throw;
        return false;
    }
}

} // namespace schema
