#pragma once

#include <QString>

namespace bench {

class Year;

/// The year's ledger rows as a plain-text journal beside its file, one transaction for each voucher.
QString writeJournal(const Year& year);

/// Runs `ledger bal` on the journal, which reads it whole and sums every account.
void balanceJournal(const QString& journal);

} // namespace bench
