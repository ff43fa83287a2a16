#pragma once

#include <QString>

#include <functional>

/// Hands files and web addresses to the user's own programs, as an argument and never through a shell.
namespace desktop {

/// Shows a file in the program that the user keeps for its kind. Returns at once; when no program shows the
/// file, the failure handler hears of it later, with the file's full path.
void openFile(const QString& path);

/// Shows an http or https address in the browser; anything else, an empty address too, opens nothing. A
/// browser that cannot show it is told to the failure handler.
void openAddress(const QString& address);

/// Takes, for the operator, what could not be shown and why. Without one, nothing is said.
void setFailureHandler(std::function<void(const QString& message)> handler);

/// Whether the computer has a network connection.
bool isOnline();

/// Puts `opener` in the place of the user's programs, for tests; an empty one brings them back.
void setOpener(std::function<void(const QString& target)> opener);

} // namespace desktop
