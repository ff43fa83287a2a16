/*
 * Builds the SQL of a pick list and narrows its rows in memory as the operator types. LookupList
 * leaves the rows as read and keeps a list of the row numbers shown, so narrowing and widening
 * need no further query.
 */
#include "app/lookup.h"

#include "platform/values/text.h"

#include <numeric>

namespace app {

QString lookupQuery(HelpKind kind, const QString& field1, const QString& field2, const QString& field3,
                    const QString& from) {
    if (kind == HelpKind::TwoFields)
        return "select " + field1 + ", " + field2 + " from " + from + ' ';
    if (kind != HelpKind::OneField)
        return "select " + field1 + ',' + field2 + ',' + field3 + " from " + from + ' ';

    // A second WHERE, or one after ORDER BY, would be bad SQL, so blanks are filtered out only
    // when `from` has neither.
    const bool hasClauses =
        from.contains("order by", Qt::CaseInsensitive) || from.contains("where", Qt::CaseInsensitive);
    return "select DISTINCT[" + field1 + "] from " + from +
           (hasClauses ? QString() : " WHERE LEN(" + field1 + ")>0");
}

LookupList::LookupList(db::Recordset rows) : m_rows(std::move(rows)), m_shown(m_rows.count()) {
    std::iota(m_shown.begin(), m_shown.end(), 0);
}

void LookupList::narrow(int column, const QString& text) {
    // Whatever holds "ab" also holds "a", so the rows shown for "a" suffice. Going back to "a", or
    // changing column, starts from every row.
    const bool withinShown =
        column == m_column && !m_text.isEmpty() && text.contains(m_text, Qt::CaseInsensitive);
    if (!withinShown) {
        m_shown.resize(m_rows.count());
        std::iota(m_shown.begin(), m_shown.end(), 0);
    }
    m_column = column;
    m_text = text;
    // Faster than a matcher that ignores letter case, above all for the one letter of the first key.
    std::erase_if(m_shown, [&](int row) {
        const QString cell = m_rows.at(row)[column].text();
        return !cell.contains(text, Qt::CaseInsensitive);
    });
}

QString LookupList::text(int row, int column) const {
    return m_rows.at(m_shown.at(row))[column].text();
}

int LookupList::rowOf(const QString& code) const {
    for (int row = 0; row < count(); ++row) {
        if (values::sameText(text(row, 0), code))
            return row;
    }
    // Also the answer for an empty list, so 0 does not prove a match.
    return 0;
}

} // namespace app
