#pragma once

#include <QString>

namespace spreadsheet {

/// Clears the lock that this user's Calc left on a file in a crash, a power cut or on a full disk, and that
/// would keep it from ever being written again. False when somebody really has the file open.
bool unlockUnlessOpen(const QString& path);

/// Also deletes the file; says whether it is gone.
bool removeUnlessOpen(const QString& path);

/// Deletes what a print or an export that was killed left in the folder: Calc's temporaries and locks, and
/// files that never got their name (ending in ".part"). One that a process holds open, or that another user
/// made, stays. Writes from now on leave nothing there, for they go through the engine's own folder.
void removeLeftovers(const QString& folder);

} // namespace spreadsheet
