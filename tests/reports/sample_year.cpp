/*
 * Fills the given books with parties and items, then with invoices, quotations, challans and
 * receipts that refer to them by code, and turns a report into text that can be compared. The
 * masters must come first because the vouchers name their parties and items. One transaction spans
 * all five steps and is committed after the last, so a step that throws leaves it uncommitted. The
 * amounts hang together: a changed price, tax rate, charge or receipt also changes the balances
 * stated in the header.
 */
#include "reports/sample_year.h"

#include "accounts/receipt_store.h"
#include "app/codes.h"
#include "challans/challan_store.h"
#include "quotations/quotation_store.h"
#include "sales/invoice_store.h"
#include "support/test_books.h"

namespace sample {
namespace {

using support::TestBooks;

constexpr auto kSupplier = "A00004";
constexpr auto kBolt = "I0000001";
constexpr auto kRice = "I0000002";

QDate april(int day) {
    return {2026, 4, day};
}

QDate may(int day) {
    return {2026, 5, day};
}

void addMasters(db::Connection& books) {
    const auto living = [](const char* area, const char* city, const char* phone) {
        return db::Fields{{"ADD1", "1 MAIN RD"}, {"ADD2", "BAZAR"}, {"AREA", area},
                          {"CITY", city},        {"PHONE1", phone}, {"BANK_NAME", "."}};
    };
    // The codes are not in the order of the names.
    support::addParty(books, {kAsha, "ASHA", 24, "24AAAAA0000A1Z5"}, living("SURAT", "GUJARAT", "9801"));
    // Opens at 2000. Invoice 2 adds 118, the second challan 50, and the receipt takes off 500,
    // which leaves 1668. The apostrophes and the empty phone are carried into whatever reads this
    // party.
    support::addParty(books, {kObrien, "O'BRIEN", 7, "07BBBBB1111B1Z5", 85, 2000},
                      living("D'ARA", "DELHI", ""));
    // Opens at -300, so the two invoices of 420 each leave 540.
    support::addParty(books, {kMehta, "MEHTA", 24, ".", 85, -300}, living("VAPI", "GUJARAT", "9803"));
    support::addParty(books, {kSupplier, "ZAVERI", 24, ".", 135}, living("SURAT", "GUJARAT", "9804"));

    support::addCategory(books, {"E001", "TOOLS", "7318", 18}, {{"ITEMDESC", "STEEL"}});
    support::addCategory(books, {"E002", "FOOD", "1006", 5}, {{"ITEMDESC", "GRAIN"}});
    support::addItem(books, {kBolt, "BOLT", 18, 100, "NOS", "E001", "7318"});
    // A second unit with its own rate and discount. No voucher below is made out in it, so it
    // shows only where units themselves are listed.
    support::addUnit(books, kBolt, "BOX", 950.5, {{"SALE_DISC", 2.5}});
    support::addItem(books, {kRice, "RICE", 5, 40, "KG", "E002", "1006"});
}

void addInvoices(db::Connection& books) {
    using sales::withTaxes;
    // 400 and twice 10 of tax make 420, with nothing to round off.
    const sales::InvoiceLine rice = withTaxes({kRice, "KG", 10, 40, 0, {2.5, 2.5}});
    const sales::Invoice invoices[] = {
        // 1190 + 100.60 + 100.60 - 0.20
        {1,
         april(1),
         kAsha,
         "TAX",
         "1",
         {withTaxes({kBolt, "NOS", 10, 100, 0, {9, 9}}), withTaxes({kRice, "KG", 2.5, 40, 0, {2.5, 2.5}}),
          withTaxes({.itemCode = kBolt,
                     .unit = "NOS",
                     .quantity = 1,
                     .rate = 100,
                     .discount = 10,
                     .taxRates = {9, 9},
                     .detail = "M8"})}},
        // 99.99 + 18 + 0.01
        {2, april(10), kObrien, "TAX", "2", {withTaxes({kBolt, "NOS", 3, 33.33, 0, {0, 0, 18}})}},
        // Entered before the two that are dated earlier.
        {3, may(1), kAsha, "TAX", "4", {withTaxes({kBolt, "NOS", 5, 100, 0, {9, 9}})}},
        // Alike in all but their bill type and number.
        {4, april(30), kMehta, "TAX", "3", {rice}},
        {5, april(30), kMehta, "RETAIL", "5", {rice}},
    };
    for (const sales::Invoice& invoice : invoices)
        sales::saveInvoice(books, invoice, TestBooks::period(), TestBooks::stamps());
}

void addQuotations(db::Connection& books) {
    const auto line = [](const char* code, const char* name, const char* unit, quotations::Pricing pricing) {
        return quotations::Line{code, name, "", unit, pricing, quotations::amountsOf(pricing)};
    };
    // Offers do not count towards what a customer owes: the stated balances are reached without
    // them.
    const quotations::Quotation offers[] = {
        {1,
         april(5),
         kAsha,
         {},
         {line(kBolt, "BOLT", "NOS", {2, 100, 0, {9, 9}}),
          line(kRice, "RICE", "KG", {1.5, 40, 0, {2.5, 2.5}})}},
        {2, may(2), kObrien, {}, {line(kBolt, "BOLT", "NOS", {1, 100, 0, {0, 0, 18}})}},
    };
    for (const quotations::Quotation& offer : offers)
        quotations::saveQuotation(books, offer, TestBooks::stamps());
}

void addChallans(db::Connection& books) {
    // The first comes to 200 + 61.50 - 6.50 + 20 = 275 and counts as owed: with invoices of 1391
    // and 590 and receipts of 1000 and 500, the first customer ends at 756.
    const challans::Challan deliveries[] = {
        {.number = 1,
         .date = april(15),
         .party = kAsha,
         .type = "DC",
         .challanNo = "12",
         .lines = {{kBolt, "BOLT", "", "NOS", 2, 100}, {kRice, "RICE", "", "KG", 1.5, 41}},
         .discount = 6.5,
         .charges = 20},
        {.number = 2,
         .date = may(20),
         .party = kObrien,
         .type = "DC",
         .challanNo = "13",
         .lines = {{kBolt, "BOLT", "", "NOS", 1, 50}}},
    };
    for (const challans::Challan& delivery : deliveries)
        challans::saveChallan(books, delivery, TestBooks::stamps());
}

void addReceipts(db::Connection& books) {
    // The last one is from the supplier, so it touches none of the three customers' balances.
    const accounts::Receipt receipts[] = {
        {1, april(20), app::account::Cash, kAsha, 1000, "CHEQUE 7"},
        {2, april(25), app::account::Cash, kObrien, 500, "UPI"},
        {3, may(10), app::account::Cash, kAsha, 500, "CASH"},
        {4, april(26), app::account::Cash, kSupplier, 75.5, "REFUND"},
    };
    for (const accounts::Receipt& receipt : receipts)
        accounts::saveReceipt(books, receipt, TestBooks::period());
}

} // namespace

void addYear(db::Connection& books) {
    db::Transaction all(books);
    addMasters(books);
    addInvoices(books);
    addQuotations(books);
    addChallans(books);
    addReceipts(books);
    all.commit();
}

// Reads each row up to kMaxColumns and then cuts the bars behind its last filled cell: A, an empty
// cell and B give "A||B". A row without text leaves an empty line. A bar that ends the last cell's
// own text would be cut too.
std::string textOf(const reportout::ReportSource& table) {
    QString text = "\n";
    for (int row = 0; row < table.rowCount(); ++row) {
        for (int column = 0; column < reportout::kMaxColumns; ++column)
            text.append(table.cellText(row, column)).append('|');
        while (text.endsWith('|'))
            text.chop(1);
        text += '\n';
    }
    return text.toStdString();
}

} // namespace sample
