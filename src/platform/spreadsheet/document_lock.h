#pragma once

#include <QString>

namespace spreadsheet {

/// Clears the lock that this user's Calc left on a file in a crash, a power cut or on a full disk, and that
/// would keep it from ever being written again. False when somebody really has the file open.
bool unlockUnlessOpen(const QString& path);

/// Also deletes the file; says whether it is gone.
bool removeUnlessOpen(const QString& path);

/// Deletes what a print or an export that was killed left in the folder, known by marks that only this
/// program makes: the locks of the engine's Calc, and files that never got their name (see
/// desktop::unfinishedPath). A user's own files stay, whatever they are called, and so does one that a
/// process holds open or that another user made. Calc's own temporaries are never written there, for the
/// engine writes into a folder of its own.
void removeLeftovers(const QString& folder);

} // namespace spreadsheet
