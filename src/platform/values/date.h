#pragma once

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>

/// Dates as the operator types and reads them. Nothing here depends on the user's locale.
namespace values {

/// Writes a date and time in a pattern of "dd", "mm", "mmm" (Jan to Dec), "yy", "yyyy", "hh" and "ss", in
/// either letter case; "mm" after "hh" is the minutes. Other characters stand for themselves. An invalid
/// date gives an empty text.
QString formatDate(QDate date, QStringView pattern, QTime time = QTime(0, 0));

/// The date in this process's short-date format; the user's desktop setting is neither read nor changed.
QString shortDate(QDate date);
QString shortDateFormat();
void setShortDateFormat(const QString& pattern);

/// The date that `text` spells as day, month (a number or its English name) and year (of two digits or
/// four), parted by two like separators of "/", "-" or ".". Anything less is no date, so that a bill number
/// such as 1/24-25 or 12-3 is never taken for one.
std::optional<QDate> parseDate(QStringView text);

/// A span of days, both ends included.
struct Period {
    QDate from;
    QDate to;

    bool contains(QDate date) const { return date.isValid() && from <= date && date <= to; }
};

} // namespace values
