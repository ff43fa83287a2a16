/*
 * Fills a set of books with a year's masters, invoices, receipts, quotations and challans, and
 * then posts them, all in one transaction. Rates, names and categories are worked out from an
 * item's or party's number alone, so a voucher can be priced without reading the masters back.
 * Whatever varies beyond that comes from one random sequence with a fixed seed, which makes equal
 * counts give equal years. An added, dropped or moved draw changes every voucher after it, and
 * with it the meaning of earlier timings.
 */
#include "bench/year_generator.h"

#include "accounts/repost.h"
#include "app/codes.h"
#include "platform/values/number.h"
#include "support/test_books.h"

#include <array>
#include <random>

namespace bench {
namespace {

using support::TestBooks;
using values::roundHalfEven;

// Other benchmarks build on this number: one expects five rows in the grid of a recalled invoice,
// others seven rows an invoice in the detailed register.
constexpr int kLines = 5;
// There is one category for each rate, E001 at 5% to E004 at 28%, so a further rate brings a
// further category.
constexpr std::array kTaxRates{5.0, 12.0, 18.0, 28.0};
constexpr std::array kCities{"AHMEDABAD", "SURAT", "RAJKOT", "MUMBAI", "VADODARA", "ANAND", "BHUJ", "PUNE"};
constexpr std::array kHouses{"AMBICA", "BHARAT",  "GANESH", "JALARAM", "KRISHNA",
                             "LAXMI",  "MAHAVIR", "NAVKAR", "SHAKTI"};
constexpr std::array kGoods{"BEARING", "CABLE", "FLANGE", "GASKET", "PULLEY", "SWITCH", "VALVE"};

// Parties 3, 7, 11 and so on. The masters take the state code from this and makeVoucher() the kind
// of tax, so the two cannot disagree.
bool isOutOfState(int party) {
    return party % 4 == 3;
}
QString itemName(int item) {
    return QString("%1 %2 MM").arg(kGoods[item % kGoods.size()]).arg(item);
}
double taxRateOf(int item) {
    return kTaxRates[item % kTaxRates.size()];
}
// Evaluated from the left: item 60 gives 2220 % 2000 = 220, a quarter of which is 55, and so a
// rate of 65. Rates run from 10 to 509.75 in steps of 0.25.
double saleRateOf(int item) {
    return 10 + item * 37 % 2000 * 0.25;
}
// Uses the same remainder as taxRateOf(), which keeps an item's rate equal to its category's: item
// 5 is taxed at 12% and belongs to E002.
QString categoryOf(int item) {
    return QString::asprintf("E%03d", 1 + item % static_cast<int>(kTaxRates.size()));
}

// One line of a voucher with its tax worked out. Either the half rates or the IGST rate is zero,
// never both, since each item is taxed.
struct Line {
    int item;
    double quantity, rate, discount, taxable;
    /// The rate of CGST, which is also that of SGST; and likewise the amount.
    double halfRate, halfTax;
    double igstRate, igst;

    double gross() const { return roundHalfEven(taxable + 2 * halfTax + igst); }
};

// A voucher's number, date and party, with its lines. Receipts use it too and leave the lines at
// zero.
struct Voucher {
    int number;
    QDate date;
    int party;
    std::array<Line, kLines> lines;

    // The pointer to a member lets one loop add up any of the columns. The sum is rounded once
    // more because adding doubles can leave a tiny remainder.
    double total(double Line::*column) const {
        double sum = 0;
        for (const Line& line : lines)
            sum += line.*column;
        return roundHalfEven(sum);
    }
    // Adds up the rounded column totals, not the lines' own gross amounts, so that it agrees with
    // the totals stored on the same header.
    double gross() const {
        return roundHalfEven(total(&Line::taxable) + 2 * total(&Line::halfTax) + total(&Line::igst));
    }
};

// Writes the rows of one year. It keeps only a reference to the books, which therefore have to
// outlive it, and its methods share the random sequence, so the order in which they are called is
// part of the result.
class Generator {
public:
    Generator(db::Connection& books, const Counts& counts) : m_books(books), m_counts(counts) {}

    void addMasters();
    void addInvoice(int number);
    void addReceipt(int number);
    void addQuotation(int number);
    void addChallan(int number);

private:
    /// From 1 to `last`.
    int pick(int last) { return 1 + static_cast<int>(m_random() % last); }
    Voucher makeVoucher(int number, int count);
    /// Adds a row with the voucher's number and date, and a dot in each of the columns that hold no more.
    void addRow(const QString& table, const Voucher& voucher, db::Fields fields, const QStringList& dotted);

    db::Connection& m_books;
    Counts m_counts;
    app::Stamps m_stamps = TestBooks::stamps();
    // The standard fixes the numbers this engine yields, and pick() takes a plain remainder of
    // them, so a year does not depend on the library's own distributions.
    std::mt19937 m_random{2026};
};

// Whole-number division spreads the vouchers in their order: of 1,000, number 1 falls on day 0 and
// number 1000 on day 999 * 365 / 1000 = 364, so none goes past the 365 days.
QDate dateOf(int number, int count) {
    return TestBooks::period().from.addDays((number - 1) * 365 / count);
}

// Draws 16 numbers: the party, then an item, a quantity and a discount for each of the five lines.
Voucher Generator::makeVoucher(int number, int count) {
    Voucher voucher{number, dateOf(number, count), pick(m_counts.parties)};
    for (Line& line : voucher.lines) {
        line.item = pick(m_counts.items);
        line.quantity = pick(20);
        line.rate = saleRateOf(line.item);
        // About one line in four gets 5% off.
        line.discount = pick(4) == 1 ? 5 : 0;
        // For 8 of item 60 at 65 with 5% off this is 520 * 95 / 100 = 494. At 5% tax a party in
        // the state pays 12.35 of CGST and as much SGST, one outside it 24.70 of IGST; either way
        // the gross is 518.70.
        line.taxable = roundHalfEven(line.quantity * line.rate * (100 - line.discount) / 100);
        line.igstRate = isOutOfState(voucher.party) ? taxRateOf(line.item) : 0;
        // Needs igstRate from the line above: 5% gives (5 - 0) / 2 = 2.5 within the state and (5 -
        // 5) / 2 = 0 outside it.
        line.halfRate = (taxRateOf(line.item) - line.igstRate) / 2;
        // A half is rounded by itself and used for both taxes, so CGST and SGST are always equal.
        line.halfTax = roundHalfEven(line.taxable * line.halfRate / 100);
        line.igst = roundHalfEven(line.taxable * line.igstRate / 100);
    }
    return voucher;
}

void Generator::addRow(const QString& table, const Voucher& voucher, db::Fields fields,
                       const QStringList& dotted) {
    // A header and its lines get their number and date from the same voucher, and the reports join
    // them by that number.
    fields.push_back({"VOUCH_NO", voucher.number});
    fields.push_back({"VOUCH_DT", voucher.date});
    for (const QString& column : dotted)
        fields.push_back({column, "."});
    // `fields` came by value, so what was added here stays out of the caller's list.
    m_books.insert(table, fields);
}

void Generator::addMasters() {
    support::addCompanyDetails(m_books);
    // Starts at 0, unlike the loops below, so that n is the index of the rate itself: the four
    // passes yield E001 to E004.
    for (int n = 0; n < static_cast<int>(kTaxRates.size()); ++n)
        support::addCategory(m_books, {.code = categoryOf(n),
                                       .name = QString("GOODS AT %1%").arg(taxRateOf(n)),
                                       .taxRate = taxRateOf(n)});
    for (int n = 1; n <= m_counts.items; ++n)
        support::addItem(m_books, {.code = itemCode(n),
                                   .name = itemName(n),
                                   .taxRate = taxRateOf(n),
                                   .saleRate = saleRateOf(n),
                                   .category = categoryOf(n)});
    for (int n = 1; n <= m_counts.parties; ++n) {
        // This code also leads the GSTIN, so party 7 gets 27ABCDE0007F1Z5. Every fifth party has a
        // dot instead, which the GSTR-1 queries count as unregistered by its length.
        const int state = isOutOfState(n) ? 27 : 24;
        support::addParty(m_books,
                          {.code = partyCode(n),
                           .name = QString("%1 TRADERS %2").arg(kHouses[n % kHouses.size()]).arg(n),
                           .stateCode = state,
                           .gstin = n % 5 == 0 ? "." : QString::asprintf("%dABCDE%04dF1Z5", state, n),
                           .openingBalance = n % 10 == 0 ? 2500.0 : 0,
                           .city = kCities[n % kCities.size()],
                           .creditDays = 30});
    }
}

void Generator::addInvoice(int number) {
    const Voucher invoice = makeVoucher(number, m_counts.invoices);
    // The payable amount is a whole number and ROUND_OFF keeps the difference: a gross of 518.70
    // gives 519 and 0.30.
    const double net = roundHalfEven(invoice.gross(), 0);
    // Every third invoice carries transport details; the others store empty texts in the same
    // columns.
    const bool sent = number % 3 == 0;
    // Some columns hold other things than their names suggest: TCGSTRT, TSGSTRT and TIGSTRT take
    // tax amounts, not rates, and NO_OF_ITEM takes the sum of the quantities, not the number of
    // lines.
    addRow(
        "SALE", invoice,
        m_stamps.onHeader({{"BOOK_CD", app::book::Sales},
                           {"BL_TYPE", "TAX"},
                           {"BILL_NO", number},
                           {"CHLN_NO", number},
                           {"ORDER_NO", ""},
                           {"PARTY_CD", partyCode(invoice.party)},
                           {"CASH_CD", partyCode(invoice.party)},
                           {"SALE_CD", app::account::Sales},
                           {"SMAN_CD", app::kSalesman},
                           {"GSTPOST", 1},
                           {"CR_DAYS", 30},
                           {"ITEM_AMT", invoice.total(&Line::taxable)},
                           {"TCGSTRT", invoice.total(&Line::halfTax)},
                           {"TSGSTRT", invoice.total(&Line::halfTax)},
                           {"TIGSTRT", invoice.total(&Line::igst)},
                           {"ROUND_OFF", roundHalfEven(net - invoice.gross())},
                           {"NET_AMT", net},
                           {"NO_OF_ITEM", invoice.total(&Line::quantity)},
                           {"NARRATION", sent ? "GOODS SENT BY ROAD" : ""},
                           {"TRANSPORT", sent ? "GUJARAT ROADWAYS" : ""},
                           {"GR_NO", sent ? QString("LR%1").arg(number) : ""},
                           {"PARCLE", sent ? "2" : ""},
                           {"DESTI", kCities[invoice.party % kCities.size()]},
                           {"GR_DATE", invoice.date},
                           {"CHLN_DT", invoice.date},
                           {"VOUCH_TIME", m_stamps.time}}),
        {"PAY_MODE", "NARRATION1", "NARRATION2", "FREIGHT", "CNAME", "CMOBNO", "CADRS", "EINVNO", "IRNNO"});
    // Numbers the lines from 1 to 5. In these rows AMOUNT is before tax and NET_AMOUNT after it,
    // so taking the three taxes off NET_AMOUNT leads back to AMOUNT.
    int serial = 0;
    for (const Line& line : invoice.lines)
        addRow("SALEITM", invoice,
               m_stamps.onRow({{"BOOK_CD", app::book::Sales},
                               {"SR_NO", ++serial},
                               {"ITEM_CD", itemCode(line.item)},
                               {"SIZE_CD", "NOS"},
                               {"QUANTITY", line.quantity},
                               {"RATE", line.rate},
                               {"SALE_DISC", line.discount},
                               {"AMOUNT", line.taxable},
                               {"NET_AMOUNT", line.gross()},
                               {"CGSTRT", line.halfRate},
                               {"SGSTRT", line.halfRate},
                               {"IGSTRT", line.igstRate},
                               {"CGSTAMT", line.halfTax},
                               {"SGSTAMT", line.halfTax},
                               {"IGSTAMT", line.igst},
                               {"ITEM_DESC", ""},
                               {"DESC1", "0"}}),
               {"MFG_DT", "EXP_DT"});
}

void Generator::addReceipt(int number) {
    // Only the party is drawn here. The amount is drawn below, from 100 to 50,000 in steps of 100.
    const Voucher receipt{number, dateOf(number, m_counts.receipts), pick(m_counts.parties)};
    addRow("RPTPAY", receipt,
           {{"BOOK_CD", app::book::Receipts},
            {"REF_NO", number},
            {"CSHBNK_CD", app::account::Cash},
            {"PARTY_CD", partyCode(receipt.party)},
            {"AMOUNT", 100 * pick(500)},
            {"RPTPAY_DTL", "A"},
            {"NARRATION", number % 2 == 0 ? "CASH RECEIVED" : ""},
            {"CHQ_CLG_DT", receipt.date}},
           {"NARRATION1", "NARRATION2", "CHQ_NO", "VOUCH_TYPE"});
}

void Generator::addQuotation(int number) {
    const Voucher quotation = makeVoucher(number, m_counts.quotations);
    // NET_AMT is rounded to a whole number as on an invoice, but no column here records the
    // difference.
    addRow("QUOT", quotation,
           m_stamps.onHeader({{"ENTRY_TYP", "QUOTATION"},
                              {"REF_NO", number},
                              {"PARTY_CD", partyCode(quotation.party)},
                              {"BL_PARTY_CD", partyCode(quotation.party)},
                              {"ITEM_AMT", quotation.total(&Line::taxable)},
                              {"TOTQTY", quotation.total(&Line::quantity)},
                              {"TCGST", quotation.total(&Line::halfTax)},
                              {"TSGST", quotation.total(&Line::halfTax)},
                              {"TIGST", quotation.total(&Line::igst)},
                              {"NET_AMT", roundHalfEven(quotation.gross(), 0)}}),
           {"TO_NAME", "SUB_DESC", "YOUR_REF_NO", "DESC1", "DESC2", "DESC3", "DESC4", "DESC5", "DESC6",
            "DESC7", "DESC8"});
    int serial = 0;
    for (const Line& line : quotation.lines) {
        // Counted up once, ahead of the row, because three of its columns take the same number.
        ++serial;
        // AMOUNT means something else here than on an invoice line: it includes the tax, and
        // ASSIVAL holds the taxable value. The item's name is stored in the row itself, so a
        // report can print it without joining ITEM.
        addRow("QUOTITM", quotation,
               m_stamps.onRow({{"ENTRY_TYP", "QUOTATION"},
                               {"SRNO", serial},
                               {"T_NO", serial},
                               {"TNO", serial},
                               {"ITEM_CD", itemCode(line.item)},
                               {"ITEM_NAME", itemName(line.item)},
                               {"ITEM_SNAME", itemName(line.item)},
                               {"DEPT_CD", "E001"},
                               {"SIZE_CD", "NOS"},
                               {"QUANTITY", line.quantity},
                               {"RATE", line.rate},
                               {"DISC", line.discount},
                               {"ASSIVAL", line.taxable},
                               {"AMOUNT", line.gross()},
                               {"CGSTRT", line.halfRate},
                               {"SGSTRT", line.halfRate},
                               {"IGSTRT", line.igstRate},
                               {"CGSTAMT", line.halfTax},
                               {"SGSTAMT", line.halfTax},
                               {"IGSTAMT", line.igst},
                               {"ITEM_DESC", ""}}),
               {});
    }
}

// Writes the lines first, since the header needs the amount they add up to. A challan bears
// neither tax nor discount: 8 of item 60 count 520 here, even when the line drew 5% off.
void Generator::addChallan(int number) {
    const Voucher challan = makeVoucher(number, m_counts.challans);
    int serial = 0;
    double amount = 0;
    for (const Line& line : challan.lines) {
        amount += line.quantity * line.rate;
        addRow("CHLNITM", challan,
               m_stamps.onRow({{"BOOK_CD", app::book::Challans},
                               {"SR_NO", ++serial},
                               {"DEPT_CD", "E001"},
                               {"ITEM_CD", itemCode(line.item)},
                               {"SIZE_CD", "NOS"},
                               {"QUANTITY", line.quantity},
                               {"RATE", line.rate},
                               {"NET_AMOUNT", line.quantity * line.rate},
                               {"ITEM_DESC", ""},
                               {"NOS", "0"},
                               {"LOT_NO", "0"}}),
               {"DESC1"});
    }
    // ITEM_AMT keeps the sum as it was added up and NET_AMT rounds it to a whole number.
    addRow("CHLN", challan,
           m_stamps.onHeader({{"BOOK_CD", app::book::Challans},
                              {"CHLN_NO", number},
                              {"CHLN_TYP", "SALE"},
                              {"PARTY_CD", partyCode(challan.party)},
                              {"SMAN_CD", app::kSalesman},
                              {"ITEM_AMT", amount},
                              {"NET_AMT", roundHalfEven(amount, 0)},
                              {"NO_OF_ITEM", challan.total(&Line::quantity)},
                              {"ORDER_NO", ""},
                              {"NARRATION", ""},
                              {"GR_NO", ""},
                              {"TRANSPORT", ""},
                              {"GR_DATE", challan.date}}),
           {"NARRATION1", "FREIGHT", "DESTI", "VEHI_NO"});
}

} // namespace

// Expects books without these masters and vouchers, as it numbers everything from 1. The kinds
// follow one another on the same random sequence, so a change in the number of invoices also
// changes what the receipts, quotations and challans draw.
void generateYear(db::Connection& books, const Counts& counts) {
    // One transaction for the whole year also spares the database a write to the disk for each of
    // its many rows.
    db::Transaction all(books);
    Generator generator(books, counts);
    generator.addMasters();
    for (int number = 1; number <= counts.invoices; ++number)
        generator.addInvoice(number);
    for (int number = 1; number <= counts.receipts; ++number)
        generator.addReceipt(number);
    for (int number = 1; number <= counts.quotations; ++number)
        generator.addQuotation(number);
    for (int number = 1; number <= counts.challans; ++number)
        generator.addChallan(number);
    // Comes after the last voucher, since the ledger is made from them, and before the commit, so
    // that vouchers and postings are stored together.
    accounts::repost(books, accounts::ZeroRows::Keep);
    all.commit();
}

} // namespace bench
