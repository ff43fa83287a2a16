#pragma once

#include "platform/db/connection.h"
#include "platform/values/date.h"

#include <QStringList>

namespace app {

/// Where the vouchers of one kind are stored: a header row and line rows, found by VOUCH_NO and by the
/// column that tells the kinds apart.
struct VoucherTables {
    QString headers;
    QString lines;
    /// The table in which a voucher's lines are gathered on their way into `lines`.
    QString work;
    QString kindColumn;
    QString kind;
    /// The columns of `work` that `lines` lacks.
    QStringList workOnly;

    /// The highest number in use, plus one.
    double nextNumber(db::Connection& books) const;
    std::optional<db::Row> header(db::Connection& books, double number) const;
    /// Deletes a voucher's header and lines.
    void erase(db::Connection& books, double number) const;
    /// Puts these rows in the place of the voucher's, whatever the work table held, and leaves that empty.
    /// All `lineRows` name the same columns.
    void replace(db::Connection& books, double number, const db::Fields& headerRow,
                 const std::vector<db::Fields>& lineRows) const;
};

/// Why a voucher's date is refused.
QString outsidePeriodText(const values::Period& period);

/// Whether the save keeps a line. The operator drops one by giving it no quantity; the free item needs none.
bool isKeptLine(const QString& itemCode, double quantity);

} // namespace app
