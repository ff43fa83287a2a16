/*
 * Reads the system clock unless setClock() holds a moment; the date and the minute both come
 * through now(), so they stop with it.
 */
#include "platform/values/clock.h"

namespace values {
namespace {

std::optional<QDateTime> stoppedAt;

} // namespace

QDateTime now() {
    return stoppedAt ? *stoppedAt : QDateTime::currentDateTime();
}

QDate today() {
    return now().date();
}

QTime thisMinute() {
    const QTime time = now().time();
    return {time.hour(), time.minute()};
}

void setClock(const std::optional<QDateTime>& moment) {
    stoppedAt = moment;
}

} // namespace values
