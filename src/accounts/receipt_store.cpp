/*
 * Keeps a receipt as one RPTPAY row with a debit and a credit in the ledger, and changes them
 * together in one transaction. A save resolves the accounts, runs the checks and then replaces
 * whatever is stored under the number, so new and modified receipts take the same path. The first
 * check that fails throws a ReceiptRefusal, which leaves the save before its commit.
 */
#include "accounts/receipt_store.h"

#include "accounts/ledger.h"
#include "app/codes.h"
#include "app/messages.h"
#include "app/voucher_tables.h"
#include "masters/lookups.h"
#include "platform/values/number.h"
#include "platform/values/text.h"

namespace accounts {
namespace {

using enum ReceiptField;

/// Nothing posts to this book; any rows that it has go with the receipt of their number.
constexpr auto kCompanionBook = "CM";

const app::VoucherTables& tables() {
    static const app::VoucherTables receipts{
        .headers = "RPTPAY", .kindColumn = "BOOK_CD", .kind = app::book::Receipts};
    return receipts;
}

/// The account's code as the master spells it.
QString existingAccount(db::Connection& books, const QString& code) {
    // An account without a name counts as missing. The caller puts the returned code in place of
    // the typed one, so that the stored row and the ledger rows carry the same spelling.
    const auto account = masters::LookupParty(books, code);
    if (!account || account->name.isEmpty())
        throw ReceiptRefusal(Entry, app::message::InvalidEntry);
    return account->code;
}

void checkNumber(db::Connection& books, double number, std::optional<double> loadedNo) {
    // For a new receipt value_or(number) compares the number with itself, so only zero is refused.
    // For a modified one the number must still be the loaded one: with 12 loaded, 13 is refused,
    // and with 0 loaded every number is.
    if (number == 0 || number != loadedNo.value_or(number))
        throw ReceiptRefusal(Entry, app::message::InvalidEntry);
    // A new receipt must not be stored yet, and a modified one must still be there.
    const bool stored = FindReceipt(books, number).has_value();
    if (stored != loadedNo.has_value())
        throw ReceiptRefusal(Number, stored ? "Voucher No. already exists" : kNoSuchVoucher);
}

void eraseRow(db::Connection& books, double number) {
    books.execute("DELETE FROM RPTPAY WHERE BOOK_CD = ? AND VOUCH_NO = ?", {app::book::Receipts, number});
}

// Erasing and inserting serves both a new and a modified receipt. Nothing of the old row is
// carried over, so a column that is not listed here loses what it held.
void PutReceiptRecord(db::Connection& books, const Receipt& receipt) {
    const QString reference = receipt.reference.trimmed();
    eraseRow(books, receipt.number);
    books.insert("RPTPAY", {{"VOUCH_NO", receipt.number},
                            {"VOUCH_DT", receipt.date},
                            {"REF_NO", reference.isEmpty() ? values::plainNumber(receipt.number) : reference},
                            {"BOOK_CD", app::book::Receipts},
                            {"CSHBNK_CD", receipt.cashAccount},
                            {"PARTY_CD", receipt.party},
                            {"AMOUNT", receipt.amount},
                            {"NARRATION", receipt.remarks},
                            {"VOUCH_TYPE", "."},
                            {"CHQ_NO", "."},
                            {"CHQ_CLG_DT", receipt.date},
                            {"NARRATION1", "."},
                            {"NARRATION2", "."},
                            {"RPTPAY_DTL", "A"}});
}

void PostReceiptToLedger(db::Connection& books, const Receipt& receipt) {
    using enum ledger::Side;
    books.execute("UPDATE ACCOUNT SET GSTINNO = '.' WHERE GSTINNO IS NULL");
    // An empty list of rows only removes what is there.
    ledger::replace(books, {kCompanionBook, receipt.number}, {});

    const QString reference = values::plainNumber(receipt.number);
    const db::Fields extras{{"NARR1", "."},
                            {"CHQ_NO", "."},
                            {"CHQ_CLG_DT", receipt.date},
                            {"SUB_DESC", "0"},
                            {"SRNO", receipt.number}};
    // Each row names the other's account as its contra, and both take the same amount, so the
    // voucher balances: a receipt of 500 debits the cash account 500 and credits the party 500.
    ledger::replace(
        books, {app::book::Receipts, receipt.number, receipt.date},
        {{Debit, receipt.cashAccount, receipt.party, receipt.amount, reference, receipt.remarks, extras},
         {Credit, receipt.party, receipt.cashAccount, receipt.amount, reference, receipt.remarks, extras}});
}

} // namespace

double NextReceiptNo(db::Connection& books) {
    return tables().nextNumber(books);
}

// Gives nothing when the book has no such number. The codes and remarks come back trimmed, while
// the reference comes back as stored.
std::optional<Receipt> FindReceipt(db::Connection& books, double number) {
    const auto found = tables().header(books, number);
    if (!found)
        return std::nullopt;
    const db::Row& row = *found;
    return Receipt{.number = number,
                   .date = row["VOUCH_DT"].date(),
                   .cashAccount = row["CSHBNK_CD"].text().trimmed(),
                   .party = row["PARTY_CD"].text().trimmed(),
                   .amount = row["AMOUNT"].number(),
                   .remarks = row["NARRATION"].text().trimmed(),
                   .reference = row["REF_NO"].text()};
}

void checkReceiptDate(const Receipt& receipt, const values::Period& period) {
    if (!period.contains(receipt.date))
        throw ReceiptRefusal(Date, app::outsidePeriodText(period));
}

// The codes are trimmed here because the window passes them as typed, before the save has looked
// them up.
void checkAccountsDiffer(const Receipt& receipt) {
    if (values::sameText(receipt.party.trimmed(), receipt.cashAccount.trimmed()))
        throw ReceiptRefusal(Party, " BOTH THE CODE CAN NOT BE SAME");
}

void checkReceiptAmount(const Receipt& receipt) {
    // The test is made in paise, so that an amount too small to store, such as 0.001, is refused
    // just as zero and negative amounts are.
    if (values::toPaise(receipt.amount) <= 0)
        throw ReceiptRefusal(Amount, "CAN NOT ACCEPT");
}

void saveReceipt(db::Connection& books, Receipt receipt, const values::Period& period,
                 std::optional<double> loadedNo) {
    // The checks are inside the transaction, so that no other running copy can take the number after them.
    db::Transaction save(books);
    // The accounts come first: checkAccountsDiffer then compares the master's codes, and two
    // spellings of one account cannot pass as two accounts.
    receipt.cashAccount = existingAccount(books, receipt.cashAccount);
    receipt.party = existingAccount(books, receipt.party);
    checkNumber(books, receipt.number, loadedNo);
    checkReceiptDate(receipt, period);
    checkAccountsDiffer(receipt);
    checkReceiptAmount(receipt);

    // Rounded once, before either write, so that the receipt's row and its ledger rows hold the
    // same amount.
    receipt.amount = values::roundHalfEven(receipt.amount);
    receipt.remarks = receipt.remarks.trimmed();
    PutReceiptRecord(books, receipt);
    PostReceiptToLedger(books, receipt);
    save.commit();
}

// Does not ask whether the receipt exists; a DELETE that matches no row is no error. The row and
// its ledger rows go in one transaction, so neither is left without the other.
void deleteReceipt(db::Connection& books, double number) {
    db::Transaction deletion(books);
    eraseRow(books, number);
    ledger::replace(books, {app::book::Receipts, number}, {});
    deletion.commit();
}

} // namespace accounts
