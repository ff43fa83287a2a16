#pragma once

#include <QString>

namespace values {

/// Whether two codes or names are the same, letter case aside, as the database compares them.
inline bool sameText(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace values
