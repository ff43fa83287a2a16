/*
 * Reads one held value as a number, a text, a date or a time, whichever form it has. Dates go
 * through the helpers of db::sql, so both sides share one day zero and one reading of typed dates.
 * Null answers with 0, an empty text or an invalid date.
 */
#include "platform/db/value.h"

#include "platform/values/date.h"
#include "platform/values/number.h"
#include "sql/types.h"

namespace db {
namespace {

// A moment on day zero counts as a time alone and shows its clock even at midnight; on another day
// midnight is left out.
QString momentText(const Moment& moment) {
    const auto clock = [&] { return values::formatDate(moment.date, u"hh:mm:ss", moment.time); };
    if (moment.date == sql::dayZero())
        return clock();
    const QString day = values::shortDate(moment.date);
    return moment.time == QTime(0, 0) ? day : day + ' ' + clock();
}

// A number gives nothing, so date() and time() are invalid for it, although sql::convert() can
// read it as a day number.
std::optional<Moment> momentIn(const std::variant<std::monostate, double, QString, Moment>& value) {
    if (const auto* moment = std::get_if<Moment>(&value))
        return *moment;
    const auto* text = std::get_if<QString>(&value);
    return text ? sql::parseMoment(*text) : std::nullopt;
}

} // namespace

Value::Value(QDate date) : Value(Moment{date}) {}

Value::Value(QTime time) : Value(Moment{sql::dayZero(), time}) {}

Value::Value(Moment moment) {
    // Otherwise m_value stays at its first alternative, monostate, which is Null.
    if (moment.date.isValid() && moment.time.isValid())
        m_value = moment;
}

double Value::number() const {
    if (const auto* number = std::get_if<double>(&m_value))
        return *number;
    if (const auto* text = std::get_if<QString>(&m_value))
        return values::leadingNumber(*text);
    const auto* moment = std::get_if<Moment>(&m_value);
    return moment ? sql::dayNumber(*moment) : 0;
}

QString Value::text() const {
    if (const auto* text = std::get_if<QString>(&m_value))
        return *text;
    if (const auto* number = std::get_if<double>(&m_value))
        return values::plainNumber(*number);
    const auto* moment = std::get_if<Moment>(&m_value);
    return moment ? momentText(*moment) : QString();
}

QDate Value::date() const {
    const std::optional<Moment> moment = momentIn(m_value);
    return moment ? moment->date : QDate();
}

QTime Value::time() const {
    const std::optional<Moment> moment = momentIn(m_value);
    return moment ? moment->time : QTime();
}

// replace() works in place, hence the copy: O'Brien becomes 'O''Brien'.
QString quoted(const QString& text) {
    return '\'' + QString(text).replace('\'', "''") + '\'';
}

} // namespace db
