#pragma once

#include <QString>

namespace spreadsheet {

/// Clears the lock that this user's Calc left on a file in a crash, a power cut or on a full disk, and that
/// would keep it from ever being written again. False when somebody really has the file open.
bool unlockUnlessOpen(const QString& path);

/// Also deletes the file; says whether it is gone.
bool removeUnlessOpen(const QString& path);

} // namespace spreadsheet
