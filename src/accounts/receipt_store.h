#pragma once

#include "platform/db/connection.h"
#include "platform/values/date.h"
#include "platform/values/error.h"

/// Receipts in the books: an RPTPAY row and two ledger rows.
namespace accounts {

/// Money received from a party into a cash or bank account.
struct Receipt {
    double number = 0;
    QDate date;
    QString cashAccount;
    QString party;
    double amount = 0;
    QString remarks;
    /// The number as it was typed; without it, the plain number.
    QString reference;

    bool operator==(const Receipt&) const = default;
};

/// What a refusal is about. `Entry` is a receipt that lacks its number or one of its accounts.
enum class ReceiptField { Entry, Number, Date, Party, Amount };
using ReceiptRefusal = values::Refusal<ReceiptField>;

inline constexpr auto kNoSuchVoucher = "VOUCHER DOES NOT EXISTS";

/// The highest number in use, plus one.
double NextReceiptNo(db::Connection& books);
std::optional<Receipt> FindReceipt(db::Connection& books, double number);

// What Enter checks box by box, and the save once more. Each throws a ReceiptRefusal.
void checkReceiptDate(const Receipt& receipt, const values::Period& period);
void checkAccountsDiffer(const Receipt& receipt);
void checkReceiptAmount(const Receipt& receipt);

/// Checks the receipt and writes it, to the paisa, with its ledger rows: all or nothing. `loadedNo` is the
/// number of the stored receipt that is being modified; without it the receipt is a new one.
void saveReceipt(db::Connection& books, Receipt receipt, const values::Period& period,
                 std::optional<double> loadedNo = std::nullopt);

/// Takes the receipt out of the books and the ledger, all or nothing.
void deleteReceipt(db::Connection& books, double number);

} // namespace accounts
