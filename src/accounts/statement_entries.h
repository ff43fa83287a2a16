#pragma once

#include "accounts/statement.h"
#include "platform/values/number.h"

#include <functional>

/// What both statements read of the ledger, and how they write it.
namespace accounts {

/// One ledger row of the account. Of its two amounts at least one is 0.
struct StatementEntry {
    QString number;
    QString date;
    QString book;
    QString reference;
    QString contraName;
    values::Paise debit = 0;
    values::Paise credit = 0;
    /// Empty for the single character that stands for none; so is the narration.
    QString chequeNo;
    // Only with ShowNarration.
    QString narration;
    QString chequeNote;
    /// A sale's transporter, lorry receipt and parcels.
    QString transport;
};

/// Whether a trading or profit-and-loss account brings forward what was posted before the year began.
enum class EarlierYears { Count, OnlyForBalanceSheet };

/// The balance on the morning of the first day; positive for a debit.
values::Paise openingBalance(db::Connection& books, const StatementRequest& request,
                             EarlierYears earlierYears);

/// By date, a day's debits before its credits, then by number.
void forEachEntry(db::Connection& books, const StatementRequest& request,
                  const std::function<void(const StatementEntry&)>& visit);

inline constexpr auto kOpeningBalance = "OPENING BALANCE";

QString statementCaption(const AccountHeading& account);
QString paiseText(values::Paise amount);
/// How many characters of a long narration go on its first line; 0 when it has no blank to be broken at.
qsizetype narrationBreak(const QString& narration);

} // namespace accounts
