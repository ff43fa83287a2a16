#pragma once

#include "platform/db/catalogue.h"

#include <memory>
#include <optional>
#include <variant>

// A statement as it was written: no name has been looked up yet.
namespace db::sql {

struct Query;

/// A column, with or without the table before it.
struct Name {
    QString table;
    QString column;

    QString written() const { return table.isEmpty() ? column : table + '.' + column; }
};

struct Expression {
    enum class Kind {
        Literal,
        Parameter,
        Column,
        /// `word` is the function in capitals; COUNT(*) has no operands.
        Call,
        /// `word` is one of + - * / &.
        Arithmetic,
        /// `word` is one of = <> < <= > >=.
        Comparison,
        /// `word` is AND or OR, between any number of operands.
        Logic,
        Not,
        IsNull,
        Between,
        /// The text, the pattern and perhaps an escape character.
        Like,
        /// The first operand among the others, or among the rows of `query`.
        In,
        Exists,
        Subquery,
    };

    Kind kind = Kind::Literal;
    QString word;
    std::vector<Expression> operands;
    Value literal;
    /// Counted from 0.
    int parameter = 0;
    Name name;
    std::shared_ptr<const Query> query;
    bool distinct = false;
};

/// What a FROM clause reads: a table or stored query, a query in parentheses, or a join of two sources.
struct Source {
    QString name;
    std::shared_ptr<const Query> query;
    QString alias;

    std::vector<Source> joined;
    bool outer = false;
    std::optional<Expression> condition;
};

struct SelectItem {
    /// Without one, the item is all columns: of `table` where that is given.
    std::optional<Expression> expression;
    QString alias;
    QString table;
};

struct Select {
    /// For a select after UNION: whether that was UNION ALL.
    bool keepsRepeats = false;
    bool distinct = false;
    std::optional<int> top;
    std::vector<SelectItem> items;
    std::optional<Source> from;
    std::optional<Expression> where;
    std::vector<Expression> groupBy;
    std::optional<Expression> having;
};

struct Ordering {
    Expression key;
    bool descending = false;
};

struct Query {
    /// More than one make a union.
    std::vector<Select> selects;
    std::vector<Ordering> orderBy;
};

struct Insert {
    QString table;
    /// Without these, a query's columns go to the columns of their names, and values to all in their order.
    QStringList columns;
    /// The rows of `query`, or else the one of `values`.
    std::optional<Query> query;
    std::vector<Expression> values;
};

struct Assignment {
    Name target;
    Expression value;
};

struct Update {
    Source source;
    std::vector<Assignment> assignments;
    std::optional<Expression> where;
};

struct Delete {
    /// The T of "DELETE T.*".
    QString table;
    Source source;
    std::optional<Expression> where;
};

/// A change to the file's tables or indexes.
struct Definition {
    enum class Action { CreateTable, DropTable, AddColumn, AlterColumn, DropColumn, CreateIndex, DropIndex };

    Action action = Action::CreateTable;
    QString table;
    std::vector<Column> columns;
    QString index;
    QStringList indexColumns;
    bool unique = false;
};

struct Statement {
    std::variant<Query, Insert, Update, Delete, Definition> body;
    int parameterCount = 0;
};

} // namespace db::sql
