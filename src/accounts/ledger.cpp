/*
 * Replaces the ledger rows of one voucher and carries the change into the closing balances. The
 * new postings are first checked to balance; then, within one transaction, the old rows are read
 * and deleted, the new ones are inserted, and the net movement of each account is gathered on the
 * way. Balances are touched last, because an account that has to be summed afresh is summed from
 * the rows as they then stand.
 */
#include "accounts/ledger.h"

#include "accounts/balances.h"
#include "platform/values/number.h"

#include <map>
#include <set>

namespace ledger {
namespace {

using values::Paise;

Paise debitOf(const Posting& posting) {
    const Paise amount = values::toPaise(posting.amount);
    return posting.side == Side::Debit ? amount : -amount;
}

// Compares whole paise, so that no rounding error of doubles counts as a difference: a debit of
// 100.00 against credits of 60.00 and 40.00 gives 10000 - 6000 - 4000 = 0. An empty list passes,
// which is how a voucher is removed.
void refuseUnlessBalanced(const Postings& postings) {
    Paise difference = 0;
    for (const Posting& posting : postings)
        difference += debitOf(posting);
    if (difference != 0)
        throw values::Error(QString("The entry cannot be posted: its debits and credits differ by %1")
                                .arg(values::amountText(values::toRupees(qAbs(difference)))));
}

db::Fields rowOf(const Voucher& voucher, const Posting& posting) {
    const db::Value& narration = posting.narration;
    db::Fields row{{"VOUCH_NO", voucher.number},
                   {"VOUCH_DT", voucher.date},
                   {"BOOK_CD", voucher.book},
                   {"VOUCH_TYPE", posting.side == Side::Debit ? "D" : "C"},
                   {"PARTY_CD", posting.account},
                   {"PARTY_TCD", posting.contra},
                   {"VOUCH_AMT", values::roundHalfEven(posting.amount)},
                   {"PARTY_BL", posting.reference},
                   {"NARRATION", narration.isText() ? narration.text().left(kNarrationLength) : narration},
                   {"BW_AB", "A"}};
    row.insert(row.end(), posting.extras.begin(), posting.extras.end());
    return row;
}

} // namespace

void replace(db::Connection& books, const Voucher& voucher, const Postings& postings) {
    refuseUnlessBalanced(postings);

    db::Transaction change(books);
    const db::Params key{voucher.book, voucher.number};
    std::map<QString, Paise> movements;
    // The accounts of old rows whose amounts no balance could have counted, which are summed afresh.
    std::set<QString> recounted;
    for (const db::Row& old : books.query(
             "SELECT PARTY_CD, VOUCH_TYPE, VOUCH_AMT FROM ALEDGER WHERE BOOK_CD = ? AND VOUCH_NO = ?", key)) {
        const QString account = old[0].text().toUpper();
        // Taking the old row out is the reverse of posting it. If a debit of 500 gives way to one
        // of 700, the account gathers -50000 and then +70000 paise, and its balance moves by
        // 20000.
        if (const std::optional<Paise> amount = accounts::keptPaise(old[2]))
            movements[account] -= accounts::signOf(old[1].text()) * *amount;
        else
            recounted.insert(account);
    }
    books.execute("DELETE FROM ALEDGER WHERE BOOK_CD = ? AND VOUCH_NO = ?", key);

    for (const Posting& posting : postings) {
        books.insert("ALEDGER", rowOf(voucher, posting));
        movements[posting.account.toUpper()] += debitOf(posting);
    }
    for (const auto& [account, movement] : movements) {
        // A recounted account is left to the loop below, whose full sum already includes whatever
        // movement was gathered for it.
        if (!recounted.contains(account))
            accounts::moveBalance(books, account, movement);
    }
    for (const QString& account : recounted)
        accounts::AccountBalance(books, account);
    change.commit();
}

} // namespace ledger
