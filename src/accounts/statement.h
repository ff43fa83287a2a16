#pragma once

#include "platform/db/connection.h"
#include "platform/values/date.h"
#include "reportout/report_table.h"

/// The two statements of one account, as tables for the grid and the outputs.
namespace accounts {

/// Whose statement it is.
struct AccountHeading {
    QString code;
    QString name;
    QString address;
    QString email;
    QString phone;
};
std::optional<AccountHeading> findAccountHeading(db::Connection& books, const QString& code);

struct StatementRequest {
    AccountHeading account;
    values::Period dates;
    /// Whether narrations, references and transport details are listed under the entries.
    bool ShowNarration = false;
    /// The first day of the accounting period, with which a trading or profit-and-loss account starts afresh.
    QDate yearBegins;
};

/// The entries in one column, with a running balance.
reportout::ReportTable BuildLedgerStatement(db::Connection& books, const StatementRequest& request);
/// Credits on the left and debits on the right.
reportout::ReportTable BuildTLedgerStatement(db::Connection& books, const StatementRequest& request);

/// The ledger statement's columns with the room of the voucher number given to the particulars.
reportout::ReportLayout withoutVoucherNo(reportout::ReportLayout columns);
/// The ledger statement's columns as its workbook has them: the book code is set like the amounts.
reportout::ReportLayout forWorkbook(reportout::ReportLayout columns);

} // namespace accounts
