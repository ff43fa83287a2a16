/*
 * Cuts a statement into tokens for the parser. `tokenize` calls `next` until it gives End, and
 * `next` picks a reader by the first character at hand. The readers move `m_at` forward past what
 * they take, while `m_start` keeps the token's beginning so that `written` can give its spelling.
 * Numbers, texts and dates are converted here, so a malformed one is rejected before parsing
 * starts.
 */
#include "sql/lexer.h"

#include "sql/types.h"

namespace db::sql {
namespace {

bool isDigit(QChar c) {
    return c >= '0' && c <= '9';
}

bool isWordCharacter(QChar c) {
    return c.isLetterOrNumber() || c == '_';
}

class Lexer {
public:
    explicit Lexer(QStringView sql) : m_sql(sql) {}

    Token next() {
        skip([](QChar c) { return c.isSpace(); });
        m_start = m_at;
        const QChar first = peek();
        if (m_at == m_sql.size())
            return {};
        // Must come before the word test, because digits are word characters too.
        if (isDigit(first) || (first == '.' && isDigit(peek(1))))
            return number();
        if (isWordCharacter(first)) {
            skip(isWordCharacter);
            return {Token::Kind::Word, written()};
        }
        switch (first.unicode()) {
        case '\'':
        case '"': return text(first);
        case '#': return literal(enclosed('#'), Type::Date);
        case '[': return {Token::Kind::Name, enclosed(']')};
        default: return symbol();
        }
    }

private:
    // Past the end it gives the null character, which belongs to no class that `skip` is given, so
    // its loop stops there.
    QChar peek(int ahead = 0) const { return m_at + ahead < m_sql.size() ? m_sql[m_at + ahead] : QChar(); }
    QString written() const { return m_sql.sliced(m_start, m_at - m_start).toString(); }

    void skip(bool (*belongs)(QChar)) {
        while (belongs(peek()))
            ++m_at;
    }

    /// What stands between the character at hand and the next `closer`.
    QString enclosed(QChar closer) {
        const qsizetype from = m_at + 1;
        const qsizetype end = m_sql.indexOf(closer, from);
        if (end < 0)
            reject(QStringLiteral("Syntax error: a closing %1 is missing.").arg(closer));
        m_at = end + 1;
        return m_sql.sliced(from, end - from).toString();
    }

    Token literal(const QString& spelling, Type type) const {
        const std::optional<Value> value = convert(spelling, type);
        if (!value)
            reject(QStringLiteral("Syntax error: %1 is no valid value.").arg(written()));
        return {Token::Kind::Literal, written(), *value};
    }

    Token number() {
        skip([](QChar c) { return isDigit(c) || c == '.'; });
        // In 2E-3 the sign is 1, so the digit is sought two places after the E; where none
        // follows, as in 2EX, the E is left for the next token.
        const int sign = peek(1) == '+' || peek(1) == '-' ? 1 : 0;
        if (peek().toUpper() == 'E' && isDigit(peek(1 + sign))) {
            m_at += 1 + sign;
            skip(isDigit);
        }
        return literal(written(), Type::Number);
    }

    Token text(QChar quote) {
        QString content = enclosed(quote);
        // A doubled quote stands for one: 'it''s' is read as it, then a quote and s, which gives
        // it's.
        while (peek() == quote)
            content += quote + enclosed(quote);
        return literal(content, Type::Text);
    }

    Token symbol() {
        // Longer spellings stand first, or <= would be read as < and =.
        for (const char* symbol :
             {"<>", "<=", ">=", "<", ">", "=", "+", "-", "*", "/", "&", "(", ")", ",", ".", "?", ";"}) {
            if (const QLatin1String spelling(symbol); m_sql.sliced(m_at).startsWith(spelling)) {
                m_at += spelling.size();
                return {Token::Kind::Symbol, spelling};
            }
        }
        reject(QStringLiteral("Syntax error at \"%1\".").arg(peek()));
    }

    QStringView m_sql;
    qsizetype m_start = 0;
    qsizetype m_at = 0;
};

} // namespace

std::vector<Token> tokenize(QStringView sql) {
    // The engine would take it for the end of the statement.
    if (sql.contains(QChar()))
        reject("Syntax error: the statement holds a null character.");
    Lexer lexer(sql);
    std::vector<Token> tokens;
    do {
        tokens.push_back(lexer.next());
    } while (tokens.back().kind != Token::Kind::End);
    return tokens;
}

QString bracketed(const QString& name) {
    // A name in brackets ends at the first closing one, so it cannot hold another.
    if (name.contains(']'))
        reject(QStringLiteral("\"%1\" is no valid name.").arg(name));
    return '[' + name + ']';
}

} // namespace db::sql
