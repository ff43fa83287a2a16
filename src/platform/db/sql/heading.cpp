/*
 * Gives a result's columns their shown names and maps the names they answer to onto indexes, in
 * three passes that count the names, register them and settle clashes.
 */
#include "sql/heading.h"

namespace db {

Heading::Heading(const sql::Outputs& outputs) {
    QHash<QString, int> uses;
    for (const sql::Output& output : outputs)
        ++uses[output.name.toUpper()];

    for (const sql::Output& output : outputs) {
        const int index = m_names.size();
        const auto answerTo = [&](const QString& name) {
            const auto earlier = m_indexes.find(name.toUpper());
            // Testing the sign first keeps a name already marked -1 from being used as an index.
            if (earlier == m_indexes.end())
                m_indexes.insert(name.toUpper(), index);
            else if (*earlier >= 0 && outputs[*earlier].term.sql != output.term.sql)
                *earlier = -1;
        };
        answerTo(output.name);
        for (const QString& origin : output.origins)
            answerTo(origin + '.' + output.name);

        // Two columns NAME from A and B are shown as A.NAME and B.NAME.
        const bool qualified = uses.value(output.name.toUpper()) > 1 && !output.origins.isEmpty();
        m_names << (qualified ? output.origins.first() + '.' + output.name : output.name);
        m_types.push_back(output.term.type);
    }
    // A column that was given a name keeps it, whatever other columns share it.
    for (int index = m_names.size() - 1; index >= 0; --index) {
        // `insert` overwrites, so going backwards leaves the first of several equal names in
        // place.
        if (outputs[index].origins.isEmpty())
            m_indexes.insert(m_names[index].toUpper(), index);
    }
}

int Heading::indexOf(const QString& name) const {
    const auto found = m_indexes.constFind(name);
    return found != m_indexes.constEnd() ? *found : m_indexes.value(name.toUpper(), -1);
}

} // namespace db
