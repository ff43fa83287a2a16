#pragma once

#include "platform/db/value.h"

namespace db::sql {

struct Token {
    /// A Word is a keyword or a name; what stood in brackets is a Name and never a keyword.
    enum class Kind { Word, Name, Literal, Symbol, End };

    Kind kind = Kind::End;
    /// As written; a Name without its brackets.
    QString text;
    Value literal;
};

/// The last token is End. Throws Error for what is no token.
std::vector<Token> tokenize(QStringView sql);

/// A table's or column's name as the dialect takes it, whatever it holds.
QString bracketed(const QString& name);

} // namespace db::sql
