/*
 * Runs a listing's query and turns its records into table rows, adding up the totals in the same
 * pass. Both public functions build the layout from the listing, go through its records with
 * forEachEntry and close with addTotals. The detailed one also runs a second query for each entry,
 * with the key that the first query returns behind the listing's columns. RowWriter converts the
 * values and keeps the last text of each column for reuse.
 */
#include "reports/fill.h"

#include "platform/values/number.h"

#include <QStringList>

namespace reports {
namespace {

using reportout::Cells;
using reportout::RowKind;
using Totals = std::array<double, reportout::kMaxColumns>;

bool isTotalled(Form form) {
    return form == Form::Amount || form == Form::Figure;
}

QString textOf(const db::Value& value, Form form) {
    const bool decimals = form == Form::Decimals || form == Form::Amount;
    // A Null bypasses the amount format, so it does not appear as a zero amount.
    return decimals && !value.isNull() ? values::amountText(value.number()) : value.text();
}

/// A value counts towards its total as it is shown, so that a column adds up for whoever checks it.
double numberOf(const db::Value& value, Form form) {
    return form == Form::Amount ? values::roundHalfEven(value.number()) : value.number();
}

/// The row that opens an entry writes its dates in figures, which sets it off from the lines below.
QString openingText(const db::Value& value) {
    // A text that can be read as a date is rewritten too, not just a value of a date type.
    const std::optional<QDate> date = value.isDate() ? value.date() : values::parseDate(value.text());
    return date ? values::formatDate(*date, u"dd/mm/yyyy") : value.text();
}

/// Turns records into rows of texts. Dates, numbers and nil amounts repeat down a column, and are written
/// afresh only when they change.
class RowWriter {
public:
    template <class Columns>
    explicit RowWriter(const Columns& columns) : m_values(columns.size()), m_texts(columns.size()) {
        std::ranges::transform(columns, std::back_inserter(m_forms), &Columns::value_type::form);
    }

    // The result refers to the writer's own texts, which the next call overwrites, so it must be
    // used before then; addRow copies the characters at once.
    std::span<const QString> textsOf(const db::Row& record) {
        for (int k = 0; k < std::ssize(m_texts); ++k) {
            if (const db::Value& value = record[k]; value != m_values[k]) {
                m_texts[k] = textOf(value, m_forms[k]);
                m_values[k] = value;
            }
        }
        return m_texts;
    }

private:
    std::vector<Form> m_forms;
    std::vector<db::Value> m_values;
    std::vector<QString> m_texts;
};

// The order of the columns decides where each value stands in a record, and RowWriter and the
// totals rely on that.
template <class Columns>
QString selectList(const Columns& columns) {
    QStringList expressions;
    for (const auto& column : columns)
        expressions << column.value;
    return "SELECT " + expressions.join(", ");
}

// A listing may have at most kMaxColumns columns, as the layout is a fixed array. Those it does
// not fill keep width 0 and so drop out of columnCount.
reportout::ReportLayout layoutOf(const Listing& listing) {
    reportout::ReportLayout layout;
    std::ranges::transform(listing.columns, layout.begin(), [](const Column& column) {
        return reportout::Column{.heading = column.heading,
                                 .width = column.width,
                                 .numeric = isTotalled(column.form),
                                 .whole = column.form == Form::Whole,
                                 .wraps = column.form == Form::Wrapped};
    });
    return layout;
}

void addTotals(reportout::ReportTable& table, const Totals& totals) {
    Cells cells{"Total :"};
    // Cell 0 holds the label, so the loop starts at 1 and column 0 shows no total.
    for (size_t k = 1; k < cells.size(); ++k) {
        if (table.columns()[k].numeric)
            cells[k] = values::amountText(totals[k]);
    }
    table.addRow(RowKind::Total, cells);
}

/// Returns the number of entries. A record holds the listing's columns and then `key`, if there is one.
int forEachEntry(db::Connection& books, const Listing& listing, const Request& request, const QString& key,
                 const std::function<void(const db::Row&)>& visit) {
    const Condition condition = conditionOf(listing.selection, request);
    const QString sql = selectList(listing.columns) + (key.isEmpty() ? "" : ", " + key) + " FROM " +
                        listing.from + condition.sql + ' ' + listing.order;
    // Values are matched to the question marks in the order in which these stand in the statement,
    // and the column expressions precede the WHERE clause.
    db::Params params = listing.params;
    params.insert(params.end(), condition.params.begin(), condition.params.end());
    int entries = 0;
    books.forEachRow(sql, params, [&](const db::Row& record) {
        visit(record);
        ++entries;
    });
    return entries;
}

} // namespace

Filled LoadGridWithTotals(db::Connection& books, const Listing& listing, const Request& request) {
    reportout::ReportTable table(layoutOf(listing));
    RowWriter writer(listing.columns);
    Totals totals{};
    const int entries = forEachEntry(books, listing, request, {}, [&](const db::Row& record) {
        table.addRow(RowKind::Entry, writer.textsOf(record));
        for (int k = 0; k < std::ssize(listing.columns); ++k) {
            // Rounding after every addition keeps small binary remainders from building up over a
            // long listing.
            if (const Form form = listing.columns[k].form; isTotalled(form))
                totals[k] = values::roundHalfEven(totals[k] + numberOf(record[k], form));
        }
    });
    if (entries > 0)
        table.addEmptyRow();
    addTotals(table, totals);
    return {std::move(table), entries};
}

Filled FillReportGrid(db::Connection& books, const Listing& listing, const Detail& detail,
                      const Request& request) {
    // Also the index of the key in a record, since the key follows the listing's columns.
    const int width = static_cast<int>(listing.columns.size());
    reportout::ReportLayout layout = layoutOf(listing);
    // `numeric` comes from the listing's form and `summed` from the detail's, so a column may hold
    // amounts in the lines alone. A detail with fewer cells than the listing has columns makes
    // at() throw.
    for (int k = 0; k < width; ++k)
        layout[k].summed = isTotalled(detail.cells.at(k).form);
    reportout::ReportTable table(layout);

    const QString linesSql = selectList(detail.cells) + " FROM " + detail.from;
    // One writer serves the lines of all entries, so an unchanged text carries over from one entry
    // to the next.
    RowWriter lineWriter(detail.cells);
    const std::function addLine = [&](const db::Row& line) {
        table.addRow(RowKind::Detail, lineWriter.textsOf(line));
    };

    // Filled twice for each entry, first for the opening row and then for the closing one. Both
    // passes must set every cell, or a text of the row before would show again.
    std::vector<QString> cells(width);
    Totals totals{};
    const int entries = forEachEntry(books, listing, request, detail.key, [&](const db::Row& record) {
        for (int k = 0; k < width; ++k)
            cells[k] = layout[k].numeric ? QString() : openingText(record[k]);
        table.addRow(RowKind::Entry, cells);

        // Runs while the listing's own query is still being read on the same connection, and
        // `record` is read again afterwards for the closing row.
        books.forEachRow(linesSql, {record[width]}, addLine);

        cells[0] = detail.totalLabel;
        for (int k = 1; k < width; ++k) {
            // The closing row writes a Figure with two decimals as well, but the total takes it by
            // its own form, unrounded.
            cells[k] = layout[k].numeric ? textOf(record[k], Form::Amount) : QString();
            if (layout[k].numeric)
                totals[k] += numberOf(record[k], listing.columns[k].form);
        }
        table.addRow(RowKind::Subtotal, cells);
    });
    table.addEmptyRow();
    addTotals(table, totals);
    table.addEmptyRow();
    return {std::move(table), entries};
}

} // namespace reports
