/*
 * Registers SQL functions with a SQLite handle and runs them when a statement calls one. Every row
 * of a constant table is registered with the same callback, dispatch(), and its own address as
 * user data. The callback wraps the engine's arguments in a Call and hands it to the row's body,
 * which answers through the Call or throws. A thrown exception becomes an SQL error. Nothing is
 * kept from one call to the next.
 */
#include "engine/functions.h"

#include "engine/fingerprint.h"
#include "engine/sqlite.h"
#include "platform/values/date.h"
#include "platform/values/number.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace db::engine {
namespace {

using sql::Type;

// Borrows pointers that the engine keeps valid only during the callback, so a Call must not
// outlive it. Indexes go unchecked: a body may read no more arguments than its row in kFunctions
// declares.
class Call {
public:
    Call(sqlite3_context* context, sqlite3_value** arguments) : m_context(context), m_arguments(arguments) {}

    // Only Type::Date changes the result: a stored date then comes back as a date, and otherwise
    // as plain text.
    Value value(int at, Type type = Type::Null) const { return read(m_arguments[at], type); }
    bool isNull(int at) const { return sqlite3_value_type(m_arguments[at]) == SQLITE_NULL; }
    QString text(int at) const { return value(at).text(); }
    double number(int at) const { return sqlite3_value_double(m_arguments[at]); }
    int integer(int at) const { return sqlite3_value_int(m_arguments[at]); }
    Type type(int at) const { return static_cast<Type>(integer(at)); }
    int bytes(int at) const { return sqlite3_value_bytes(m_arguments[at]); }

    /// A call that gives nothing gives Null.
    void give(const Value& result) const {
        if (result.isNumber()) {
            sqlite3_result_double(m_context, result.number());
        } else if (!result.isNull()) {
            const QByteArray text = storedForm(result);
            // The engine must copy the bytes, as `text` dies with this block.
            sqlite3_result_text(m_context, text.constData(), text.size(), SQLITE_TRANSIENT);
        }
    }
    // Passes the cell on untouched, so that an integer stays an integer, where give() would make
    // it a double.
    void giveArgument(int at) const { sqlite3_result_value(m_context, m_arguments[at]); }

private:
    sqlite3_context* m_context;
    sqlite3_value** m_arguments;
};

[[noreturn]] void refuse(const QString& message) {
    // File::error() turns the code that dispatch() reports back into an Error of this kind, with
    // the message as its detail.
    throw Error(Error::Kind::Constraint, message);
}

/// (value, its type, the type wanted, the place to name in an error or Null)
void convert(const Call& call) {
    const Value value = call.value(0, call.type(1));
    if (const std::optional<Value> result = sql::convert(value, call.type(2)))
        call.give(*result);
    else if (!call.isNull(3))
        throw sql::mismatch(value, call.type(2), call.text(3));
}

/// (text, the most characters, place)
void fit(const Call& call) {
    const int size = call.integer(1);
    // A text has at least as many UTF-8 bytes as UTF-16 units, so the byte count spares most texts
    // the decoding. With a limit of 5, "héllo" has 6 bytes but 5 units, and passes at the second
    // test.
    if (call.bytes(0) > size && call.text(0).size() > size)
        refuse(QStringLiteral("The text is too long for %1, which takes %2 characters.")
                   .arg(call.text(2))
                   .arg(size));
    call.giveArgument(0);
}

[[noreturn]] void refuseNumber(const Call& call) {
    refuse(QStringLiteral("The number %1 is too large for %2.").arg(call.text(0), call.text(1)));
}

/// (number, place)
void finite(const Call& call) {
    // Null reads as 0 here, and so passes through as Null.
    if (!std::isfinite(call.number(0)))
        refuseNumber(call);
    call.giveArgument(0);
}

/// (number, place)
void integer(const Call& call) {
    if (call.isNull(0))
        return;
    // Rounded before the range is tested, so 2147483647.4 still fits.
    const double whole = values::roundHalfEven(call.number(0), 0);
    if (whole < std::numeric_limits<qint32>::min() || whole > std::numeric_limits<qint32>::max())
        refuseNumber(call);
    call.give(whole);
}

/// (value, its type, pattern). Null gives the empty text, and what does not suit the pattern its plain text.
void format(const Call& call) {
    const Value value = call.value(0, call.type(1));
    const QString pattern = call.text(2);
    const bool numeric = pattern.contains('0') || pattern.contains('#');
    const std::optional<Value> suited = sql::convert(value, numeric ? Type::Number : Type::Date);
    if (!suited || value.isNull())
        call.give(value.text());
    else if (numeric)
        call.give(values::formatNumber(suited->number(), pattern));
    else
        call.give(values::formatDate(suited->date(), pattern, suited->time()));
}

void round(const Call& call) {
    // Decimals outside the range are pulled into it: -2 counts as 0, and 20 as 15.
    constexpr int kMostDecimals = 15;
    if (!call.isNull(0))
        call.give(values::roundHalfEven(call.number(0), std::clamp(call.integer(1), 0, kMostDecimals)));
}

/// A number's text, with a blank in the place of a plus sign.
void str(const Call& call) {
    if (!call.isNull(0))
        call.give(call.number(0) < 0 ? call.text(0) : ' ' + call.text(0));
}

void val(const Call& call) {
    call.give(call.value(0).number());
}

// The engine holds on to the address of a row, so rows must outlive every handle.
struct Function {
    const char* name;
    int arguments;
    void (*body)(const Call&);
    /// The engine may compute a call with constant arguments ahead, whether or not a row needs it.
    int flags = SQLITE_DETERMINISTIC;
};

// Flags of 0 keep a refusal with constant arguments from being raised before a row reaches it.
constexpr std::array kFunctions = std::to_array<Function>({
    {"msys_convert", 4, convert},
    {"msys_finite", 2, finite, 0},
    {"msys_fit", 3, fit, 0},
    {"msys_format", 3, format},
    {"msys_integer", 2, integer, 0},
    {"msys_refuse", 1, [](const Call& call) { refuse(call.text(0)); }, 0},
    {"msys_round", 2, round},
    {"msys_str", 1, str},
    {"msys_val", 1, val},
});

/// No exception may pass through the engine.
void dispatch(sqlite3_context* context, int /*count*/, sqlite3_value** arguments) noexcept {
    try {
        static_cast<const Function*>(sqlite3_user_data(context))->body(Call(context, arguments));
    } catch (const std::exception& error) {
        // The message goes first, because setting it resets the code to SQLITE_ERROR.
        sqlite3_result_error(context, error.what(), -1);
        sqlite3_result_error_code(context, SQLITE_CONSTRAINT_FUNCTION);
    }
}

} // namespace

// Stops at the first failure, with the earlier functions left registered.
int addFunctions(sqlite3* handle) {
    for (const Function& function : kFunctions) {
        const int code =
            sqlite3_create_function(handle, function.name, function.arguments, SQLITE_UTF8 | function.flags,
                                    const_cast<Function*>(&function), dispatch, nullptr, nullptr);
        if (code != SQLITE_OK)
            return code;
    }
    return addFingerprint(handle);
}

} // namespace db::engine
