/*
 * Reads one account's ledger for the statement builders, so that both work from the same rows,
 * order and signs. A builder asks for the balance brought forward, then has the period's rows
 * handed to its callback one at a time. Amounts are held in paise until they are written as text.
 * An account code that is not found gives an opening of 0 and no entries, not an error.
 */
#include "accounts/statement_entries.h"

#include "accounts/balances.h"
#include "app/codes.h"
#include "masters/lookups.h"

namespace accounts {
namespace {

/// The groups after this one hold assets and liabilities.
constexpr int kLastProfitAndLossGroup = 74;
constexpr auto kSalesReturnBook = "SR";
/// A long narration is broken at the first blank from this character on.
constexpr int kBreakFrom = 32;
/// The two separators of a transport line and a single character are not worth a row.
constexpr int kEmptyTransportLength = 7;

/// Nothing for a single character among blanks, such as the dot of a column that was left empty.
QString meaningful(const QString& text) {
    // Only the test ignores the blanks: " . " gives nothing, while " AB " comes back with its
    // blanks.
    return QStringView(text).trimmed().size() > 1 ? text : QString();
}

// These positions follow the SELECT list of entriesSql(), so the two must change together.
// Narration and those after it are selected only with notes.
enum Selected {
    Number,
    Date,
    Book,
    Reference,
    ContraName,
    Type,
    Amount,
    Cheque,
    Narration,
    ChequeNote,
    Transport
};

QString entriesSql(bool withNotes) {
    // Being a left join, it keeps ledger rows that have no sale; rows of other books get no
    // transport.
    const QString saleJoin =
        QString(" LEFT JOIN SALE ON SALE.VOUCH_NO = L.VOUCH_NO AND SALE.BOOK_CD = L.BOOK_CD"
                " AND L.BOOK_CD IN (%1, %2)")
            .arg(db::quoted(app::book::Sales), db::quoted(kSalesReturnBook));
    return QString("SELECT L.VOUCH_NO, L.VOUCH_DT, L.BOOK_CD, L.PARTY_BL, CONTRA.ACC_NAME, L.VOUCH_TYPE,"
                   " L.VOUCH_AMT, L.CHQ_NO%1"
                   " FROM ALEDGER AS L LEFT JOIN ACCOUNT AS CONTRA ON CONTRA.ACC_CD = L.PARTY_TCD%2"
                   " WHERE L.PARTY_CD = ? AND L.VOUCH_DT >= ? AND L.VOUCH_DT <= ?"
                   " ORDER BY L.VOUCH_DT, L.VOUCH_TYPE DESC, L.VOUCH_NO, L.SRNO, L.BOOK_CD")
        .arg(withNotes ? ", L.NARRATION, L.NARR1, SALE.TRANSPORT + ' - ' + SALE.GR_NO + ' - ' + SALE.PARCLE"
                       : "",
             withNotes ? saleJoin : QString());
}

} // namespace

std::optional<AccountHeading> findAccountHeading(db::Connection& books, const QString& code) {
    const auto account = masters::LookupParty(books, code);
    if (!account)
        return std::nullopt;
    QStringList address{account->address1, account->address2, account->area, account->city};
    address.removeAll(".");
    return AccountHeading{account->code, account->name, address.join(' '), meaningful(account->email),
                          meaningful(account->phone)};
}

values::Paise openingBalance(db::Connection& books, const StatementRequest& request,
                             EarlierYears earlierYears) {
    const auto account = masters::LookupParty(books, request.account.code);
    if (!account)
        return 0;

    // With OnlyForBalanceSheet, group 74 starts afresh and group 75 does not. The stored opening
    // balance is added either way; only the first day of the movement differs, and the null date
    // lets earlier years count.
    const bool startsAfresh =
        earlierYears == EarlierYears::OnlyForBalanceSheet && account->group <= kLastProfitAndLossGroup;
    return values::toPaise(account->openingBalance) +
           movementWithin(books, account->code, startsAfresh ? request.yearBegins : QDate(),
                          request.dates.from);
}

void forEachEntry(db::Connection& books, const StatementRequest& request,
                  const std::function<void(const StatementEntry&)>& visit) {
    if (!masters::LookupParty(books, request.account.code))
        return;

    StatementEntry entry;
    QDate day;
    const auto read = [&](const db::Row& row) {
        // The one entry object is reused for all rows, so a day's later rows keep the date text
        // its first row set. Clearing the entry between rows would lose it.
        if (const QDate date = row[Date].date(); std::exchange(day, date) != date)
            entry.date = values::formatDate(date, u"dd/MM/yy");
        entry.number = row[Number].text();
        entry.book = row[Book].text();
        entry.reference = row[Reference].text();
        entry.contraName = row[ContraName].text();
        entry.chequeNo = meaningful(row[Cheque].text());

        const int sign = signOf(row[Type].text());
        const values::Paise amount = values::toPaise(row[Amount].number());
        entry.debit = sign > 0 ? amount : 0;
        entry.credit = sign < 0 ? amount : 0;

        if (request.ShowNarration) {
            entry.narration = meaningful(row[Narration].text());
            entry.chequeNote = row[ChequeNote].text();
            entry.transport = row[Transport].text();
            // With all three parts empty the joined text is " -  - ", 6 characters; one more
            // character makes 7 and is still dropped, while 8 are kept.
            if (entry.transport.size() <= kEmptyTransportLength)
                entry.transport.clear();
        }
        visit(entry);
    };
    books.forEachRow(entriesSql(request.ShowNarration),
                     {request.account.code, request.dates.from, request.dates.to}, read);
}

QString statementCaption(const AccountHeading& account) {
    return "ACCOUNT Statement For : " + account.name;
}

QString paiseText(values::Paise amount) {
    return values::amountText(values::toRupees(amount));
}

// The result counts the blank itself: a first blank at index 35 gives 36. When none is found,
// indexOf() returns -1 and the sum is 0, so callers can always split at the result.
qsizetype narrationBreak(const QString& narration) {
    return narration.indexOf(' ', kBreakFrom - 1) + 1;
}

} // namespace accounts
