/*
 * Holds the rules that the masters share for their tables: proposing a code, checking a record,
 * writing it and deleting it. A broken rule is thrown as a Refusal that names the field, so a
 * window can point to the box. The write does not check anything itself, so check has to be called
 * before it.
 */
#include "masters/master_table.h"

#include "platform/values/number.h"

#include <set>

namespace masters {

void refuseWhileUsed(db::Connection& books, std::span<const Use> uses, const db::Params& key, Field field,
                     const QString& what) {
    for (const Use& use : uses) {
        // The same key is bound for each use, so every `from` needs as many question marks as the
        // key has values.
        if (books.firstRow(QStringLiteral("SELECT 1 FROM ") + use.from, key))
            throw Refusal(field, what + ": it is used by " + use.user + '.');
    }
}

void checkPercentage(double percentage, Field field, const QString& caption) {
    if (percentage < 0 || percentage > 100)
        throw Refusal(field, caption + " must lie between 0 and 100.");
}

QString MasterTable::nextCode(db::Connection& books) const {
    // The 0 makes the first code of an empty table number 1, and keeps rbegin valid.
    std::set<int> taken{0};
    books.forEachRow("SELECT " + codeColumn + " FROM " + table, {}, [&](const db::Row& row) {
        const QString code = row[0].text();
        // Codes of another length or prefix are passed over. An ending that is no number converts
        // to 0, which is in the set already.
        if (code.size() == codePrefix.size() + codeDigits && code.startsWith(codePrefix, Qt::CaseInsensitive))
            taken.insert(code.right(codeDigits).toInt());
    });

    const auto fits = [this](int number) { return QString::number(number).size() <= codeDigits; };
    int number = *taken.rbegin() + 1;
    // With three digits, 001 and 007 in use give 008. Once 999 is in use, 1000 does not fit, and
    // the search from 1 finds 002. If all are taken it stops at 1000, and the error follows.
    if (!fits(number)) {
        for (number = 1; taken.contains(number);)
            ++number;
    }
    if (!fits(number))
        throw values::Error("Every " + noun.toLower() + " code is in use.");
    return codePrefix + values::formatNumber(number, QString(codeDigits, '0'));
}

void MasterTable::check(db::Connection& books, Saving saving, const QString& code,
                        const QString& name) const {
    if (code.trimmed().isEmpty())
        throw Refusal(Code, "Code must be filled in.");
    if (name.trimmed().isEmpty() || name.trimmed() == '.')
        throw Refusal(Name, "Name must be filled in.");
    const bool exists =
        books.firstRow("SELECT 1 FROM " + table + " WHERE " + codeColumn + " = ?", {code}).has_value();
    if (saving == Saving::New && exists)
        throw Refusal(Code, "Code " + code + " already exists.");
    if (saving == Saving::Change && !exists)
        throw Refusal(Code, "Code " + code + " no longer exists.");
}

void MasterTable::write(db::Connection& books, Saving saving, const QString& code, db::Fields fields,
                        const db::Fields& whenNew) const {
    // A change leaves `whenNew` and the code column alone.
    if (saving == Saving::Change)
        return books.edit("SELECT * FROM " + table + " WHERE " + codeColumn + " = ?", {code}).update(fields);
    fields.push_back({codeColumn, code});
    fields.insert(fields.end(), whenNew.begin(), whenNew.end());
    books.insert(table, fields);
}

// The uses are checked inside the transaction that deletes, and a refusal leaves before the DELETE
// and the commit.
void MasterTable::erase(db::Connection& books, const QString& code, std::span<const Use> uses) const {
    db::Transaction erasing(books);
    refuseWhileUsed(books, uses, {code}, Code, noun + ' ' + code + " cannot be deleted");
    books.execute("DELETE * FROM " + table + " WHERE " + codeColumn + " = ?", {code});
    erasing.commit();
}

} // namespace masters
