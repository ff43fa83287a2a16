/*
 * Numbers, reads, deletes and replaces the vouchers of one kind. Table and column names are put
 * into the SQL text, while numbers and kinds are bound as parameters. replace() calls erase()
 * inside its own transaction, so db::Transaction has to allow nesting.
 */
#include "app/voucher_tables.h"

#include "app/codes.h"
#include "platform/values/text.h"

namespace app {

// Each kind counts for itself: if its highest number is 7, the result is 8, whatever the others
// use. Nothing is reserved, so a second call before the save gives the same number.
double VoucherTables::nextNumber(db::Connection& books) const {
    const QString sql = QString("SELECT MAX(VOUCH_NO) FROM %1 WHERE %2 = ?").arg(headers, kindColumn);
    return books.scalar(sql, {kind}).number() + 1;
}

std::optional<db::Row> VoucherTables::header(db::Connection& books, double number) const {
    const QString sql = QString("SELECT * FROM %1 WHERE VOUCH_NO = ? AND %2 = ?").arg(headers, kindColumn);
    return books.firstRow(sql, {number, kind});
}

void VoucherTables::erase(db::Connection& books, double number) const {
    db::Transaction erasing(books);
    for (const QString& table : {headers, lines})
        books.execute(QString("DELETE FROM %1 WHERE VOUCH_NO = ? AND %2 = ?").arg(table, kindColumn),
                      {number, kind});
    erasing.commit();
}

void VoucherTables::replace(db::Connection& books, double number, const db::Fields& headerRow,
                            const std::vector<db::Fields>& lineRows) const {
    db::Transaction replacing(books);
    erase(books, number);
    books.insert(headers, headerRow);

    // A voucher without lines keeps just its header; front() below needs at least one row.
    if (!lineRows.empty()) {
        QStringList copied;
        for (const db::Field& field : lineRows.front())
            if (!workOnly.contains(field.column, Qt::CaseInsensitive))
                copied << field.column;

        // Rows left here from before would otherwise be copied into this voucher.
        books.execute("DELETE FROM " + work);
        for (const db::Fields& row : lineRows)
            books.insert(work, row);
        books.execute(QString("INSERT INTO %1 SELECT %2 FROM %3").arg(lines, copied.join(", "), work));
    }
    books.execute("DELETE FROM " + work);
    replacing.commit();
}

QString outsidePeriodText(const values::Period& period) {
    return QString("Pl. Enter Date Between %1 and %2")
        .arg(values::shortDate(period.from), values::shortDate(period.to));
}

bool isKeptLine(const QString& itemCode, double quantity) {
    // A negative quantity keeps the line too.
    return quantity != 0 || values::sameText(itemCode.trimmed(), kFreeItem);
}

} // namespace app
