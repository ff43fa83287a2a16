/*
 * Looks up the password in gSettings and paths under gAppPath, so both must be filled first.
 */
#include "app/state.h"

#include "platform/desktop/paths.h"

namespace app {

QString databasePassword() {
    return gSettings.value("database/password");
}

QString programPath(const QString& relative) {
    return desktop::resolvePath(gAppPath, relative);
}

} // namespace app
