/*
 * Builds the statement of one account as a report table: an opening row, a row for each entry with
 * a running balance and notes beneath it, and then the summary rows. The running totals of debits
 * and credits start from the opening balance, so that the balance at any point is simply their
 * difference. Amounts stay in paise throughout and become text only as a row is added. Two further
 * functions adapt the column layout without changing the number or order of the columns.
 */
#include "accounts/statement_entries.h"

namespace accounts {
namespace {

using reportout::ReportTable;
using reportout::RowKind;
using values::Paise;

// The order must match layout() and the cells of each row, which are filled by position; the
// values also serve as indexes into the layout and as a bit number for notes.
enum Column { VoucherNo, Date, Reference, Book, Particulars, Debit, Credit, Balance, Side };

/// A narration of up to this many characters takes one line.
constexpr int kOneLine = 35;

reportout::ReportLayout layout() {
    // Numbers and references read whole on paper, and a narration goes on onto further lines.
    return {{{.heading = "V.No.", .width = 500, .whole = true},
             {.heading = "Date", .width = 1200},
             {.heading = "Ref No.", .width = 1400, .gridWidth = 1000, .whole = true},
             {.heading = "Bk.", .width = 500},
             {.heading = "Particulars", .width = 2700, .gridWidth = 3000, .wraps = true},
             {.heading = "Debit", .width = 1200, .numeric = true},
             {.heading = "Credit", .width = 1200, .numeric = true},
             {.heading = "Balance", .width = 1200, .numeric = true},
             {.heading = "Crdr", .width = 450}}};
}

QString unlessZero(Paise amount) {
    return amount == 0 ? QString() : paiseText(amount);
}

/// A settled account counts as in credit.
QStringView sideOf(Paise balance) {
    return balance > 0 ? u"Dr" : u"Cr";
}

/// A note keeps with its entry on a page.
void addNote(ReportTable& table, QStringView note) {
    table.addRow(RowKind::Note, {{}, {}, {}, {}, note}, 1U << Particulars);
}

void addNotes(ReportTable& table, const StatementEntry& entry) {
    const QStringView narration = entry.narration;
    // Stays 0 for a narration that fits one line, or when no break is found. The first note is
    // then left out, and the second one takes the whole text.
    const qsizetype firstLine = narration.size() > kOneLine ? narrationBreak(entry.narration) : 0;
    if (firstLine > 0)
        addNote(table, narration.first(firstLine));
    if (!narration.isEmpty())
        addNote(table, narration.sliced(firstLine));
    if (!entry.transport.isEmpty())
        addNote(table, entry.transport);
}

void addSummary(ReportTable& table, RowKind kind, const QString& label, const QString& debit,
                const QString& credit) {
    table.addRow(kind, {{}, {}, {}, {}, label, debit, credit});
}

} // namespace

ReportTable BuildLedgerStatement(db::Connection& books, const StatementRequest& request) {
    ReportTable table(layout());
    table.setCaption(statementCaption(request.account));

    const Paise opening = openingBalance(books, request, EarlierYears::OnlyForBalanceSheet);
    // Splits the signed balance into two sides, neither of them negative: an opening of -250 gives
    // a debit of 0 and a credit of 0 - (-250) = 250, and one of 250 gives 250 and 0.
    const Paise openingDebit = std::max<Paise>(opening, 0);
    const Paise openingCredit = openingDebit - opening;
    if (opening != 0)
        table.addRow(RowKind::Entry, {{},
                                      {},
                                      {},
                                      {},
                                      QString(kOpeningBalance),
                                      unlessZero(openingDebit),
                                      unlessZero(openingCredit),
                                      paiseText(qAbs(opening)),
                                      sideOf(opening)});

    Paise debitTotal = openingDebit;
    Paise creditTotal = openingCredit;
    int debitCount = 0;
    int creditCount = 0;
    forEachEntry(books, request, [&](const StatementEntry& entry) {
        debitTotal += entry.debit;
        creditTotal += entry.credit;
        // Each entry counts once, on the debit side if it has a debit amount and otherwise on the
        // credit side.
        ++(entry.debit != 0 ? debitCount : creditCount);
        const Paise balance = debitTotal - creditTotal;
        // A cheque number takes the place of the reference when there is one. The balance is shown
        // without its sign, which the last column expresses as Dr or Cr.
        table.addRow(request.ShowNarration ? RowKind::Banded : RowKind::Entry,
                     {entry.number, entry.date, entry.chequeNo.isEmpty() ? entry.reference : entry.chequeNo,
                      entry.book, entry.contraName, unlessZero(entry.debit), unlessZero(entry.credit),
                      paiseText(qAbs(balance)), sideOf(balance)});
        addNotes(table, entry);
    });

    table.addEmptyRow();
    // The opening balance is taken off again here, so that this row shows the movement of the
    // listed entries alone.
    addSummary(table, RowKind::Total,
               QString("Transactions : Dr : %1  Cr : %2").arg(debitCount).arg(creditCount),
               paiseText(debitTotal - openingDebit), paiseText(creditTotal - openingCredit));
    // The closing balance stands on the opposite side, and so evens the two.
    if (creditTotal >= debitTotal)
        addSummary(table, RowKind::Entry, "**Closing Balance Cr.", paiseText(creditTotal - debitTotal), {});
    else
        addSummary(table, RowKind::Entry, "**Closing Balance Dr.", {}, paiseText(debitTotal - creditTotal));
    // The larger side is what both columns come to once the closing balance is added to the
    // smaller. With debits of 900 and credits of 600, 300 stands under credit and both total 900.
    const QString total = paiseText(std::max(debitTotal, creditTotal));
    addSummary(table, RowKind::Total, "***TOTAL AMOUNT", total, total);
    return table;
}

reportout::ReportLayout withoutVoucherNo(reportout::ReportLayout columns) {
    // Gives the column's width to the particulars, 2700 + 500 = 3200, and leaves it in place with
    // width 0, so that rows and Column indexes still fit.
    columns[Particulars].width += std::exchange(columns[VoucherNo].width, 0);
    return columns;
}

reportout::ReportLayout forWorkbook(reportout::ReportLayout columns) {
    columns[Book].numeric = true;
    return columns;
}

} // namespace accounts
