/*
 * Fills a company's books with a few vouchers and turns their contents into lists of text, so that
 * two states of the books can be compared with one ==. What a voucher holds is worked out from its
 * number and variant. The new books get their first vouchers through the same two put functions
 * that change them later, and the readers work on a connection that is already open.
 */
#include "small_books.h"

#include "../sales/sales_books.h"
#include "accounts/receipt_store.h"
#include "accounts/repost.h"
#include "app/codes.h"
#include "company/blank_files.h"
#include "company/defaults.h"
#include "platform/db/catalogue.h"
#include "sales/invoice_store.h"

namespace durability {
namespace {

using support::rowsOf;
using support::TestBooks;

const char* partyOf(int variant) {
    return variant % 2 == 0 ? sales::kLocal : sales::kDistant;
}

} // namespace

void makeSmallBooks(const QString& path) {
    db::Connection books;
    books.create(path, kKey);
    // One transaction spans the tables, the masters and the vouchers, so they enter the books
    // together at commit().
    db::Transaction build(books);
    company::buildBlankBooks(books);
    company::seedDefaults(books, 2026, 2027);
    sales::addMasters(books);
    for (int number = 1; number <= 3; ++number)
        putInvoice(books, number, number);
    putReceipt(books, 1, 1);
    build.commit();
}

void putInvoice(db::Connection& books, int number, int variant) {
    sales::Invoice invoice = sales::sampleInvoice(number);
    invoice.party = partyOf(variant);
    invoice.transport = QString("CARRIER %1").arg(variant % 10);
    for (int line = 0; line < variant % 25; ++line)
        invoice.lines.push_back(sales::withTaxes({sales::kRice, "KG", 1.5 + line, 41.07, 0, {2.5, 2.5, 0}}));
    sales::saveInvoice(books, invoice, TestBooks::period(), TestBooks::stamps(),
                       sales::findInvoice(books, number) ? std::optional(invoice.number) : std::nullopt);
}

void putReceipt(db::Connection& books, int number, int variant) {
    const accounts::Receipt receipt{static_cast<double>(number), QDate(2026, 7, 1), app::account::Cash,
                                    partyOf(variant), 100.25 + variant};
    accounts::saveReceipt(books, receipt, TestBooks::period(),
                          accounts::FindReceipt(books, number) ? std::optional(receipt.number)
                                                               : std::nullopt);
}

QStringList vouchersOf(db::Connection& books) {
    QStringList rows = sales::balancesOf(books);
    for (const QString table : {"SALE", "SALEITM", "T_SLITM", "TRANSMAST", "RPTPAY", "ALEDGER"})
        rows << table << rowsOf(books, "SELECT * FROM " + table);
    return rows;
}

QStringList everythingOf(db::Connection& books) {
    const db::Catalogue catalogue(books);
    QStringList all = catalogue.queries();
    for (const QString& table : catalogue.tables()) {
        for (const db::Column& column : catalogue.columns(table))
            all << QString("%1.%2 %3").arg(table, column.name).arg(column.size);
        all << rowsOf(books, "SELECT * FROM " + table);
    }
    for (const db::Index& index : catalogue.indexes())
        all << index.table + ' ' + index.columns.join(',');
    return all;
}

bool isBalanced(db::Connection& books) {
    // Debits count as plus and credits as minus, so balanced books sum to nought but for the
    // rounding of doubles, which the 0.005 below allows for.
    const double excess =
        books.scalar("SELECT SUM(IIf(VOUCH_TYPE = 'D', 1, -1) * VOUCH_AMT) FROM ALEDGER").number();
    const QStringList balances = sales::balancesOf(books);
    // This is not committed, so the re-post lasts just for the comparison. The balances are read
    // again in the return expression, before the transaction is destroyed.
    const db::Transaction undone(books);
    accounts::repost(books, accounts::ZeroRows::Keep);
    return qAbs(excess) < 0.005 && balances == sales::balancesOf(books);
}

} // namespace durability
