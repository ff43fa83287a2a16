/*
 * Turns dates into text and typed text into dates, with English month names and no locale. Writing
 * walks a pattern run by run; reading cuts the text at two separators and hands each piece to a
 * helper that answers -1 for what it cannot read. The short-date functions share one pattern, kept
 * for the whole process.
 */
#include "platform/values/date.h"

#include <algorithm>
#include <array>

namespace values {
namespace {

constexpr std::array<QStringView, 12> kMonths{u"January",   u"February", u"March",    u"April",
                                              u"May",       u"June",     u"July",     u"August",
                                              u"September", u"October",  u"November", u"December"};
/// Two-digit years below this one are of the 2000s.
constexpr int kCenturyPivot = 50;

QString& shortPattern() {
    static QString pattern = QStringLiteral("dd/MMM/yyyy");
    return pattern;
}

void appendTwoDigits(QString& text, int number) {
    text += QChar('0' + number / 10 % 10);
    text += QChar('0' + number % 10);
}

/// The value of a run of `shortest` to `longest` digits; -1 for anything else.
int digitsValue(QStringView text, int shortest, int longest) {
    // An empty text passes this test and is refused by its length. With four digits at most,
    // toInt() cannot overflow.
    const bool digits = std::all_of(text.begin(), text.end(), [](QChar c) { return c >= '0' && c <= '9'; });
    return digits && text.size() >= shortest && text.size() <= longest ? text.toInt() : -1;
}

int monthValue(QStringView text) {
    // A number above 12 is returned as it is, and QDate then refuses it.
    const int number = digitsValue(text, 1, 2);
    for (int month = 1; number < 0 && month <= 12; ++month) {
        const QStringView name = kMonths.at(month - 1);
        if (text.compare(text.size() == 3 ? name.first(3) : name, Qt::CaseInsensitive) == 0)
            return month;
    }
    return number;
}

int yearValue(QStringView text) {
    // "49" gives 2049 and "50" gives 1950.
    if (const int year = digitsValue(text, 2, 2); year >= 0)
        return year + (year < kCenturyPivot ? 2000 : 1900);
    return digitsValue(text, 4, 4);
}

} // namespace

QString formatDate(QDate date, QStringView pattern, QTime time) {
    if (!date.isValid())
        return {};
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day);

    QString text;
    text.reserve(pattern.size());
    bool afterHours = false;
    // Each turn takes a run of one letter in either case, so "dd/MMM" is read as "dd", "/", "MMM".
    for (qsizetype at = 0, run = 0; at < pattern.size(); at += run) {
        const QChar letter = pattern[at].toLower();
        for (run = 1; at + run < pattern.size() && pattern[at + run].toLower() == letter;)
            ++run;
        if (letter == 'd') {
            appendTwoDigits(text, day);
        } else if (letter == 'm' && run > 2) {
            text += kMonths.at(month - 1).first(3);
        } else if (letter == 'm') {
            appendTwoDigits(text, afterHours ? time.minute() : month);
        } else if (letter == 'y') {
            if (run > 2)
                appendTwoDigits(text, std::abs(year) / 100);
            appendTwoDigits(text, std::abs(year));
        } else if (letter == 'h') {
            appendTwoDigits(text, time.hour());
        } else if (letter == 's') {
            appendTwoDigits(text, time.second());
        } else {
            text += pattern.sliced(at, run);
        }
        // A separator leaves the flag alone, so the colon in "hh:mm" keeps "mm" as minutes; any
        // other letter makes it the month again.
        if (letter.isLetter())
            afterHours = letter == 'h';
    }
    return text;
}

QString shortDate(QDate date) {
    return formatDate(date, shortPattern());
}

QString shortDateFormat() {
    return shortPattern();
}

void setShortDateFormat(const QString& pattern) {
    shortPattern() = pattern;
}

std::optional<QDate> parseDate(QStringView text) {
    text = text.trimmed();
    const auto* separator =
        std::find_if(text.begin(), text.end(), [](QChar c) { return c == '/' || c == '-' || c == '.'; });
    if (separator == text.end())
        return std::nullopt;
    const qsizetype first = separator - text.begin();
    // Only a second separator like the first counts: "1/24-25" has one slash and stops here.
    const qsizetype second = text.indexOf(*separator, first + 1);
    if (second < 0)
        return std::nullopt;

    const int year = yearValue(text.sliced(second + 1));
    const QDate date(year, monthValue(text.sliced(first + 1, second - first - 1)),
                     digitsValue(text.first(first), 1, 2));
    // The year needs its own test: QDate accepts negative years, so the -1 of an unreadable one
    // could pass as valid. It also refuses "0099".
    return year >= 100 && date.isValid() ? std::optional(date) : std::nullopt;
}

} // namespace values
