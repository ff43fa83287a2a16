#include "accounts/statement_entries.h"

#include <deque>
#include <vector>

namespace accounts {
namespace {

using reportout::ReportTable;
using reportout::RowKind;
using values::Paise;

constexpr int kCreditParticulars = 3;
constexpr int kDebitParticulars = 8;
/// A narration of up to this many characters takes one line.
constexpr int kOneLine = 25;

reportout::ReportLayout layout() {
    reportout::ReportLayout columns;
    auto* next = columns.begin();
    // The date's column also holds the entry's reference, which reads whole on paper; a narration goes on
    // onto further lines.
    for (const char* side : {"Cr", "Dr"}) {
        *next++ = {.heading = "NO.", .width = 500, .whole = true};
        *next++ = {.width = 400, .gridWidth = 500};
        *next++ = {.heading = "DATE", .width = 1200, .gridWidth = 1000, .whole = true};
        *next++ = {.heading = "PARTICULARS", .width = 1900, .gridWidth = 2000, .wraps = true};
        *next++ = {.heading = side, .width = 1200, .numeric = true, .gridWidth = 1100};
    }
    return columns;
}

/// One side's five cells of a row.
struct HalfRow {
    QString number;
    QString book;
    QString date;
    QString particulars;
    QString amount;
    bool smallPrint = false;
};

HalfRow labelled(const QString& label, Paise amount) {
    return {.particulars = label, .amount = paiseText(amount)};
}

/// The credit or the debit side, whose entries run on without regard to the other's.
class Half {
public:
    explicit Half(Paise opening) : m_opening(opening) {}

    /// Begins an entry of one row.
    void addRow(const HalfRow& row) {
        m_starts.push_back(m_rows.size());
        m_rows.push_back(row);
    }
    void addEntry(const StatementEntry& entry, Paise amount, bool withNotes);

    size_t entryCount() const { return m_starts.size(); }
    /// The rows of the entry `entry`, of which there are none past the last.
    size_t rowsOf(size_t entry) const {
        if (entry >= m_starts.size())
            return 0;
        return (entry + 1 < m_starts.size() ? m_starts[entry + 1] : m_rows.size()) - m_starts[entry];
    }
    /// The row `row` of the entry `entry`, or an empty one past its last.
    const HalfRow& row(size_t entry, size_t row) const {
        return row < rowsOf(entry) ? m_rows[m_starts[entry] + row] : m_empty;
    }
    HalfRow transactionTotal(const QString& side) const {
        return labelled(QString("Transaction Total   %1 : %2").arg(side).arg(m_entries), m_sum);
    }
    Paise total() const { return m_opening + m_sum; }

private:
    void addNotes(const StatementEntry& entry);

    Paise m_opening;
    Paise m_sum = 0;
    int m_entries = 0;
    std::deque<HalfRow> m_rows;
    /// Where each entry's rows begin.
    std::vector<size_t> m_starts;
    HalfRow m_empty;
};

void Half::addEntry(const StatementEntry& entry, Paise amount, bool withNotes) {
    if (amount == 0)
        return;
    m_sum += amount;
    ++m_entries;
    addRow({entry.number, entry.book, entry.date, entry.contraName, paiseText(amount)});
    if (withNotes)
        addNotes(entry);
}

void Half::addNotes(const StatementEntry& entry) {
    // An entry's further rows go on from its first.
    if (!entry.chequeNo.isEmpty())
        m_rows.push_back(
            {.date = entry.reference, .particulars = "Ch.No.: " + entry.chequeNo + " - " + entry.chequeNote});
    else if (!entry.reference.isEmpty())
        m_rows.push_back({.date = entry.reference});

    QString narration = entry.narration;
    if (narration.size() > kOneLine) {
        // A narration with no blank where its first line would end has that line empty.
        const qsizetype firstLine = narrationBreak(narration);
        m_rows.push_back({.particulars = narration.first(firstLine), .smallPrint = true});
        narration = narration.sliced(firstLine);
    }
    if (!entry.narration.isEmpty())
        m_rows.push_back({.particulars = narration, .smallPrint = true});
}

void addRow(ReportTable& table, RowKind kind, const HalfRow& credit, const HalfRow& debit) {
    table.addRow(kind,
                 {credit.number, credit.book, credit.date, credit.particulars, credit.amount, debit.number,
                  debit.book, debit.date, debit.particulars, debit.amount},
                 reportout::ColumnSet()
                     .set(kCreditParticulars, credit.smallPrint)
                     .set(kDebitParticulars, debit.smallPrint));
}

void addSummary(ReportTable& table, const Half& credits, const Half& debits) {
    addRow(table, RowKind::Total, credits.transactionTotal("Cr"), debits.transactionTotal("Dr"));
    // The closing balance stands on the opposite side, and so evens the two.
    const Paise balance = debits.total() - credits.total();
    addRow(table, balance == 0 ? RowKind::Entry : RowKind::Total,
           balance >= 0 ? labelled("**Closing Bal. Dr.", balance) : HalfRow(),
           balance <= 0 ? labelled("**Closing Bal. Cr.", -balance) : HalfRow());
    const HalfRow total = labelled("Total ", std::max(debits.total(), credits.total()));
    addRow(table, RowKind::Total, total, total);
}

} // namespace

ReportTable BuildTLedgerStatement(db::Connection& books, const StatementRequest& request) {
    const Paise opening = openingBalance(books, request, EarlierYears::Count);
    Half debits(std::max<Paise>(opening, 0));
    Half credits(std::max<Paise>(-opening, 0));
    debits.addRow(opening > 0 ? labelled(kOpeningBalance, opening) : HalfRow());
    if (opening < 0)
        credits.addRow(labelled(kOpeningBalance, -opening));

    forEachEntry(books, request, [&](const StatementEntry& entry) {
        debits.addEntry(entry, entry.debit, request.ShowNarration);
        credits.addEntry(entry, entry.credit, request.ShowNarration);
    });
    // An opening of 0 is shown only where no credit entry needs its place.
    if (opening == 0 && credits.entryCount() == 0)
        credits.addRow(labelled(kOpeningBalance, 0));

    ReportTable table(layout());
    table.setCaption(statementCaption(request.account) + " - " + request.account.address);
    // The n-th entries of the two sides begin on one row, the shorter one's left blank below it: so a page
    // can end below any entry of either side without parting an entry from its notes, which keep with it.
    for (size_t entry = 0; entry < std::max(credits.entryCount(), debits.entryCount()); ++entry) {
        const size_t rows = std::max(credits.rowsOf(entry), debits.rowsOf(entry));
        for (size_t row = 0; row < rows; ++row)
            addRow(table, row == 0 ? RowKind::Entry : RowKind::Note, credits.row(entry, row),
                   debits.row(entry, row));
    }
    table.addEmptyRow();
    addSummary(table, credits, debits);
    return table;
}

} // namespace accounts
