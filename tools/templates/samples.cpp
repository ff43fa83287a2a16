/*
 * Fills a set of books in a temporary folder with a company, two accounts and a list of items, and
 * makes print jobs from them. Each invoice, quotation or challan is first saved with the program's
 * own store functions and then read back by its number, so that a sample takes the same way as a
 * real voucher. The kind of the books decides the data: bare books leave out what is optional,
 * awkward ones stretch texts to their full length and charge the tax as IGST. All vouchers take
 * their numbers from one counter, so repeated calls never reuse one.
 */
#include "samples.h"

#include "vouchers.h"

#include "app/codes.h"
#include "challans/challan_store.h"
#include "company/blank_files.h"
#include "company/company_list.h"
#include "company/defaults.h"
#include "quotations/quotation_store.h"
#include "sales/invoice_store.h"

namespace templates {
namespace {

constexpr auto kBuyer = "A00001";
constexpr auto kConsignee = "A00002";
// Must lie within kYear, for which the books are set up and the invoices are saved.
const QDate kDate(2026, 10, 14);
const values::Period kYear{QDate(2026, 4, 1), QDate(2027, 3, 31)};
const app::Stamps kStamps{"", "9090909090", "M00126", kDate, QTime(10, 30)};

struct Item {
    const char* name;
    const char* hsn;
    const char* unit;
    double taxRate;
    double rate;
    double quantity;
    double discount = 0;
    const char* detail = "";
    const char* category = "E001";
};
// An item's code comes from its place in this list, and bare and usual books take only the first
// kUsualItems. A new usual item therefore goes before the awkward ones, and kUsualItems has to
// grow with it.
constexpr Item kItems[] = {
    {"COPPER WIRE 2.5 SQ MM, 90 M COIL", "85446020", "COIL", 18, 2480, 40, 5},
    {"LED PANEL LIGHT 18 W", "94051090", "NOS", 12, 415.5, 120, 0, "ROUND, COOL WHITE"},
    {"MODULAR SWITCH 6 A", "85365020", "NOS", 18, 32.75, 600, 12.5},
    {"CEILING FAN 1200 MM", "84145120", "NOS", 18, 1890, 18, 0, "IVORY, WITH DOWN ROD"},
    {"PVC CONDUIT 25 MM", "39172310", "MTR", 18, 21.4, 750.5},
    {"SOLAR LANTERN 5 W", "94055040", "NOS", 5, 640, 24, 2},
    {"MODULAR SOCKET 16 A", "85365020", "NOS", 18, 86, 150, 12.5},
    {"PACKING AND CARTAGE", "996511", "JOB", 18, 1250, 1, 0, "", "E002"},
    // Only awkward books have these, for more tax groups than a summary has rows.
    {"INVERTER BATTERY 150 AH", "85072000", "NOS", 28, 12400, 4},
    {"WIRING HANDBOOK", "49011010", "NOS", 0, 350, 2},
    {"SILVER CONTACT STRIP", "71069290", "KGS", 3, 92150.125, 0.375},
    {"INDUSTRIAL DIAMOND GRIT", "71022100", "GMS", 0.25, 710, 15}};
constexpr int kUsualItems = 8;

// Counts from 1 and pads to seven digits: index 0 gives I0000001.
QString itemCode(int index) {
    return QString("I%1").arg(index + 1, 7, 10, QChar('0'));
}

} // namespace

// What a voucher line takes from an item once the kind of the books has been applied. Either half
// or whole is 0.
struct SampleBooks::Line {
    QString code, name, detail, unit;
    double quantity, rate, discount;
    /// The rates of CGST and of SGST, and of IGST.
    double half, whole;
};

// The blank tables have to exist before the defaults and the samples go in. All of it is one
// transaction, committed only at the end. m_kind is set before the body runs, since the helpers
// below depend on it.
SampleBooks::SampleBooks(Kind kind) : m_kind(kind) {
    m_books.create(m_folder.filePath("samples.mdb"), "samples");
    db::Transaction build(m_books);
    company::buildBlankBooks(m_books);
    company::seedDefaults(m_books, kYear.from.year(), kYear.to.year());
    addCompany();
    addAccounts();
    addItems();
    build.commit();
}

// Gives nothing in bare books, and nothing for an empty text in any books. Awkward books get
// exactly size characters: the text is repeated, cut to size - 3 and closed with "END", so a print
// that loses the end of it shows. text("14", 10) gives "14 14 1END". The size must be at least 3.
QString SampleBooks::text(const QString& usual, int size) const {
    if (m_kind == Kind::Bare || usual.isEmpty())
        return {};
    return m_kind == Kind::Awkward ? (usual + ' ').repeated(size).left(size - 3) + "END" : usual;
}

// For columns of the company and the accounts, where an empty text goes through dotIfEmpty instead
// of being stored as it is.
QString SampleBooks::masterText(const QString& usual, int size) const {
    return app::dotIfEmpty(text(usual, size));
}

void SampleBooks::addCompany() {
    // The name is kept in bare books too, so text() is called for awkward ones only. m_company is
    // handed to every print job, while the table below holds the same address and phones, so both
    // are filled from here.
    m_company = {.name = m_kind == Kind::Awkward ? text("SAMPLE ELECTRICALS", company::kLongestName)
                                                 : "SAMPLE ELECTRICALS",
                 .address = masterText("14 MARKET YARD, STATION ROAD", 250),
                 .phone1 = masterText("079 5550 0114", 16),
                 .phone2 = masterText("90000 00114", 16),
                 .city = "AHMEDABAD"};
    m_books.insert("COMP_DET", {{"ADDRS", m_company.address},
                                {"PH1", m_company.phone1},
                                {"PH2", m_company.phone2},
                                {"CITY", m_company.city},
                                {"CPIN", masterText("380002", 6)},
                                {"STATE", "GUJARAT"},
                                {"STATECD", "24"},
                                {"GSTINNO", "24AAAAA0000A1Z5"},
                                {"C_EMAIL", masterText("sales@example.com", 40)},
                                {"C_BANK_NAME", masterText("SAMPLE CO-OPERATIVE BANK", 50)},
                                {"C_BRNCH", masterText("STATION ROAD", 40)},
                                {"C_AC_NO", masterText("001122334455", 20)},
                                {"C_IFSC", masterText("SMPL0000123", 11)}});
}

void SampleBooks::addAccounts() {
    const auto add = [this](const char* code, const char* name, const char* street, const char* city,
                            const char* gstin) {
        // A bare account still has its name, which text() would empty.
        m_books.insert("ACCOUNT", {{"ACC_CD", code},
                                   {"ACC_NAME", m_kind == Kind::Bare ? name : text(name, kLongestText)},
                                   {"GROUP_CD", 85},
                                   {"ADD1", masterText(street, kLongestText)},
                                   {"ADD2", masterText("NEAR THE RING ROAD", kLongestText)},
                                   {"AREA", masterText(city, kLongestText)},
                                   {"CITY", masterText("GUJARAT", kLongestText)},
                                   {"PINCODE", masterText("390010", kLongestText)},
                                   {"PHONE1", masterText("90000 00227", kLongestText)},
                                   {"GSTINNO", m_kind == Kind::Bare ? "." : gstin},
                                   {"STATECD", m_kind == Kind::Awkward ? 26 : 24}});
    };
    add(kBuyer, "EXAMPLE BUILDERS PVT LTD", "227 COMMERCE HOUSE", "VADODARA", "24BBBBB1111B1Z6");
    add(kConsignee, "EXAMPLE TOWERS SITE STORE", "PLOT 9, SECTOR 4", "ANAND", "24CCCCC2222C1Z7");
}

void SampleBooks::addItems() {
    m_books.insert("DEPTMENT", {{"DEPT_CD", "E001"}, {"DEPT_NAME", "ELECTRICALS"}});
    m_books.insert("DEPTMENT", {{"DEPT_CD", "E002"}, {"DEPT_NAME", "MISC"}});
    for (int i = 0; i < std::ssize(kItems); ++i) {
        // The name is taken from line(), not from the list, so that the item and the voucher lines
        // that use it have the same stretched name in awkward books.
        m_books.insert("ITEM", {{"ITEM_CD", itemCode(i)},
                                {"ITEM_NAME", line(i).name},
                                {"DEPT_CD", kItems[i].category},
                                {"HSNCODE", m_kind == Kind::Bare ? "." : kItems[i].hsn},
                                {"RATEOFTAX", kItems[i].taxRate}});
    }
}

// Goes round the list, so that any number of lines can be asked for: in usual books index 9 gives
// item 1 again. The code is formed after that, so it is always that of the item whose data are
// returned.
SampleBooks::Line SampleBooks::line(int index) const {
    const bool awkward = m_kind == Kind::Awkward;
    index %= awkward ? static_cast<int>(std::size(kItems)) : kUsualItems;
    const Item& item = kItems[index];
    return {.code = itemCode(index),
            .name = awkward && index % 3 == 0 ? text(item.name, 100) : item.name,
            .detail = text(item.detail, 100),
            .unit = item.unit,
            .quantity = item.quantity * (awkward ? 250 : 1),
            .rate = item.rate,
            .discount = m_kind == Kind::Bare ? 0 : item.discount,
            .half = awkward ? 0 : item.taxRate / 2,
            .whole = awkward ? item.taxRate : 0};
}

printing::PrintJob SampleBooks::invoice(int design, int lines) {
    // The counter goes up here, before billNo is formed, as initialisers are evaluated in their
    // order. Voucher 1 thus gets the bill number 141/26-27.
    sales::Invoice invoice{.number = static_cast<double>(++m_vouchers),
                           .date = kDate,
                           .party = kBuyer,
                           .billType = "TAX",
                           .billNo = QString("%1/26-27").arg(m_vouchers + 140),
                           .consignee = m_kind == Kind::Bare ? "" : kConsignee,
                           .challanNo = m_kind == Kind::Bare ? 0.0 : 88.0,
                           .orderNo = text("PO-2291", 30),
                           .narration = text("SECOND LOT FOR TOWER B", 200),
                           .creditDays = m_kind == Kind::Bare ? 0.0 : 30.0,
                           .transport = text("SAMPLE ROADWAYS", 50),
                           .destination = text("ANAND", 40),
                           .lrNo = text("55102", 20),
                           .parcels = text("14", 10)};
    for (int i = 0; i < lines; ++i) {
        const Line sold = line(i);
        // An invoice line carries only the item's code, not its name. The rates are in the order
        // CGST, SGST, IGST, and withTaxes completes the line before it is saved.
        invoice.lines.push_back(sales::withTaxes({.itemCode = sold.code,
                                                  .unit = sold.unit,
                                                  .quantity = sold.quantity,
                                                  .rate = sold.rate,
                                                  .discount = sold.discount,
                                                  .taxRates = {sold.half, sold.half, sold.whole},
                                                  .detail = sold.detail}));
    }
    // Must come before the job, which is given only the number and finds the invoice in the books.
    sales::saveInvoice(m_books, invoice, kYear, kStamps);
    return printing::invoiceJob(m_books, m_company, {design}, invoice.number);
}

printing::PrintJob SampleBooks::quotation(int design, int lines) {
    quotations::Quotation quotation{
        .number = static_cast<double>(++m_vouchers),
        .date = kDate,
        .party = kBuyer,
        .wording = {.attention = text("THE PURCHASE MANAGER", 60),
                    .subject = text("ELECTRICAL GOODS FOR TOWER B", 150),
                    .yourRef = text("ENQUIRY OF 9 OCTOBER", 60),
                    .validity = text("30 DAYS", 150),
                    .rateTerms = text("EX GODOWN", 150),
                    .payTerms = text("HALF WITH THE ORDER, HALF ON DELIVERY", 150),
                    .taxTerms = text("GST AS SHOWN", 150),
                    .deliveryTerms = text("WITHIN A WEEK", 150),
                    .packing = text("AS SHOWN", 150),
                    .installation = text("NOT INCLUDED", 150),
                    .subjectTo = text("AHMEDABAD JURISDICTION", 150)}};
    for (int i = 0; i < lines; ++i) {
        const Line offered = line(i);
        // Kept apart because it is used twice: it is stored in the line, and the line's amounts
        // are worked out from it. Unlike an invoice line, this one carries the name as well.
        const quotations::Pricing pricing{
            offered.quantity, offered.rate, offered.discount, {offered.half, offered.half, offered.whole}};
        quotation.lines.push_back({offered.code, offered.name, offered.detail, offered.unit, pricing,
                                   quotations::amountsOf(pricing)});
    }
    quotations::saveQuotation(m_books, quotation, kStamps);
    return printing::quotationJob(m_books, m_company, {design}, quotation.number, quotations::kEntryType);
}

printing::PrintJob SampleBooks::challan(int design, int lines) {
    challans::Challan challan{.number = static_cast<double>(++m_vouchers),
                              .date = kDate,
                              .party = kBuyer,
                              .orderNo = text("PO-2291", 30),
                              .type = text("SUPPLY", 20),
                              .challanNo = QString::number(m_vouchers + 80),
                              .remarks = text("SECOND LOT FOR TOWER B", 200),
                              .discount = m_kind == Kind::Bare ? 0.0 : 1500.0,
                              .charges = m_kind == Kind::Bare ? 0.0 : 400.0,
                              .transport = text("SAMPLE ROADWAYS", 100),
                              .lrNo = text("55102", 20),
                              .destination = text("ANAND", 50)};
    for (int i = 0; i < lines; ++i) {
        const Line sent = line(i);
        // Has neither a discount nor tax rates of its own; the discount and the charges above are
        // for the whole challan.
        challan.lines.push_back({sent.code, sent.name, sent.detail, sent.unit, sent.quantity, sent.rate});
    }
    challans::saveChallan(m_books, challan, kStamps);
    return printing::challanJob(m_books, m_company, {design}, challan.number, app::book::Challans);
}

// Saves no voucher and so leaves the counter alone. Both parameters are there only to fit the
// member pointer through which all samples are called.
printing::PrintJob SampleBooks::addressCard(int /*design*/, int /*lines*/) {
    return printing::addressCardJob(m_books, m_company, kBuyer);
}

} // namespace templates
