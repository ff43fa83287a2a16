#pragma once

#include <QString>

#include <functional>

/// Hands files and web addresses to the user's own programs, as an argument and never through a shell.
namespace desktop {

/// Shows a file in the program that the user keeps for its kind. Throws values::Error when none starts.
void openFile(const QString& path);

/// Shows an http or https address in the browser; anything else, an empty address too, opens nothing.
void openAddress(const QString& address);

/// Whether the computer has a network connection.
bool isOnline();

/// Puts `opener` in the place of the user's programs, for tests; an empty one brings them back.
void setOpener(std::function<void(const QString& target)> opener);

} // namespace desktop
