/*
 * Builds the engine's SQL from the bottom up, as text paired with what is known of it. Constants
 * and columns are the leaves; operators, calls and conversions wrap them through derivedTerm(),
 * which limits the length and carries the aggregate flag and the highest table number upwards.
 * converted() brings an operand to the type its operator needs, at once for a constant it can read
 * and otherwise by a call in the SQL. fitted() comes last, when a finished term is to be stored in
 * a column, and leaves out checks that the known facts make needless.
 */
#include "sql/term.h"

#include <QLocale>

#include <array>
#include <cmath>

namespace db::sql {
namespace {

// Measured in derivedTerm(). An operand can be written into its parent more than once, as in
// fittedText(), so nesting can make the text grow far faster than the statement did.
constexpr qsizetype kLongestSql = 200'000;
constexpr const char* kInExpression = "An expression";

QString code(Type type) {
    return QString::number(static_cast<int>(type));
}

QString conversionSql(const QString& sql, Type from, Type to, const QString& place) {
    return QStringLiteral("msys_convert(%1, %2, %3, %4)")
        .arg(sql, code(from), code(to), place.isEmpty() ? QStringLiteral("NULL") : quoted(place));
}

/// Always a real, since a whole number in GROUP BY or ORDER BY would mean a position.
QString numberSql(double number) {
    // 3 becomes (3.0) and -3 becomes (-3.0), where the parentheses keep the sign apart from an
    // operator before it. 0.1 goes on as the text '0.1' and is converted by msys_convert.
    if (number == std::trunc(number) && std::abs(number) < 1e15)
        return QStringLiteral("(%1.0)").arg(static_cast<qint64>(number));
    // The engine's own reading of a decimal can be one bit off the number that a parameter would carry.
    return conversionSql(quoted(QString::number(number, 'g', QLocale::FloatingPointShortest)), Type::Text,
                         Type::Number, {});
}

Term asNumber(const Term& term) {
    return converted(term, Type::Number, kInExpression);
}

Term asText(const Term& term) {
    return converted(term, Type::Text, kInExpression);
}

QString joinedSql(const Terms& terms, const QString& separator) {
    QStringList parts;
    for (const Term& term : terms)
        parts << term.sql;
    return parts.join(separator);
}

Term engineCall(const QString& function, Type type, const Terms& arguments) {
    return derivedTerm(function + '(' + joinedSql(arguments, ", ") + ')', type, arguments);
}

Term infix(const Term& left, const QString& symbol, const Term& right, Type type) {
    return derivedTerm(QStringLiteral("(%1 %2 %3)").arg(left.sql, symbol, right.sql), type, {left, right});
}

Term joinedTexts(const Term& left, const Term& right) {
    Term text = infix(left, "||", right, Type::Text);
    if (left.longest && right.longest)
        text.longest = *left.longest + *right.longest;
    return text;
}

// A Null on one side of || would make the whole text Null, so it is replaced before the two are
// joined.
Term textOrEmpty(const Term& term) {
    return engineCall("coalesce", Type::Text, {asText(term), constantTerm("")});
}

// Fails when the engine evaluates it, not when it is built. It therefore belongs where only a bad
// value leads, such as the last argument of coalesce or a THEN.
Term refusal(const QString& message) {
    return engineCall("msys_refuse", Type::Null, {constantTerm(message)});
}

/// A text that is compared with a number or a date is read as one. Only a text column is better left as it is
/// when it is searched for a value, so that its index serves.
Type comparedAs(const QString& symbol, const Term& a, const Term& b) {
    if (a.type == b.type || a.type == Type::Null || b.type == Type::Null)
        return commonType(a.type, b.type);
    if (a.type == Type::Date || b.type == Type::Date)
        return Type::Date;
    // What is left is one text and one number, in either order. A text column = 5 is compared as
    // text, with the 5 converted; the same column < 5 is compared as numbers, since texts would
    // put '10' before '9'.
    const auto& [text, number] = a.type == Type::Text ? std::tie(a, b) : std::tie(b, a);
    return text.isColumn && !number.isColumn && (symbol == "=" || symbol == "<>") ? Type::Text : Type::Number;
}

Term choice(const Terms& arguments) {
    const Type type = commonType(arguments[1].type, arguments[2].type);
    const Term yes = converted(arguments[1], type, kInExpression);
    const Term no = converted(arguments[2], type, kInExpression);
    return derivedTerm(
        QStringLiteral("CASE WHEN %1 THEN %2 ELSE %3 END").arg(arguments[0].sql, yes.sql, no.sql), type,
        arguments);
}

Term isDate(const Terms& arguments) {
    if (arguments[0].type == Type::Number)
        return constantTerm(0);
    // With no place given, a text that is no date converts to Null instead of failing; julianday
    // then gives Null and the test 0. A Null argument ends the same way.
    return derivedTerm(
        QStringLiteral("(julianday(%1) IS NOT NULL)").arg(converted(arguments[0], Type::Date, {}).sql),
        Type::Number, arguments);
}

Term format(const Terms& arguments) {
    const Term type = constantTerm(static_cast<int>(arguments[0].type));
    return engineCall("msys_format", Type::Text, {arguments[0], type, asText(arguments[1])});
}

Term middle(const Terms& arguments) {
    Term term = engineCall("substr", Type::Text,
                           {asText(arguments[0]), asNumber(arguments[1]), asNumber(arguments[2])});
    // MID(x, 1, 3) has at most 3 characters, which can spare fittedText() a check. The engine's
    // substr takes a negative length as that many characters before the start, hence the absolute
    // value; the cap keeps the cast in range.
    if (const std::optional<Value>& length = arguments[2].constant)
        term.longest = static_cast<qsizetype>(std::min(std::abs(length->number()), 1e9));
    return term;
}

Term round(const Terms& arguments) {
    const Term decimals = arguments.size() > 1 ? asNumber(arguments[1]) : constantTerm(0);
    return engineCall("msys_round", Type::Number, {asNumber(arguments[0]), decimals});
}

Term extreme(const QString& function, const Term& argument) {
    Term term = derivedTerm(function + '(' + collated(argument) + ')', argument.type, {argument});
    term.longest = argument.longest;
    return term;
}

// The bounds are inclusive, and call() checks them before it runs `build`. A builder may therefore
// index `fewest` arguments untested, but must look at the size for an optional one, as round()
// does.
struct Function {
    const char* name;
    size_t fewest;
    size_t most;
    Term (*build)(const Terms&);
};

constexpr std::array kFunctions = std::to_array<Function>({
    {"ABS", 1, 1, [](const Terms& a) { return engineCall("abs", Type::Number, {asNumber(a[0])}); }},
    {"COUNT", 0, 1, [](const Terms& a) { return engineCall("count", Type::Number, a); }},
    {"FORMAT", 2, 2, format},
    {"IIF", 3, 3, choice},
    {"ISDATE", 1, 1, isDate},
    {"LEN", 1, 1, [](const Terms& a) { return engineCall("length", Type::Number, {asText(a[0])}); }},
    {"MAX", 1, 1, [](const Terms& a) { return extreme("max", a[0]); }},
    {"MID", 3, 3, middle},
    {"MIN", 1, 1, [](const Terms& a) { return extreme("min", a[0]); }},
    {"ROUND", 1, 2, round},
    {"STR", 1, 1, [](const Terms& a) { return engineCall("msys_str", Type::Text, {asNumber(a[0])}); }},
    {"SUM", 1, 1, [](const Terms& a) { return engineCall("sum", Type::Number, {asNumber(a[0])}); }},
    {"TRIM", 1, 1, [](const Terms& a) { return engineCall("trim", Type::Text, {asText(a[0])}); }},
    {"VAL", 1, 1, [](const Terms& a) { return engineCall("msys_val", Type::Number, {asText(a[0])}); }},
});

Type typeOfColumn(const Column& column) {
    switch (column.type) {
    case ColumnType::Text: return Type::Text;
    case ColumnType::Date: return Type::Date;
    default: return Type::Number;
    }
}

Term fittedText(const Term& text, const TableColumn& column, const QString& place) {
    // An unknown length means a check. For a column of size 10, a text of at most 8 characters
    // needs none, while one without a known bound does.
    const bool mayBeTooLong = column.size > 0 && !(text.longest && *text.longest <= column.size);
    const bool mayBeEmpty = !column.allowsEmpty && !(text.constant && !text.constant->text().isEmpty());
    Term checked = text;
    if (mayBeTooLong)
        checked = engineCall("msys_fit", Type::Text, {text, constantTerm(column.size), constantTerm(place)});
    if (!mayBeEmpty)
        return checked;
    // A Null is not equal to '', so it falls to ELSE and passes here; fitted() refuses it
    // afterwards where the column is in a key.
    return derivedTerm(QStringLiteral("CASE WHEN %1 = '' THEN %2 ELSE %3 END")
                           .arg(text.sql, refusal(place + " cannot be empty.").sql, checked.sql),
                       Type::Text, {text});
}

} // namespace

QString identifier(const QString& name) {
    // Not in double quotes: the engine takes those for a text when it finds no such column.
    return '`' + QString(name).replace('`', "``") + '`';
}

QString identifiers(const QStringList& names) {
    QStringList parts;
    for (const QString& name : names)
        parts << identifier(name);
    return parts.join(", ");
}

Term constantTerm(const Value& value) {
    Term term{.type = typeOf(value), .constant = value};
    if (value.isNumber()) {
        term.sql = numberSql(value.number());
    } else if (value.isDate()) {
        term.sql = quoted(storedText({value.date(), value.time()}));
    } else if (value.isText()) {
        term.sql = quoted(value.text());
        term.longest = value.text().size();
    }
    return term;
}

Term columnTerm(const QString& qualifier, const Column& column, int tableNumber) {
    return {.sql = qualifier + '.' + identifier(column.name),
            .type = typeOfColumn(column),
            .isColumn = true,
            .lastTable = tableNumber,
            .longest = column.size > 0 ? std::optional(column.size) : std::nullopt};
}

Term derivedTerm(const QString& sql, Type type, const Terms& operands) {
    if (sql.size() > kLongestSql)
        reject("The statement is too complex.");
    // The new term starts without `isColumn`, `longest` and `constant`, which need not hold for an
    // expression over the operands. A caller that knows a bound sets it afterwards, as
    // joinedTexts() does.
    Term term{sql, type};
    for (const Term& operand : operands) {
        term.isAggregate = term.isAggregate || operand.isAggregate;
        term.lastTable = std::max(term.lastTable, operand.lastTable);
    }
    return term;
}

Term converted(const Term& term, Type type, const QString& place) {
    if (term.type == type || term.type == Type::Null)
        return term;
    // How a date reads as a text is a setting, which may change while the translation is kept.
    if (term.constant && term.type != Type::Date) {
        // Where the text '12' is read as the number 12, the term becomes (12.0) and no call is
        // made per row. A constant that cannot be read is not refused here: it falls through to
        // the SQL, where the place decides between a failure and Null.
        if (const std::optional<Value> value = convert(*term.constant, type))
            return constantTerm(*value);
    }
    return derivedTerm(conversionSql(term.sql, term.type, type, place), type, {term});
}

Type commonType(Type a, Type b) {
    if (a == Type::Null || b == Type::Null)
        return a == Type::Null ? b : a;
    return a == b ? a : Type::Text;
}

QString collated(const Term& term) {
    return term.type == Type::Text && !term.isColumn ? term.sql + " COLLATE NOCASE" : term.sql;
}

Term fitted(const Term& term, const Table& table, const TableColumn& column) {
    const QString place = table.name + '.' + column.name;
    Term value = converted(term, typeOfColumn(column), place);
    if (value.type == Type::Text)
        value = fittedText(value, column, place);
    else if (value.type == Type::Number && column.type == ColumnType::Integer)
        value = engineCall("msys_integer", Type::Number, {value, constantTerm(place)});
    else if (value.type == Type::Number && !value.isColumn && !value.constant)
        value = engineCall("msys_finite", Type::Number, {value, constantTerm(place)});
    // Wrapped around the other checks, so that it sees the value as it would be stored. A plain
    // Null is thus refused when the statement runs, not while it is translated.
    if (column.inKey)
        value = engineCall("coalesce", value.type,
                           {value, refusal(place + " is part of a key and needs a value.")});
    return value;
}

Term arithmetic(const QString& symbol, const Term& left, const Term& right) {
    if (symbol == '&')
        return joinedTexts(textOrEmpty(left), textOrEmpty(right));
    const auto isText = [](const Term& term) { return term.type == Type::Text || term.type == Type::Null; };
    // Two texts, or a text and a Null, are joined, but unlike with & a Null makes the whole Null.
    // Two Nulls give the constant Null.
    if (symbol == '+' && isText(left) && isText(right))
        return commonType(left.type, right.type) == Type::Text ? joinedTexts(left, right) : constantTerm({});

    // A count is a whole number to the engine, which would divide it without a remainder.
    const Term result =
        infix(asNumber(left), symbol == '/' ? "* 1.0 /" : symbol, asNumber(right), Type::Number);
    // A date plus or minus a number is a date again, and so is a number plus a date. The
    // difference of two dates stays a number.
    const bool movesDate = (left.type == Type::Date) != (right.type == Type::Date) &&
                           (symbol == '+' || (symbol == '-' && left.type == Type::Date));
    return movesDate ? converted(result, Type::Date, kInExpression) : result;
}

// With no place given, a value that cannot be read as the chosen type becomes Null, so the
// comparison does not hold instead of failing. The engine takes the collation from the left
// operand first, so the right one needs none.
Term comparison(const QString& symbol, const Term& left, const Term& right) {
    const Type type = comparedAs(symbol, left, right);
    Term subject = converted(left, type, {});
    subject.sql = collated(subject);
    return infix(subject, symbol, converted(right, type, {}), Type::Number);
}

Term logic(const QString& word, const Terms& operands) {
    return derivedTerm('(' + joinedSql(operands, ' ' + word + ' ') + ')', Type::Number, operands);
}

// The engine's like() takes the pattern first and the text second, the reverse of the operands
// here.
Term like(const Terms& operands) {
    Terms arguments{asText(operands[1]), asText(operands[0])};
    if (operands.size() > 2)
        arguments.push_back(asText(operands[2]));
    return engineCall("like", Type::Number, arguments);
}

Term among(const Terms& operands) {
    const Term& subject = operands.front();
    Terms candidates;
    // The candidates take the subject's type and the subject stays as it is, so that a column
    // remains a bare column. A candidate that cannot be read becomes Null and equals nothing.
    for (auto candidate = operands.begin() + 1; candidate != operands.end(); ++candidate)
        candidates.push_back(subject.type == Type::Null ? *candidate
                                                        : converted(*candidate, subject.type, {}));
    return derivedTerm(QStringLiteral("(%1 IN (%2))").arg(collated(subject), joinedSql(candidates, ", ")),
                       Type::Number, operands);
}

Term call(const QString& function, const Terms& arguments, bool distinct) {
    const auto* known = std::ranges::find_if(
        kFunctions, [&](const Function& candidate) { return function == QLatin1String(candidate.name); });
    if (known == kFunctions.end())
        reject(QStringLiteral("There is no function %1.").arg(function));
    if (arguments.size() < known->fewest || arguments.size() > known->most)
        reject(QStringLiteral("%1 has the wrong number of arguments.").arg(function));

    Term term = distinct
                    ? derivedTerm("count(DISTINCT " + collated(arguments[0]) + ')', Type::Number, arguments)
                    : known->build(arguments);
    // The builders only pass on the flags of their operands, so the aggregate itself is marked
    // here: SUM over a plain column would otherwise not count as one.
    term.isAggregate = term.isAggregate || isAggregateFunction(function);
    return term;
}

bool isAggregateFunction(const QString& function) {
    return function == "COUNT" || function == "SUM" || function == "MIN" || function == "MAX";
}

} // namespace db::sql
