#pragma once

#include <QDateTime>

#include <optional>

/// The program's one source of the date and the time of day.
namespace values {

QDateTime now();
QDate today();
/// The time of day in hours and minutes, as rows are stamped with it.
QTime thisMinute();

/// Stops the clock at a moment, for tests; without one it runs again.
void setClock(const std::optional<QDateTime>& moment);

} // namespace values
