#include "quotations/quotation_store.h"

#include "app/codes.h"
#include "app/messages.h"
#include "app/voucher_tables.h"
#include "platform/values/number.h"

namespace quotations {
namespace {

const app::VoucherTables kTables{.headers = "QUOT",
                                 .lines = "QUOTITM",
                                 .work = "T_QUOTITM",
                                 .kindColumn = "ENTRY_TYP",
                                 .kind = kEntryType};

constexpr struct {
    const char* column;
    QString Wording::*text;
} kWordingColumns[] = {
    {"REF_NO", &Wording::refNo},        {"TO_NAME", &Wording::attention},   {"SUB_DESC", &Wording::subject},
    {"YOUR_REF_NO", &Wording::yourRef}, {"DESC1", &Wording::rateTerms},     {"DESC2", &Wording::payTerms},
    {"DESC3", &Wording::taxTerms},      {"DESC4", &Wording::deliveryTerms}, {"DESC5", &Wording::packing},
    {"DESC6", &Wording::installation},  {"DESC7", &Wording::subjectTo},     {"DESC8", &Wording::validity},
};

// The number columns that neither row names keep their default of 0.

db::Fields headerRow(const Quotation& quotation, const Totals& totals) {
    db::Fields row{{"VOUCH_NO", quotation.number},
                   {"VOUCH_DT", quotation.date},
                   {"ENTRY_TYP", kEntryType},
                   {"PARTY_CD", quotation.party.trimmed()},
                   {"BL_PARTY_CD", quotation.party.trimmed()},
                   {"TOTQTY", totals.quantity},
                   {"ITEM_AMT", totals.amount},
                   {"TCGST", totals.taxes.cgst},
                   {"TSGST", totals.taxes.sgst},
                   {"TIGST", totals.taxes.igst},
                   {"NET_AMT", totals.grandTotal}};
    for (const auto& [column, text] : kWordingColumns)
        row.push_back({column, (quotation.wording.*text).trimmed()});
    return row;
}

db::Fields lineRow(const Quotation& quotation, const Line& line, size_t serial) {
    return {{"VOUCH_NO", quotation.number},
            {"VOUCH_DT", quotation.date},
            {"ENTRY_TYP", kEntryType},
            {"SRNO", serial},
            {"TNO", serial},
            {"T_NO", serial},
            {"DEPT_CD", app::kLineCategory},
            {"ITEM_CD", line.itemCode},
            {"ITEM_NAME", line.itemName.trimmed()},
            {"ITEM_SNAME", line.itemName.trimmed()},
            {"ITEM_DESC", line.detail.trimmed()},
            {"SIZE_CD", line.unit.trimmed()},
            {"QUANTITY", line.pricing.quantity},
            {"RATE", line.pricing.rate},
            {"DISC", line.pricing.discountPercent},
            {"CGSTRT", line.pricing.taxRates.cgst},
            {"SGSTRT", line.pricing.taxRates.sgst},
            {"IGSTRT", line.pricing.taxRates.igst},
            {"ASSIVAL", line.amounts.taxable},
            {"CGSTAMT", line.amounts.taxes.cgst},
            {"SGSTAMT", line.amounts.taxes.sgst},
            {"IGSTAMT", line.amounts.taxes.igst},
            {"AMOUNT", line.amounts.amount}};
}

Line lineOf(const db::Row& row) {
    return {.itemCode = row["ITEM_CD"].text().trimmed(),
            .itemName = row["ITEM_NAME"].text().trimmed(),
            .detail = row["ITEM_DESC"].text().trimmed(),
            .unit = row["SIZE_CD"].text().trimmed(),
            .pricing = {.quantity = row["QUANTITY"].number(),
                        .rate = row["RATE"].number(),
                        .discountPercent = row["DISC"].number(),
                        .taxRates = {row["CGSTRT"].number(), row["SGSTRT"].number(), row["IGSTRT"].number()}},
            .amounts = {.taxable = row["ASSIVAL"].number(),
                        .taxes = {row["CGSTAMT"].number(), row["SGSTAMT"].number(), row["IGSTAMT"].number()},
                        .amount = row["AMOUNT"].number()}};
}

} // namespace

void repairOldQuotations(db::Connection& books) {
    db::Transaction repair(books);
    books.execute("UPDATE QUOTITM INNER JOIN ITEM ON QUOTITM.ITEM_CD = ITEM.ITEM_CD "
                  "SET QUOTITM.DEPT_CD = ITEM.DEPT_CD WHERE QUOTITM.DEPT_CD IS NULL");
    for (const QString missing : {"IS NULL", "= ''"}) {
        books.execute("UPDATE QUOT SET BL_PARTY_CD = PARTY_CD WHERE BL_PARTY_CD " + missing);
        books.execute("UPDATE QUOT SET ENTRY_TYP = ? WHERE ENTRY_TYP " + missing, {kEntryType});
        books.execute("UPDATE QUOTITM SET ENTRY_TYP = ? WHERE ENTRY_TYP " + missing, {kEntryType});
    }
    repair.commit();
}

bool hasQuotations(db::Connection& books) {
    return books.firstRow("SELECT VOUCH_NO FROM QUOT WHERE ENTRY_TYP = ?", {kEntryType}).has_value();
}

double nextQuotationNumber(db::Connection& books) {
    return kTables.nextNumber(books);
}

QString nextRefNo(db::Connection& books) {
    return refNoAfter(
        books.scalar("SELECT REF_NO FROM QUOT WHERE ENTRY_TYP = ? ORDER BY VOUCH_NO DESC", {kEntryType})
            .text());
}

void checkNumberIsFree(db::Connection& books, double number) {
    if (kTables.header(books, number))
        throw Refusal(Field::Number, app::message::NumberTaken);
}

std::optional<Quotation> loadQuotation(db::Connection& books, double number) {
    const std::optional<db::Row> found = kTables.header(books, number);
    if (!found)
        return {};

    const db::Row& header = *found;
    Quotation quotation{
        .number = number, .date = header["VOUCH_DT"].date(), .party = header["PARTY_CD"].text().trimmed()};
    for (const auto& [column, text] : kWordingColumns)
        quotation.wording.*text = header[column].text().trimmed();
    books.forEachRow("SELECT * FROM QUOTITM WHERE VOUCH_NO = ? AND ENTRY_TYP = ? ORDER BY SRNO",
                     {number, kEntryType},
                     [&](const db::Row& row) { quotation.lines.push_back(lineOf(row)); });
    return quotation;
}

Totals saveQuotation(db::Connection& books, Quotation quotation, const app::Stamps& stamps,
                     std::optional<double> recalled) {
    if (quotation.number == 0)
        throw Refusal(Field::Number, app::message::InvalidEntry);
    if (!quotation.date.isValid())
        throw Refusal(Field::Date, app::message::InvalidEntry);
    if (quotation.party.trimmed().isEmpty())
        throw Refusal(Field::Party, app::message::PartyNotFound);

    std::erase_if(quotation.lines,
                  [](const Line& line) { return !app::isKeptLine(line.itemCode, line.pricing.quantity); });
    const Totals totals = totalsOf(quotation.lines);
    // As for an invoice and a challan: a line below zero may lower a quotation, but not below nothing.
    if (values::toPaise(totals.grandTotal) < 0)
        throw Refusal(Field::Lines, QString("The quotation comes to %1, below zero, and cannot be saved.")
                                        .arg(values::amountText(totals.grandTotal)));
    std::vector<db::Fields> lineRows;
    for (const Line& line : quotation.lines)
        lineRows.push_back(stamps.onRow(lineRow(quotation, line, lineRows.size() + 1)));

    db::Transaction save(books);
    if (recalled != quotation.number)
        checkNumberIsFree(books, quotation.number);
    kTables.replace(books, quotation.number, stamps.onHeader(headerRow(quotation, totals)), lineRows);
    save.commit();
    return totals;
}

void deleteQuotation(db::Connection& books, double number) {
    kTables.erase(books, number);
}

std::optional<masters::Item> itemNamed(db::Connection& books, const QString& name) {
    const db::Value code = books.scalar("SELECT ITEM.ITEM_CD FROM ITEM INNER JOIN ITEMDTL "
                                        "ON ITEM.ITEM_CD = ITEMDTL.ITEM_CD WHERE ITEM_NAME = ?",
                                        {name});
    return code.isNull() ? std::nullopt : masters::LookupItem(books, code.text());
}

db::Recordset earlierSales(db::Connection& books, const QString& party, const QString& itemCode) {
    return books.query(
        "SELECT L.VOUCH_NO, L.VOUCH_DT, L.QUANTITY, L.RATE, L.SALE_DISC, S.NET_AMT FROM SALE AS S "
        "INNER JOIN SALEITM AS L ON L.VOUCH_NO = S.VOUCH_NO AND L.BOOK_CD = S.BOOK_CD "
        "WHERE S.BOOK_CD = ? AND S.PARTY_CD = ? AND L.ITEM_CD = ? "
        "ORDER BY S.VOUCH_DT DESC, S.VOUCH_NO DESC",
        {app::book::Sales, party, itemCode});
}

} // namespace quotations
