/*
 * Fills a test's books with a company, masters and vouchers, and asks for the print jobs of those
 * vouchers. The fixture's constructor prepares the books and templates; a test then saves a
 * voucher with add and gets its job from jobOf by the same number. Both choose the kind of voucher
 * from the design by the same ranges, so they must be changed together. The masters have to be in
 * first, since item names and the party's state are looked up in them.
 */
#include "printing/vouchers.h"

#include "app/codes.h"
#include "challans/challan_store.h"
#include "masters/lookups.h"
#include "platform/values/number.h"
#include "quotations/quotation_store.h"
#include "sales/invoice_store.h"
#include "support/templates.h"

namespace printing::fixtures {
namespace {

using support::TestBooks;

// Designs below this are invoices and those above it challans: of 1 to 9, that makes 1 to 6
// invoices and 8 and 9 challans.
constexpr int kQuotationDesign = 7;
// A percentage, on invoice and quotation lines: 3 at 1,000.50 is 3,001.50, of which 300.15 comes
// off.
constexpr double kDiscount = 10;

/// What the operator would type as the free item's name, and the item's own name for any other.
QString nameOf(db::Connection& books, const Line& line) {
    // The free item's master is named SUNDRIES, so this other text shows which of the two names a
    // print took.
    if (line.item == app::kFreeItem)
        return "TYPED NAME";
    return books.scalar("SELECT ITEM_NAME FROM ITEM WHERE ITEM_CD = ?", {line.item}).text();
}

} // namespace

// These details go to the job as they stand. The tax on an invoice follows the state in COMP_DET
// instead, so a change here does not alter it.
Company company() {
    return {.name = TestBooks::companyName(),
            .address = "12 MARKET ROAD",
            .phone1 = "9800000001",
            .phone2 = ".",
            .tinNo = "TIN1",
            .cstNo = "CST1",
            .add1 = ".",
            .add2 = ".",
            .area = ".",
            .city = "AHMEDABAD"};
}

void addMasters(db::Connection& books) {
    support::addParty(
        books, {.code = kBuyer, .name = "SHAH STORES", .gstin = "24AAAPS1234C1Z9", .city = "GUJARAT"},
        {{"ADD1", "4 RING ROAD"}, {"AREA", "VAPI"}, {"PINCODE", "396191"}, {"BANK_NAME", "AAAPS1234C"}});
    // A spreadsheet that took this name for a formula would show 2. State 7 is the one that
    // addInvoice splits the tax by.
    support::addParty(
        books, {.code = kFarBuyer, .name = "=1+1", .stateCode = 7, .gstin = "07AAAPD9999D1Z2", .city = "."});
    support::addCategory(books);
    support::addCategory(books, {.code = "E002", .name = "Misc"});
    support::addItem(books, {.code = "BOLT", .name = "BOLT", .hsn = "7318"});
    support::addItem(books, {.code = "NUT", .name = "NUT", .hsn = "7319"});
    support::addItem(books, {.code = "CARTAGE", .name = "CARTAGE", .category = "E002", .hsn = "."});
    // E999 is not among the categories added above, so a lookup of this item's category finds no
    // row.
    support::addItem(books, {.code = "STRAY", .name = "STRAY", .category = "E999"});
    support::addItem(books, {.code = app::kFreeItem, .name = "SUNDRIES"});
}

std::vector<Line> bolts(int count) {
    std::vector<Line> lines(count, {"BOLT"});
    // Without the closing X, a search for LOT1 would also find LOT10.
    for (int i = 0; i < count; ++i)
        lines[i].detail = QString("LOT%1X").arg(i + 1);
    return lines;
}

void addInvoice(db::Connection& books, int number, const std::vector<Line>& lines, const QString& party,
                const QString& consignee) {
    sales::Invoice invoice{.number = static_cast<double>(number),
                           .date = TestBooks::stamps().date,
                           .party = party,
                           .billType = "TAX",
                           .billNo = QString("B/%1").arg(number),
                           .consignee = consignee};
    // Taxed as the window would tax it, by the party's state and the shop's.
    const auto buyer = masters::LookupParty(books, party);
    const double companyState =
        values::leadingNumber(books.scalar("SELECT TOP 1 STATECD FROM COMP_DET").text());
    // A party that is not found, or that has no state code, counts as state 0.
    const double partyState = buyer ? buyer->stateCode.value_or(0) : 0;
    for (const Line& line : lines) {
        // A line carries one total rate. Within a state, 18 becomes 9 CGST and 9 SGST; between
        // states it is all IGST.
        const masters::TaxRates split = masters::splitTax(line.taxRate, companyState, partyState);
        const sales::Gst rates{split.cgst, split.sgst, split.igst};
        invoice.lines.push_back(sales::withTaxes({.itemCode = line.item,
                                                  .unit = line.unit,
                                                  .quantity = line.quantity,
                                                  .rate = line.rate,
                                                  .discount = kDiscount,
                                                  .taxRates = rates,
                                                  .detail = line.detail}));
    }
    sales::saveInvoice(books, invoice, TestBooks::period(), TestBooks::stamps());
}

void addQuotation(db::Connection& books, int number, const std::vector<Line>& lines) {
    quotations::Quotation quotation{
        static_cast<double>(number),
        TestBooks::stamps().date,
        kBuyer,
        {.attention = "MR SHAH", .subject = "FASTENERS", .validity = "30 DAYS", .subjectTo = "SURAT"}};
    for (const Line& line : lines) {
        // The party is fixed as kBuyer, so the rate is halved without looking at states: 18 gives
        // 9, 9 and no IGST.
        const quotations::Pricing pricing{
            line.quantity, line.rate, kDiscount, {line.taxRate / 2, line.taxRate / 2, 0}};
        quotation.lines.push_back({line.item, nameOf(books, line), line.detail, line.unit, pricing,
                                   quotations::amountsOf(pricing)});
    }
    quotations::saveQuotation(books, quotation, TestBooks::stamps());
}

void addChallan(db::Connection& books, int number, const std::vector<Line>& lines) {
    // Discount and charges belong to the challan as a whole. Its lines carry no tax, so a Line's
    // taxRate has no effect here.
    challans::Challan challan{.number = static_cast<double>(number),
                              .date = TestBooks::stamps().date,
                              .party = kBuyer,
                              .challanNo = QString::number(500 + number),
                              .discount = 101.5,
                              .charges = 40,
                              .transport = "ROAD CARRIERS",
                              .lrNo = "LR9"};
    for (const Line& line : lines)
        challan.lines.push_back(
            {line.item, nameOf(books, line), line.detail, line.unit, line.quantity, line.rate});
    challans::saveChallan(books, challan, TestBooks::stamps());
}

// The company details must be in before the first invoice, because addInvoice reads the company's
// state from them.
PrintTest::PrintTest() {
    support::addCompanyDetails(books(), {{"C_PASS", "secret"}});
    addMasters(books());
    support::installTemplates(folder());
}

PrintJob PrintTest::jobOf(int design, int number, const Company& printedBy) {
    if (design < kQuotationDesign)
        return invoiceJob(books(), printedBy, {design}, number);
    if (design == kQuotationDesign)
        return quotationJob(books(), printedBy, {design}, number, quotations::kEntryType);
    return challanJob(books(), printedBy, {design}, number, app::book::Challans);
}

// Beyond the kind, the design leaves no mark on the voucher, so one added under design 1 can be
// printed in any of 1 to 6. The party is always kBuyer; for another, call addInvoice.
void PrintTest::add(int design, int number, const std::vector<Line>& lines) {
    if (design < kQuotationDesign)
        addInvoice(books(), number, lines);
    else if (design == kQuotationDesign)
        addQuotation(books(), number, lines);
    else
        addChallan(books(), number, lines);
}

} // namespace printing::fixtures
