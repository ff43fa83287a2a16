#pragma once

#include "platform/db/value.h"
#include "reports/request.h"

#include <vector>

namespace reports {

/// How a value is written, and whether it is added up. A Null is always an empty cell.
enum class Form {
    Plain,    ///< As it is stored.
    Decimals, ///< With two decimals, such as a tax rate.
    Amount,   ///< With two decimals, and added up.
    Figure,   ///< As it is stored, and added up.
    Whole,    ///< As it is stored, and on paper never cut: an invoice number, a reference, a code.
    Wrapped,  ///< As it is stored, and on paper never cut but gone on at its blanks: a remark.
};

struct Column {
    const char* heading;
    /// In twips.
    double width;
    /// An SQL expression.
    QString value;
    Form form = Form::Plain;
};

/// A filter field, and the column that must equal it when it is filled.
struct Filter {
    enum Reading { AsTyped, Trimmed, Number };

    Field field;
    const char* column;
    Reading reading = AsTyped;
};

/// Which records a query takes.
struct Selection {
    /// What holds whatever the operator asks.
    QString always;
    /// The column that must lie in the period; none for a list that takes no dates.
    const char* date = nullptr;
    std::vector<Filter> filters;
};

/// A WHERE clause, or nothing, with the values of its parameters.
struct Condition {
    QString sql;
    db::Params params;
};
Condition conditionOf(const Selection& selection, const Request& request);

/// A report's entries, one for each record of a query.
struct Listing {
    std::vector<Column> columns;
    /// The tables, with their joins.
    QString from;
    Selection selection;
    /// The GROUP BY and ORDER BY clauses.
    QString order;
    /// The values of the parameters in the columns' expressions, which come before the selection's.
    db::Params params = {};
};

/// The lines that a detailed report shows below each entry of its listing.
struct Detail {
    struct Cell {
        QString value;
        Form form = Form::Plain;
    };

    /// The column of the listing's tables by which an entry finds its lines.
    QString key;
    /// One for each column of the listing.
    std::vector<Cell> cells;
    /// The query from its tables onwards, with one parameter for the key.
    QString from;
    /// What begins the row that closes an entry.
    QString totalLabel = "Total : ";
};

} // namespace reports
