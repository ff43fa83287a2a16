#pragma once

#include "app/wiring.h"

#include <QString>

namespace app {

/// Starts the program in its folder: fixes the program-wide state, opens the company list and shows the
/// company window. False, after a message, when the program cannot run.
bool Main(const QString& programFolder, Wiring wiring);

/// The first half of Main: all that needs no file.
void prepareProgram(const QString& programFolder, Wiring wiring);

/// Makes "dd/MMM/yyyy" the short-date format of this process.
void EnsureDateFormat();

} // namespace app
