/*
 * Turns a statement's text into a syntax tree by recursive descent. The text is cut into tokens
 * first, and the first word then decides which kind of statement is read. Each grammar rule is a
 * method that starts at the token at hand, takes what belongs to it and leaves `m_at` after that;
 * looser operators call tighter ones, and parentheses or subqueries lead back to the top. Names
 * are not looked up here. Tokens are never put back, so choices rest on looking a little ahead.
 * The first mismatch throws, which abandons the parse.
 */
#include "sql/parser.h"

#include "sql/lexer.h"
#include "sql/types.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <cmath>

namespace db::sql {
namespace {

using Kind = Expression::Kind;
using Words = std::initializer_list<const char*>;

/// Bounds the height of the syntax tree, and so the stack that any walk over it needs.
constexpr int kDeepest = 100;
constexpr int kLongestText = 255;

/// Words that are names only in brackets or after a dot.
constexpr Words kReserved{"AND",   "AS",    "BETWEEN", "BY",   "DISTINCT", "FROM",   "GROUP", "HAVING", "IN",
                          "INNER", "IS",    "JOIN",    "LEFT", "LIKE",     "NOT",    "NULL",  "ON",     "OR",
                          "ORDER", "RIGHT", "SELECT",  "SET",  "UNION",    "VALUES", "WHERE"};

template <class... Operands>
Expression node(Kind kind, const QString& word, Operands&&... operands) {
    Expression expression{kind, word};
    (expression.operands.push_back(std::forward<Operands>(operands)), ...);
    return expression;
}

Expression literal(const Value& value) {
    return {.literal = value};
}

class Parser {
public:
    explicit Parser(QStringView sql) : m_tokens(tokenize(sql)) {}

    Statement statement() {
        Statement parsed;
        if (sees("SELECT"))
            parsed.body = query();
        else if (accept("INSERT"))
            parsed.body = insert();
        else if (accept("UPDATE"))
            parsed.body = update();
        else if (accept("DELETE"))
            parsed.body = deletion();
        else
            parsed.body = definition();
        accept(";");
        // One semicolon may end the statement; whatever follows it is an error, so a text holds a
        // single statement.
        if (peek().kind != Token::Kind::End)
            unexpected();
        parsed.parameterCount = m_parameters;
        return parsed;
    }

private:
    // Tokens

    const Token& peek(size_t ahead = 0) const {
        // Looking past the end gives End again. The list holds at least that token, so the
        // subtraction cannot wrap.
        return m_tokens[std::min(m_at + ahead, m_tokens.size() - 1)];
    }
    // Expects the caller to have looked at the token first: End must not be taken, or `m_at`
    // leaves the list.
    const Token& take() { return m_tokens[m_at++]; }

    // Names and literals are left out, so [ORDER] or 'ORDER' does not pass for the keyword.
    bool sees(const char* word, size_t ahead = 0) const {
        const Token& token = peek(ahead);
        return (token.kind == Token::Kind::Word || token.kind == Token::Kind::Symbol) &&
               token.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }

    bool seesAny(Words words) const {
        return std::ranges::any_of(words, [this](const char* word) { return sees(word); });
    }

    // Reserved words are refused so that in FROM SALE WHERE the last word is not taken for an
    // alias.
    bool seesName() const {
        return peek().kind == Token::Kind::Name || (peek().kind == Token::Kind::Word && !seesAny(kReserved));
    }

    bool accept(const char* word) {
        const bool seen = sees(word);
        m_at += seen ? 1 : 0;
        return seen;
    }

    void expect(const char* word) {
        if (!accept(word))
            unexpected();
    }

    [[noreturn]] void unexpected() const {
        reject(peek().kind == Token::Kind::End ? QStringLiteral("Syntax error: the statement ends too soon.")
                                               : QStringLiteral("Syntax error at \"%1\".").arg(peek().text));
    }

    // Callers hold a rollback on `m_depth`, which takes the count back on return and when an error
    // is thrown.
    void descend() {
        if (++m_depth > kDeepest)
            reject("The statement is too complex.");
    }

    template <class Item>
    std::vector<Item> list(Item (Parser::*item)()) {
        std::vector<Item> items;
        do {
            items.push_back((this->*item)());
        } while (accept(","));
        return items;
    }

    template <class Item>
    std::vector<Item> enclosedList(Item (Parser::*item)()) {
        expect("(");
        std::vector<Item> items = list(item);
        expect(")");
        return items;
    }

    // `alias` and `tableOfStar` give an empty string for none, so an empty name, as from [], has
    // to be refused.
    QString name() {
        if (!seesName() || peek().text.isEmpty())
            unexpected();
        return take().text;
    }

    QStringList enclosedNames() {
        const std::vector<QString> names = enclosedList(&Parser::name);
        return {names.begin(), names.end()};
    }

    QString alias() { return accept("AS") || seesName() ? name() : QString(); }

    Name columnName() {
        const QString first = name();
        // After a dot even a reserved word is a name, as in T.ORDER. A dot inside brackets after
        // it, as in T.[A.B], stays part of the name.
        if (accept("."))
            return {first, peek().kind == Token::Kind::Word ? take().text : name()};
        const qsizetype dot = first.indexOf('.'); // as in [SALE.VOUCH_NO]
        return dot < 0 ? Name{{}, first} : Name{first.first(dot), first.sliced(dot + 1)};
    }

    double number() {
        const double sign = accept("-") ? -1 : 1;
        if (!peek().literal.isNumber())
            unexpected();
        return sign * take().literal.number();
    }

    int wholeNumber(int least, int most) {
        const double value = number();
        // The range is tested before the cast, which is undefined for a number that int cannot
        // hold; 2.5 fails because it truncates to 2.
        if (value < least || value > most || value != std::trunc(value))
            reject(
                QStringLiteral("Syntax error: a whole number from %1 to %2 is needed.").arg(least).arg(most));
        return static_cast<int>(value);
    }

    /// Takes "T.*" and gives T; takes nothing from anything else.
    QString tableOfStar() {
        // Checks both symbols before taking anything, so that T.NAME is left whole for
        // `columnName`.
        if (!sees(".", 1) || !sees("*", 2))
            return {};
        const QString table = name();
        m_at += 2;
        return table;
    }

    // Expressions, from the loosest binding to the tightest

    Expression expression() { return logic("OR", &Parser::conjunction); }
    Expression conjunction() { return logic("AND", &Parser::negation); }

    // Keeps a chain flat: A AND B AND C is one node with three operands and adds no depth, and a
    // lone operand is returned without a node.
    Expression logic(const char* word, Expression (Parser::*operand)()) {
        Expression first = (this->*operand)();
        if (!sees(word))
            return first;
        Expression all = node(Kind::Logic, word, std::move(first));
        while (accept(word))
            all.operands.push_back((this->*operand)());
        return all;
    }

    // Each nested expression passes through here, which makes this the place to count depth. NOT
    // binds looser than a comparison, so NOT A = B negates the whole of A = B.
    Expression negation() {
        const QScopedValueRollback depth(m_depth);
        descend();
        return accept("NOT") ? node(Kind::Not, {}, negation()) : predicate();
    }

    Expression predicate() {
        Expression subject = concatenation();
        if (seesAny({"=", "<>", "<", "<=", ">", ">="})) {
            const QString word = take().text;
            return node(Kind::Comparison, word, std::move(subject), concatenation());
        }
        if (!seesAny({"IS", "NOT", "LIKE", "BETWEEN", "IN"}))
            return subject;
        // Serves both word orders: IS NOT NULL and NOT LIKE each end up as a Not around the plain
        // test.
        const bool asksNull = accept("IS");
        const bool negated = accept("NOT");
        if (asksNull)
            expect("NULL");
        Expression test = asksNull ? node(Kind::IsNull, {}, std::move(subject)) : match(std::move(subject));
        return negated ? node(Kind::Not, {}, std::move(test)) : std::move(test);
    }

    Expression match(Expression subject) {
        if (accept("LIKE")) {
            Expression like = node(Kind::Like, {}, std::move(subject), concatenation());
            if (accept("ESCAPE"))
                like.operands.push_back(primary());
            return like;
        }
        if (accept("BETWEEN")) {
            Expression between = node(Kind::Between, {}, std::move(subject), concatenation());
            // The bounds are read below the level of logic, so this AND is still there; A BETWEEN
            // 1 AND 5 gives the operands A, 1 and 5.
            expect("AND");
            between.operands.push_back(concatenation());
            return between;
        }
        expect("IN");
        Expression in = node(Kind::In, {}, std::move(subject));
        // The subject is operand 0; a list follows it from 1, while a subquery goes into `query`
        // instead.
        if (seesSubquery())
            in.query = subquery();
        else
            std::ranges::move(enclosedList(&Parser::expression), std::back_inserter(in.operands));
        return in;
    }

    Expression concatenation() { return arithmetic({"&"}, &Parser::sum); }
    Expression sum() { return arithmetic({"+", "-"}, &Parser::product); }
    Expression product() { return arithmetic({"*", "/"}, &Parser::signedValue); }

    // Groups from the left: 10 - 4 - 3 becomes (10 - 4) - 3. Each operator makes the tree one node
    // higher, so it counts as a descent that lasts until the chain ends.
    Expression arithmetic(Words symbols, Expression (Parser::*operand)()) {
        const QScopedValueRollback depth(m_depth);
        Expression result = (this->*operand)();
        while (seesAny(symbols)) {
            descend();
            const QString word = take().text;
            result = node(Kind::Arithmetic, word, std::move(result), (this->*operand)());
        }
        return result;
    }

    Expression signedValue() {
        const QScopedValueRollback depth(m_depth);
        if (!accept("-"))
            return primary();
        descend();
        // -5 becomes one literal, while -A becomes 0 - A.
        if (peek().literal.isNumber())
            return literal(-take().literal.number());
        return node(Kind::Arithmetic, "-", literal(0), signedValue());
    }

    Expression primary() {
        if (peek().kind == Token::Kind::Literal)
            return literal(take().literal);
        if (accept("NULL"))
            return literal({});
        if (accept("TRUE"))
            return literal(1);
        if (accept("FALSE"))
            return literal(0);
        // Parameters are numbered from 0 in the order written: in A = ? AND B = ? they are 0 and
        // 1.
        if (accept("?"))
            return {.kind = Kind::Parameter, .parameter = m_parameters++};
        if (accept("EXISTS"))
            return {.kind = Kind::Exists, .query = subquery()};
        // Has to precede the plain parenthesis, whose `expression` would refuse the word SELECT.
        if (seesSubquery())
            return {.kind = Kind::Subquery, .query = subquery()};
        if (accept("(")) {
            Expression inner = expression();
            expect(")");
            return inner;
        }
        if (peek().kind == Token::Kind::Word && sees("(", 1))
            return call();
        return {.kind = Kind::Column, .name = columnName()};
    }

    Expression call() {
        Expression call{Kind::Call, take().text.toUpper()};
        expect("(");
        // For COUNT(*) the test takes the star and leaves the operands empty; other calls need at
        // least one. DISTINCT is accepted just in COUNT, and elsewhere fails as a reserved word.
        if (call.word != "COUNT" || !accept("*")) {
            call.distinct = call.word == "COUNT" && accept("DISTINCT");
            call.operands = list(&Parser::expression);
        }
        expect(")");
        return call;
    }

    std::optional<Expression> clause(const char* word) {
        return accept(word) ? std::optional(expression()) : std::nullopt;
    }

    // Queries

    bool seesSubquery() const { return sees("(") && sees("SELECT", 1); }

    std::shared_ptr<const Query> subquery() {
        expect("(");
        auto inner = std::make_shared<const Query>(query());
        expect(")");
        return inner;
    }

    Query query() {
        Query query;
        query.selects.push_back(select());
        while (accept("UNION")) {
            const bool all = accept("ALL");
            // The mark goes to the select after the UNION: in A UNION ALL B UNION C it is true for
            // B and false for C.
            query.selects.emplace_back(select()).keepsRepeats = all;
        }
        if (accept("ORDER")) {
            expect("BY");
            query.orderBy = list(&Parser::ordering);
        }
        return query;
    }

    // The expression is read first, as braces evaluate from left to right. Without ASC or DESC the
    // flag is false.
    Ordering ordering() { return {expression(), !accept("ASC") && accept("DESC")}; }

    // The clauses are tried once each in this order, so one out of place is left over and ends in
    // an error.
    Select select() {
        expect("SELECT");
        Select select;
        select.distinct = accept("DISTINCT");
        if (accept("TOP"))
            select.top = wholeNumber(0, std::numeric_limits<int>::max());
        select.items = list(&Parser::selectItem);
        if (accept("FROM"))
            select.from = source();
        select.where = clause("WHERE");
        if (accept("GROUP")) {
            expect("BY");
            select.groupBy = list(&Parser::expression);
        }
        select.having = clause("HAVING");
        return select;
    }

    SelectItem selectItem() {
        // Stars are tried first because `columnName` would fail at the star of T.*; an empty table
        // stands for a bare star.
        if (const QString table = tableOfStar(); !table.isEmpty() || accept("*"))
            return {.table = table};
        return {expression(), alias()};
    }

    // Joins group from the left: A, B LEFT JOIN C ON X gives a join of (A, B) with C. Each makes
    // the tree higher and so counts as a descent.
    Source source() {
        const QScopedValueRollback depth(m_depth);
        descend();
        Source left = singleSource();
        // RIGHT is not among these, yet is reserved, so a right join ends in an error and not in
        // an alias named RIGHT.
        while (seesAny({",", "INNER", "LEFT", "JOIN"})) {
            descend();
            Source join;
            join.joined.push_back(std::move(left));
            const bool crossed = accept(",");
            if (!crossed) {
                join.outer = accept("LEFT");
                accept(join.outer ? "OUTER" : "INNER");
                expect("JOIN");
            }
            join.joined.push_back(singleSource());
            if (!crossed) {
                expect("ON");
                join.condition = expression();
            }
            left = std::move(join);
        }
        return left;
    }

    Source singleSource() {
        if (seesSubquery())
            return {.query = subquery(), .alias = alias()};
        if (!accept("("))
            return {.name = name(), .alias = alias()};
        Source inner = source();
        expect(")");
        return inner;
    }

    // Changes to rows

    Insert insert() {
        expect("INTO");
        Insert insert{name()};
        if (sees("("))
            insert.columns = enclosedNames();
        if (accept("VALUES"))
            insert.values = enclosedList(&Parser::expression);
        else
            insert.query = query();
        return insert;
    }

    Update update() {
        Update update{source()};
        expect("SET");
        update.assignments = list(&Parser::assignment);
        update.where = clause("WHERE");
        return update;
    }

    Assignment assignment() {
        // Read as a name, since `expression` would take A = 1 for a comparison.
        Name target = columnName();
        expect("=");
        return {std::move(target), expression()};
    }

    Delete deletion() {
        // DELETE FROM and DELETE * FROM leave the table empty; DELETE T.* FROM names T.
        const QString table = accept("*") ? QString() : tableOfStar();
        expect("FROM");
        return {table, source(), clause("WHERE")};
    }

    // Changes to tables

    Definition definition() {
        using Action = Definition::Action;
        if (accept("ALTER"))
            return alteration();
        if (accept("DROP"))
            return accept("TABLE") ? Definition{Action::DropTable, name()} : indexOnTable(Action::DropIndex);
        expect("CREATE");
        if (accept("TABLE"))
            return {Action::CreateTable, name(),
                    sees("(") ? enclosedList(&Parser::column) : std::vector<Column>()};
        // Has to be taken before `indexOnTable`, which expects INDEX at once.
        const bool unique = accept("UNIQUE");
        Definition index = indexOnTable(Action::CreateIndex);
        index.indexColumns = enclosedNames();
        index.unique = unique;
        return index;
    }

    Definition indexOnTable(Definition::Action action) {
        expect("INDEX");
        const QString index = name();
        expect("ON");
        return {.action = action, .table = name(), .index = index};
    }

    Definition alteration() {
        using Action = Definition::Action;
        expect("TABLE");
        const QString table = name();
        if (accept("DROP")) {
            expect("COLUMN");
            return {Action::DropColumn, table, {Column{name()}}};
        }
        const bool adds = accept("ADD");
        if (adds && accept("PRIMARY")) {
            expect("KEY");
            // A primary key is a unique index under the fixed name `kPrimaryKey`.
            return {Action::CreateIndex, table, {}, kPrimaryKey, enclosedNames(), true};
        }
        if (!adds)
            expect("ALTER");
        expect("COLUMN");
        return {adds ? Action::AddColumn : Action::AlterColumn, table, {column()}};
    }

    Column column() {
        Column column{name()};
        if (accept("DOUBLE")) {
            column.type = ColumnType::Double;
        } else if (accept("INTEGER")) {
            column.type = ColumnType::Integer;
        } else if (accept("DATE")) {
            column.type = ColumnType::Date;
        } else {
            expect("TEXT");
            column.size = kLongestText;
            // TEXT(40) gives 40, and plain TEXT keeps the longest.
            if (accept("(")) {
                column.size = wholeNumber(1, kLongestText);
                expect(")");
            }
        }
        if (accept("DEFAULT"))
            column.defaultValue = number();
        if (accept("WITH"))
            expect("COMPRESSION"); // texts are kept in UTF-8 with or without it
        return column;
    }

    std::vector<Token> m_tokens;
    size_t m_at = 0;
    int m_depth = 0;
    int m_parameters = 0;
};

} // namespace

Statement parse(QStringView sql) {
    return Parser(sql).statement();
}

Query parseStoredQuery(QStringView sql) {
    Statement statement = parse(sql);
    auto* query = std::get_if<Query>(&statement.body);
    // `get_if` gives null for a statement of another kind, so this must come before the query is
    // used.
    if (!query || statement.parameterCount > 0)
        reject("A stored query must be a SELECT without parameters.");
    return std::move(*query);
}

} // namespace db::sql
