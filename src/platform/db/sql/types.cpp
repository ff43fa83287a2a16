/*
 * Moves values between the dialect's types, and a moment between its three forms: typed text,
 * stored text and a count of days. convert() goes through parseMoment() for a text and
 * momentOfDayNumber() for a number, and answers with nothing where the reading fails; mismatch()
 * words the error for that case. storedMoment() reads the form that storedText() writes, and
 * parseMoment() tries it before the typed forms.
 */
#include "sql/types.h"

#include "platform/values/date.h"

#include <QLocale>

#include <cmath>

namespace db::sql {
namespace {

constexpr int kSecondsPerDay = 24 * 60 * 60;
/// The day numbers of the years 100 to 9999.
constexpr double kFirstDay = -657434;
constexpr double kLastDay = 2958465;

std::optional<QTime> parseTime(QStringView text) {
    // The 24-hour patterns come first: "1:30 PM" fits neither of them and falls through to the
    // last one, which gives 13:30. The C locale keeps AM and PM readable whatever the user's
    // language.
    for (const char* pattern : {"H:m:s", "H:m", "h:m:s AP", "h:m AP"}) {
        if (const QTime time = QLocale::c().toTime(text.toString(), pattern); time.isValid())
            return time;
    }
    return std::nullopt;
}

std::optional<Moment> momentOfDayNumber(double number) {
    // Written as a negation so that NaN, which fails both comparisons, is refused too.
    if (!(number >= kFirstDay && number <= kLastDay))
        return std::nullopt;
    // floor() keeps the time of day positive before day zero as well: -1.25 is day -2 at 18:00.
    const double days = std::floor(number);
    // Rounding can reach a full day: 1.999999 gives 86400 seconds, so the division below carries
    // over to day 2 and addSecs() wraps to midnight.
    const int seconds = static_cast<int>(std::lround((number - days) * kSecondsPerDay));
    return Moment{dayZero().addDays(static_cast<qint64>(days) + seconds / kSecondsPerDay),
                  QTime(0, 0).addSecs(seconds)};
}

} // namespace

Type typeOf(const Value& value) {
    if (value.isNumber())
        return Type::Number;
    if (value.isText())
        return Type::Text;
    return value.isDate() ? Type::Date : Type::Null;
}

std::optional<Value> convert(const Value& value, Type type) {
    if (value.isNull() || type == Type::Null || typeOf(value) == type)
        return value;
    if (type == Type::Text)
        return value.text();
    if (type == Type::Date) {
        const auto moment = value.isText() ? parseMoment(value.text()) : momentOfDayNumber(value.number());
        return moment ? std::optional<Value>(*moment) : std::nullopt;
    }
    if (value.isDate())
        return value.number();
    bool isNumber = false;
    const double number = value.text().toDouble(&isNumber);
    return isNumber && std::isfinite(number) ? std::optional<Value>(number) : std::nullopt;
}

Error mismatch(const Value& value, Type type, const QString& place) {
    return {Error::Kind::Constraint, QStringLiteral("%1 needs a %2, and \"%3\" is none.")
                                         .arg(place, type == Type::Date ? "date" : "number", value.text())};
}

QDate dayZero() {
    static const QDate day(1899, 12, 30);
    return day;
}

double dayNumber(const Moment& moment) {
    return static_cast<double>(dayZero().daysTo(moment.date)) +
           static_cast<double>(QTime(0, 0).secsTo(moment.time)) / kSecondsPerDay;
}

std::optional<Moment> parseMoment(QStringView text) {
    text = text.trimmed();
    if (const std::optional<Moment> stored = storedMoment(text.toLatin1().toStdString()))
        return stored;
    const qsizetype colon = text.indexOf(':');
    if (colon < 0) {
        const std::optional<QDate> date = values::parseDate(text);
        return date ? std::optional(Moment{*date}) : std::nullopt;
    }
    // The search runs back from the colon, so the blank before "PM" in "1:30 PM" is not taken for
    // the one after a date. Without a blank the result is -1, and sliced(0) takes the whole text
    // as a time on day zero.
    const qsizetype blank = text.lastIndexOf(' ', colon);
    const std::optional<QDate> date = blank < 0 ? dayZero() : values::parseDate(text.first(blank));
    const std::optional<QTime> time = parseTime(text.sliced(blank + 1));
    return date && time ? std::optional(Moment{*date, *time}) : std::nullopt;
}

QString storedText(const Moment& moment) {
    // Years of at most four digits keep the texts in the order of their dates. An invalid date has
    // year 0 and is refused as well.
    if (const int year = moment.date.year(); year < 1 || year > 9999)
        throw Error(Error::Kind::Constraint,
                    QStringLiteral("A date of the year %1 cannot be kept.").arg(year));
    const bool hasTime = QTime(0, 0).secsTo(moment.time) != 0;
    return values::formatDate(moment.date, hasTime ? QStringView(u"yyyy-mm-dd hh:mm:ss") : u"yyyy-mm-dd",
                              moment.time);
}

std::optional<Moment> storedMoment(std::string_view text) {
    constexpr std::string_view kShape = "0000-00-00 00:00:00";
    constexpr size_t kDateLength = 10;
    if (text.size() != kDateLength && text.size() != kShape.size())
        return std::nullopt;
    for (size_t at = 0; at < text.size(); ++at) {
        if (kShape[at] == '0' ? text[at] < '0' || text[at] > '9' : text[at] != kShape[at])
            return std::nullopt;
    }
    const auto pair = [text](size_t at) { return (text[at] - '0') * 10 + (text[at + 1] - '0'); };
    // The loop has proved the digits, so fixed positions will do: "2024-03-05" gives 20 * 100 +
    // 24, 3 and 5.
    Moment moment{QDate(pair(0) * 100 + pair(2), pair(5), pair(8))};
    if (text.size() > kDateLength)
        moment.time = QTime(pair(11), pair(14), pair(17));
    // Digits in the right places may still name no day, as in 2023-02-30.
    return moment.date.isValid() && moment.time.isValid() ? std::optional(moment) : std::nullopt;
}

void reject(const QString& message) {
    throw Error(Error::Kind::Statement, message);
}

} // namespace db::sql
