#pragma once

#include <QDate>
#include <QString>
#include <QTime>

#include <concepts>
#include <variant>
#include <vector>

namespace db {

/// What a date column holds. A time alone stands on 30 December 1899.
struct Moment {
    QDate date;
    QTime time{0, 0};

    bool operator==(const Moment&) const = default;
};

/// One cell or parameter: Null, a number, a text or a date.
class Value {
public:
    Value() = default;
    Value(double number) : m_value(number) {}
    template <std::integral Whole>
    Value(Whole number) : m_value(static_cast<double>(number)) {}
    /// A null QString is the empty text, not Null.
    Value(QString text) : m_value(std::move(text)) {}
    Value(const char* text) : m_value(QString::fromUtf8(text)) {}
    /// An invalid date or time is Null.
    Value(QDate date);
    Value(QTime time);
    Value(Moment moment);

    bool isNull() const { return std::holds_alternative<std::monostate>(m_value); }
    bool isNumber() const { return std::holds_alternative<double>(m_value); }
    bool isText() const { return std::holds_alternative<QString>(m_value); }
    bool isDate() const { return std::holds_alternative<Moment>(m_value); }

    /// 0 for Null; the leading number of a text.
    double number() const;
    /// Empty for Null; a number as plain number text; a date in the short-date format.
    QString text() const;
    /// Invalid for Null, and for a text that is no date.
    QDate date() const;
    QTime time() const;

    bool operator==(const Value&) const = default;

private:
    std::variant<std::monostate, double, QString, Moment> m_value;
};

/// The values of a statement's `?` marks, in their order.
using Params = std::vector<Value>;

/// A column and the value to write into it.
struct Field {
    QString column;
    Value value;
};
using Fields = std::vector<Field>;

/// `text` as an SQL literal, for the few places that carry only SQL text and no parameters.
QString quoted(const QString& text);

} // namespace db
