#include "app/lookup.h"

#include "platform/values/text.h"

#include <QStringMatcher>

#include <numeric>

namespace app {

QString lookupQuery(HelpKind kind, const QString& field1, const QString& field2, const QString& field3,
                    const QString& from) {
    if (kind == HelpKind::TwoFields)
        return "select " + field1 + ", " + field2 + " from " + from + ' ';
    if (kind != HelpKind::OneField)
        return "select " + field1 + ',' + field2 + ',' + field3 + " from " + from + ' ';

    const bool hasClauses =
        from.contains("order by", Qt::CaseInsensitive) || from.contains("where", Qt::CaseInsensitive);
    return "select DISTINCT[" + field1 + "] from " + from +
           (hasClauses ? QString() : " WHERE LEN(" + field1 + ")>0");
}

LookupList::LookupList(db::Recordset rows) : m_rows(std::move(rows)), m_shown(m_rows.count()) {
    std::iota(m_shown.begin(), m_shown.end(), 0);
}

void LookupList::narrow(int column, const QString& text) {
    const QStringMatcher matcher(text, Qt::CaseInsensitive);
    m_shown.clear();
    for (int row = 0; row < m_rows.count(); ++row) {
        if (text.isEmpty() || matcher.indexIn(m_rows.at(row)[column].text()) >= 0)
            m_shown.push_back(row);
    }
}

QString LookupList::text(int row, int column) const {
    return m_rows.at(m_shown.at(row))[column].text();
}

int LookupList::rowOf(const QString& code) const {
    for (int row = 0; row < count(); ++row) {
        if (values::sameText(text(row, 0), code))
            return row;
    }
    return 0;
}

} // namespace app
