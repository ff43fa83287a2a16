#pragma once

#include "platform/db/value.h"

namespace app {

/// Who wrote a row, when, and into which data set.
struct Stamps {
    QString user;
    QString mobNoCo;
    QString dataNm;
    QDate date;
    QTime time;

    /// The stamps of a row written now into the open company-year.
    static Stamps current();

    /// `fields` with MOBNOCO, DATANM and DATASENT, which most tables carry.
    db::Fields onRow(db::Fields fields) const;
    /// The same with USER_CD, ENT_DT and ENT_TIME, for accounts, items and voucher headers.
    db::Fields onHeader(db::Fields fields) const;
};

/// A text as a master stores it: trimmed, and a single dot for none.
QString dotIfEmpty(const QString& text);
/// A stored text as a box or a document shows it: nothing for the single dot.
QString emptyIfDot(const QString& text);

} // namespace app
