#pragma once

#include "app/stamps.h"
#include "masters/lookups.h"
#include "masters/master_table.h"

namespace masters {

inline constexpr int kDebtorsGroup = 85;
inline constexpr int kGstinLength = 15;

QString nextAccountCode(db::Connection& books);

/// The name of a group that can hold accounts; throws a Refusal for any other code.
QString accountGroupName(db::Connection& books, double group);

/// What a whole GSTIN carries.
inline QString stateCodeOf(const QString& gstin) {
    return gstin.left(2);
}
inline QString panOf(const QString& gstin) {
    return gstin.mid(2, 10);
}

/// The closing balance is not taken from `party`: it moves by as much as the opening balance does.
void saveAccount(db::Connection& books, Saving saving, const Party& party, const app::Stamps& stamps);
void deleteAccount(db::Connection& books, const QString& code);

} // namespace masters
