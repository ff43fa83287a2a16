/*
 * Turns a voucher or an account from the books into a PrintJob: file names, page layout, rows to
 * hide and a filled data sheet. The voucher functions share one path: readLines fetches the lines
 * or throws, LoadPrintLayout gives the layout, and rowsToHide refuses more lines than the design
 * holds before any cell is put. Tables in the same columns are stacked at the fixed rows of
 * data_row, so a table with another below it is checked against the space between them. The
 * address card has neither lines nor a print layout and is filled from one account.
 */
#include "printing/documents.h"

#include "app/codes.h"
#include "platform/values/number.h"
#include "platform/values/text.h"
#include "printing/amount_words.h"

#include <span>

namespace printing {
namespace {

using spreadsheet::Cell;
using values::Error;
using values::plainNumber;

/// The lines of this category have a table of their own in an invoice's data sheet.
constexpr auto kMiscCategory = "MISC";
// The account's columns run right from here, with its values in row 4. The invoice taxes have
// records from row 3 at column 120, so the two stay apart while ACCOUNT has at most 80 columns.
constexpr Cell kSalesAccount{3, 40};

// The left join keeps the lines of an invoice without a known transporter, which would otherwise
// be refused as a wrong selection. The transporter's columns come last so that those of GSTBLPRN
// keep their places.
constexpr auto kInvoiceLines =
    "SELECT GSTBLPRN.*, TRANSMAST.TADD1, TRANSMAST.TADD2, TRANSMAST.TAREA, TRANSMAST.TCITY, "
    "TRANSMAST.TPHONE1, TRANSMAST.TPHONE2 "
    "FROM GSTBLPRN LEFT JOIN TRANSMAST ON GSTBLPRN.TRANS_CD = TRANSMAST.TRANS_ID "
    "WHERE SALE.VOUCH_NO = ? AND SALE.BOOK_CD = ? ORDER BY SR_NO";
// One row for each item, rate, tax and discount: 2 and 3 pieces at the same terms become one row
// of 5, while another rate starts a new row. The test for NULL is needed because NULL <> 'MISC' is
// not true in SQL, and lines without a department would drop out.
constexpr auto kItemGroups =
    "SELECT ITEM_NAME, SUM(QUANTITY) AS QTY1, RATE, SUM(AMOUNT) AS AMT, SUM(NET_AMOUNT) AS NAMT, ITEM_SNAME, "
    "CGSTRT, SGSTRT, IGSTRT, HSNCODE, SALE_DISC, SALE_DISC1, DISC3, DISC4 FROM GSTBLPRN "
    "WHERE SALE.VOUCH_NO = ? AND SALE.BOOK_CD = ? AND (DEPT_NAME IS NULL OR DEPT_NAME <> 'MISC') "
    "GROUP BY ITEM_NAME, RATE, ITEM_SNAME, CGSTRT, SGSTRT, IGSTRT, HSNCODE, SALE_DISC, SALE_DISC1, DISC3, "
    "DISC4";
// Unlike kItemGroups this takes in the MISC lines, so the tax added up from these groups covers
// the whole invoice.
constexpr auto kHsnGroups =
    "SELECT HSNCODE, CGSTRT, SUM(CGSTAMT) AS CAMT, SGSTRT, SUM(SGSTAMT) AS SAMT, IGSTRT, "
    "SUM(IGSTAMT) AS IAMT, SUM(AMOUNT) AS ITMATM, SUM(NET_AMOUNT) AS NAMT, SUM(QUANTITY) AS NQTY, SIZE_CD "
    "FROM GSTBLPRN WHERE SALE.VOUCH_NO = ? AND SALE.BOOK_CD = ? "
    "GROUP BY HSNCODE, CGSTRT, SGSTRT, IGSTRT, SIZE_CD";
constexpr auto kSupplyStateOf = "SELECT SUPPLY_ST FROM SALE WHERE VOUCH_NO = ? AND BOOK_CD = ?";
constexpr auto kInvoiceTaxTotals = "SELECT GSTTOTQRY.* FROM GSTTOTQRY WHERE VOUCH_NO = ? AND BOOK_CD = ?";
constexpr auto kQuotationLines = "SELECT QUOTPRN.* FROM QUOTPRN WHERE QUOT.VOUCH_NO = ? AND ENTRY_TYP = ? "
                                 "ORDER BY QUOT.VOUCH_NO, QUOTITM.SRNO";
constexpr auto kQuotationTaxTotals = "SELECT * FROM QUOTGSTTOT WHERE QUOT.VOUCH_NO = ? AND ENTRY_TYP = ?";
constexpr auto kChallanLines =
    "SELECT CHLNPRN.* FROM CHLNPRN WHERE CHLNPRN.VOUCH_NO = ? AND CHLNPRN.BOOK_CD = ? "
    "ORDER BY CHLN.VOUCH_NO, SR_NO";
constexpr auto kCompanyDetails = "SELECT COMP_DET.* FROM COMP_DET";
constexpr auto kAccount = "SELECT ACCOUNT.* FROM ACCOUNT WHERE ACC_CD = ?";

/// A column of a row that goes into the data sheet under a label.
struct Labelled {
    // Counted from 1. The value goes into the same column, one row below the label.
    int column;
    const char* label;
    const char* field;
};
/// An account's or company's city is kept in AREA, and its state in CITY.
constexpr Labelled kVoucherDetails[] = {
    {9, "STATE", "STATE"},      {16, "BANK NAME", "C_BANK_NAME"}, {17, "BRANCH", "C_BRNCH"},
    {18, "IFSC", "C_IFSC"},     {19, "AC_NO", "C_AC_NO"},         {20, "EMAIL", "C_EMAIL"},
    {24, "GSTINNO", "GSTINNO"}, {26, "STATECD", "STATECD"},       {27, "CITY", "AREA"},
    {28, "STATE", "CITY"},      {29, "PINCODE", "CPIN"}};
// The PIN takes its column from kCardCompanyPin. With the labels in row 1, its value lands in row
// 2, which is the cell that the constant names.
constexpr Labelled kCardDetails[] = {
    {15, "STATE", "STATE"},   {16, "STATECD", "STATECD"},       {17, "GSTINNO", "GSTINNO"},
    {18, "EMAIL", "C_EMAIL"}, {19, "BANK NAME", "C_BANK_NAME"}, {20, "BRANCH", "C_BRNCH"},
    {21, "IFSC", "C_IFSC"},   {22, "AC_NO", "C_AC_NO"},         {kCardCompanyPin.column, "PINCODE", "CPIN"}};
// The cell labelled PANNO is filled from the field BANK_NAME.
constexpr Labelled kCardAccount[] = {{5, "ADD1", "ADD1"},          {6, "ADD2", "ADD2"},
                                     {7, "GSTINNO", "GSTINNO"},    {8, "PANNO", "BANK_NAME"},
                                     {9, "STATE CODE", "STATECD"}, {10, "PHONE NO", "PHONE1"}};

void putLabelled(DataSheet& data, int row, std::span<const Labelled> cells,
                 const std::optional<db::Row>& source) {
    // Without a source the labels are still written, each above an empty cell.
    for (const auto& [column, label, field] : cells)
        data.putLabelled({row, column}, label, source ? (*source)[field] : db::Value());
}

/// The cells that an invoice and a quotation have in common.
void putHeading(DataSheet& data, const char* title, const Company& company,
                const std::optional<db::Row>& details, const db::Row& firstLine) {
    data.put({1, 3}, company.name);
    data.put({2, 1}, title);
    data.put({2, 6}, AmountInWords(firstLine["NET_AMT"].number()));
    data.put({3, 1}, company.address);
    data.put({3, 3}, company.phone1);
    data.put({3, 5}, company.phone2);
    // Labels go into row 3 and values into row 4, from column 9 on, clear of the address and
    // phones put above.
    putLabelled(data, 3, kVoucherDetails, details);
}

/// An amount that is Null, or -1 to the nearest rupee, stands for none.
void putWordsIfAny(DataSheet& data, Cell cell, const db::Value& amount) {
    // AmountInWords drops the sign, so without this test a -1 would print as "ONE ONLY". Amounts
    // between -1.5 and -0.5 count as -1.
    if (!amount.isNull() && values::roundHalfEven(amount.number(), 0) != -1)
        data.put(cell, AmountInWords(amount.number()));
}

/// A table's first row, under the names of its columns.
void putFirstRow(DataSheet& data, Cell names, const db::Recordset& table) {
    if (table.isEmpty())
        return;
    data.putNames(names, table);
    // Directly below the names, without the empty row that putTable leaves.
    data.putRecord({names.row + 1, names.column}, table.at(0));
}

db::Recordset readLines(db::Connection& books, const char* sql, const db::Params& voucher) {
    db::Recordset lines = books.query(sql, voucher);
    if (lines.isEmpty())
        throw Error("Wrong Selection");
    return lines;
}

void checkFits(Design design, int count, std::optional<int> room, const char* things = "lines") {
    // No room given means no limit, and a count equal to the room still fits.
    if (room && count > *room)
        throw Error(QString("This document has %1 %2, and design %3 holds %4.")
                        .arg(count)
                        .arg(things)
                        .arg(design.number)
                        .arg(*room));
}

/// Refuses lines that the design cannot show, and returns the rows that they leave unfilled.
std::optional<RowSpan> rowsToHide(const PrintLayout& layout, const QString& key, Design design, int lines) {
    // Checked even when no rows are to be hidden, as the design's capacity holds either way. For
    // an invoice the count includes the MISC lines.
    checkFits(design, lines, layout.capacity());
    return design.hideLines ? layout.unfilledRows(lines, key == layout_key::Invoice) : std::nullopt;
}

QString templateOf(const char* stem, Design design) {
    // The stem INVGST and design 3 give FORMATS/INVGST3.xls.
    return QString("FORMATS/%1%2.xls").arg(stem).arg(design.number);
}

QString pdfOf(const char* stem, double number) {
    // plainNumber keeps a number such as 1200 free of decimals and padding in the file name.
    return QString("BILLS/TAMRIN_%1_%2.pdf").arg(stem, plainNumber(number));
}

void putInvoiceLines(DataSheet& data, Design design, const db::Recordset& lines) {
    data.putNames({data_row::LineNames, 1}, lines);
    int ordinary = 0;
    int misc = 0;
    // Each kind has its own counter, so both tables are filled without gaps and in the order of
    // the query: an item, a MISC line and another item go to rows 8, 508 and 9.
    for (const db::Row& line : lines) {
        const bool isMisc = values::sameText(line["DEPT_NAME"].text(), kMiscCategory);
        data.putRecord({isMisc ? data_row::MiscLines + misc++ : data_row::Lines + ordinary++, 1}, line);
    }
    // The counts are known only after the loop. Rows 8 to 299 hold 292 ordinary lines, and rows
    // 508 to 1998 hold 1491 MISC lines. Lines beyond that have been put by now, but only in
    // memory, and the exception discards the job with them.
    checkFits(design, ordinary, data_row::ItemGroups - data_row::Lines);
    checkFits(design, misc, data_row::TaxInWords - data_row::MiscLines);
}

void putInvoiceGroups(DataSheet& data, Design design, db::Connection& books, const db::Params& invoice) {
    const db::Recordset items = books.query(kItemGroups, invoice);
    // The 2 stands for the row of names and the empty row below it: records fill rows 302 to 507,
    // which is room for 206 items.
    checkFits(design, items.count(), data_row::MiscLines - data_row::ItemGroups - 2, "different items");
    data.putTable({data_row::ItemGroups, 1}, items);

    const db::Recordset hsnGroups = books.query(kHsnGroups, invoice);
    // Needs no check of its own, as it is the last table in these columns.
    data.putTable({data_row::HsnGroups, 1}, hsnGroups);
    double tax = 0;
    for (const db::Row& group : hsnGroups)
        tax += group["CAMT"].number() + group["SAMT"].number() + group["IAMT"].number();
    // The sum may carry binary noise, which AmountInWords rounds away. An invoice without tax gets
    // "..".
    data.put({data_row::TaxInWords, 1}, AmountInWords(tax));
}

} // namespace

QString invoiceTemplate(int design) {
    return templateOf("INVGST", {.number = design});
}

// Everything that can be missing is read before the job is built: the company details, the lines
// and the layout. The item and line tables are checked against their space later, while the sheet
// is being filled.
PrintJob invoiceJob(db::Connection& books, const Company& company, Design design, double number) {
    const auto details = books.firstRow(kCompanyDetails);
    if (!details)
        throw Error("Company Details Not Filled Pl. Check");
    // The order matters: each query that takes these parameters asks for the voucher number first
    // and the book second.
    const db::Params invoice{number, app::book::Sales};
    const db::Recordset lines = readLines(books, kInvoiceLines, invoice);
    // The first line also supplies the figures that are printed once for the invoice, such as
    // NET_AMT and SALE_CD.
    const db::Row& header = lines.at(0);
    const PrintLayout pages = LoadPrintLayout(books, layout_key::Invoice, design.number);

    PrintJob job{.templateFile = invoiceTemplate(design.number),
                 .workingCopy = "FORMATS/INVGST.xls",
                 .leftoverCopy = "BILLS/INVGST.xls",
                 .pdfFile = pdfOf("INV", number),
                 .layoutSheet = "BILL",
                 .hiddenRows = rowsToHide(pages, layout_key::Invoice, design, lines.count()),
                 .pages = pages,
                 .lines = static_cast<int>(lines.count())};
    DataSheet& data = job.data;
    putHeading(data, "INVOICE", company, details, header);
    putWordsIfAny(data, {2, 8}, header["CUR_TOTAMT"]);
    // Apart from the stored print query, whose columns the templates take by their places.
    const auto taxed = books.firstRow(kSupplyStateOf, invoice);
    // The constant names the cell of the value, so the label goes one row higher, into row 3.
    // Column 30 is the first one free after kVoucherDetails.
    data.putLabelled({kSupplyState.row - 1, kSupplyState.column}, "SUPPLY_ST",
                     taxed ? (*taxed)["SUPPLY_ST"] : db::Value());
    // Written without the test of putWordsIfAny, so a sum of 0 appears as "..".
    data.put({2, 10}, AmountInWords(header["TCGSTRT"].number() + header["TSGSTRT"].number() +
                                    header["TIGSTRT"].number()));
    putFirstRow(data, kSalesAccount, books.query(kAccount, {header["SALE_CD"]}));
    putInvoiceGroups(data, design, books, invoice);
    putInvoiceLines(data, design, lines);
    // Starts at column 120 of row 1, beside the other tables and not below them, so its length
    // needs no check.
    data.putTable(kInvoiceTaxes, books.query(kInvoiceTaxTotals, invoice));
    return job;
}

// The entry type takes the place that the book has for an invoice: together with the number it
// selects the quotation.
PrintJob quotationJob(db::Connection& books, const Company& company, Design design, double number,
                      const QString& entryType) {
    const db::Params quotation{number, entryType};
    const db::Recordset lines = readLines(books, kQuotationLines, quotation);
    const PrintLayout pages = LoadPrintLayout(books, layout_key::Quotation, design.number);

    PrintJob job{.templateFile = templateOf("QUOTITM", design),
                 .workingCopy = "BILLS/QUOTITM.xls",
                 .pdfFile = pdfOf("QUOT", number),
                 .oldPdf = OldPdf::Kept,
                 .layoutSheet = "QUOT",
                 .hiddenRows = rowsToHide(pages, layout_key::Quotation, design, lines.count()),
                 .pages = pages,
                 .lines = static_cast<int>(lines.count())};
    // A second limit beside that of the design: lines fill rows 8 to 999, so 992 fit above the tax
    // table at row 1000.
    checkFits(design, lines.count(), data_row::QuotationTaxes - data_row::Lines);
    DataSheet& data = job.data;
    // The company details may be missing here, unlike for an invoice; their labels then stand
    // above empty cells.
    putHeading(data, "QUOTATION", company, books.firstRow(kCompanyDetails), lines.at(0));
    data.put({4, 1}, company.tinNo);
    data.put({5, 1}, company.cstNo);
    // The names in row 6 bring the first line to row 8, which is data_row::Lines. The check above
    // relies on that.
    data.putTable({data_row::LineNames, 1}, lines);
    data.putTable({data_row::QuotationTaxes, 1}, books.query(kQuotationTaxTotals, quotation));
    return job;
}

// The lines are the last table on this sheet, so only the capacity of the design limits them.
PrintJob challanJob(db::Connection& books, const Company& company, Design design, double number,
                    const QString& book) {
    const db::Recordset lines = readLines(books, kChallanLines, {number, book});
    const PrintLayout pages = LoadPrintLayout(books, layout_key::Challan, design.number);

    PrintJob job{.templateFile = templateOf("INVGEN", design),
                 .workingCopy = "BILLS/INVGEN.xls",
                 .pdfFile = pdfOf("CH", number),
                 .layoutSheet = "D_C",
                 .hiddenRows = rowsToHide(pages, layout_key::Challan, design, lines.count()),
                 .pages = pages,
                 .lines = static_cast<int>(lines.count())};
    DataSheet& data = job.data;
    data.put({1, 3}, company.name);
    data.put({2, 1}, "DELIVERY CHALLAN");
    const db::Recordset details = books.query(kCompanyDetails);
    // Puts every column of the company's row into rows 3 and 4, from column 1. The password cell
    // must be emptied after this, because the later value wins; its index counts from 0 and the
    // sheet's columns from 1, hence the + 1 there.
    putFirstRow(data, {3, 1}, details);
    // The mail password never leaves the books.
    if (const int password = details.columnIndex("C_PASS"); password >= 0)
        data.put({4, password + 1}, {});
    putWordsIfAny(data, {1, 10}, lines.at(0)["NET_AMT"]);
    data.putTable({data_row::LineNames, 1}, lines);
    return job;
}

// Needs both the company details and the account, and throws for whichever is missing, the company
// first.
PrintJob addressCardJob(db::Connection& books, const Company& company, const QString& accountCode) {
    const auto details = books.firstRow(kCompanyDetails);
    if (!details)
        throw Error("Company Details Missing");
    const auto found = books.firstRow(kAccount, {accountCode});
    if (!found)
        throw Error("No Records");
    const db::Row& account = *found;

    PrintJob job{.templateFile = "FORMATS/voucher.xls",
                 .numbered = false,
                 .workingCopy = "BILLS/voucher.xls",
                 .pdfFile = "BILLS/ADCARD.PDF",
                 .oldPdf = OldPdf::DeletedForPdf,
                 .dataSheet = "rpt",
                 .layoutSheet = "MAILLABL",
                 .resetsPageBreaks = false};
    DataSheet& data = job.data;
    data.putLabelled({1, 5}, "Company", company.name);
    data.putLabelled({1, 6}, "ADDress", company.address);
    data.putLabelled({1, 7}, "Phone1", company.phone1);
    data.putLabelled({1, 8}, "Phone2", company.phone2);
    // Labels in row 1 and values in row 2; the account's cells below use rows 3 and 4.
    putLabelled(data, 1, kCardDetails, details);
    data.put({1, 23}, "Ex Detail");
    putLabelled(data, 3, kCardAccount, account);

    // Row numbers in column 1: the account in rows 1 to 8 and 17, the company in 12 to 16 and 18.
    // Row 4 and rows 9 to 11 get nothing in this column, and the labelled cells start at column 5,
    // so the two do not meet.
    const std::pair<int, db::Value> addressBlock[] = {
        {1, account["ACC_NAME"]}, {2, account["ADD1"]},    {3, account["ADD2"]},   {5, account["AREA"]},
        {6, account["CITY"]},     {7, account["PINCODE"]}, {8, account["PHONE1"]}, {12, company.name},
        {13, company.add1},       {14, company.add2},      {15, company.area},     {16, company.city},
        {17, account["EMAIL"]},   {18, company.address}};
    for (const auto& [row, value] : addressBlock)
        data.put({row, 1}, value);
    return job;
}

} // namespace printing
