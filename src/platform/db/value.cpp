#include "platform/db/value.h"

namespace db {

QString quoted(const QString& text) {
    return '\'' + QString(text).replace('\'', "''") + '\'';
}

} // namespace db
