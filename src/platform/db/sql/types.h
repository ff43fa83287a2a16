#pragma once

#include "platform/db/error.h"
#include "platform/db/value.h"

#include <optional>
#include <string_view>

/// The program's SQL dialect, and its translation into the engine's.
namespace db::sql {

/// Every expression has one type, known before the statement runs.
enum class Type { Null, Number, Text, Date };

Type typeOf(const Value& value);
/// Nothing when the value cannot be read as that type. Null stays Null.
std::optional<Value> convert(const Value& value, Type type);
/// The error for a value that convert() refused; `place` says where it was to go.
Error mismatch(const Value& value, Type type, const QString& place);

/// The day on which a time alone stands, and from which a date is counted as a number.
QDate dayZero();
double dayNumber(const Moment& moment);
/// A date (day first, or as stored), a time of day, or the two with a blank between them.
std::optional<Moment> parseMoment(QStringView text);

/// A date as the file holds it: texts of this form sort as their dates do.
QString storedText(const Moment& moment);
std::optional<Moment> storedMoment(std::string_view text);

/// Throws the error for a statement that cannot be carried out as it is written.
[[noreturn]] void reject(const QString& message);

} // namespace db::sql
