/*
 * Turns an invoice in memory into the column and value lists that are stored, and turns stored
 * rows back into an invoice. On a save, saveInvoice builds one line row per kept line with
 * StoreItemLine, then the header row with StoreSaleHeader, and hands them together to the voucher
 * tables. On a recall, findInvoice gets the header from invoiceOf and appends what lineOf makes of
 * each line row. The functions share no state and run no queries. Both directions must name the
 * same column for the same value, or an invoice changes when it is recalled and saved again.
 */
#include "sales/invoice_rows.h"

#include "app/codes.h"
#include "platform/values/date.h"
#include "platform/values/number.h"

namespace sales {
namespace {

using values::roundHalfEven;

/// The columns of SALE that no GST invoice uses.
constexpr std::array kZeroColumns{
    "CASH_AMT",   "ITEM_DISC",   "TAXABLE",    "NONTAXABLE", "TOT_TAX",    "TOT_VAT",    "DISC_CD1",
    "DISC_PERC1", "DISC_AMT1",   "DISC_CD2",   "DISC_PERC2", "DISC_AMT2",  "DISC_CD3",   "DISC_PERC3",
    "DISC_AMT3",  "CHRG_PERC1",  "CHRG_AMT1",  "CHRG_PERC2", "CHRG_AMT2",  "CHRG_AMT3",  "CHRG_AMT4",
    "SER_AMT",    "PAY_TOPAY",   "TAX_CD1",    "TAX_AMT1",   "TAX_CD2",    "TAX_AMT2",   "ATAX_CD",
    "ATAX_AMT",   "EXCISE_PERC", "EXCISE_AMT", "CESS_PERC",  "CESS_AMT",   "HCESS_PERC", "HCESS_AMT",
    "COMMPERC",   "COMMAMT",     "TDSPERC",    "TDSAMT",     "CUR_TOTAMT", "GWT",        "NWT"};
// Text columns that get a single dot as filler. invoiceOf reads none of them, so the dot does not
// come back as invoice data.
constexpr std::array kDotColumns{"PAY_MODE", "NARRATION1", "NARRATION2", "AGNT_DOC",
                                 "FREIGHT",  "FORM_ISSUE", "C_EX_REGNO", "CMOBNO",
                                 "CNAME",    "CADRS",      "EINVNO",     "IRNNO"};

// Appends without looking for a column that is already in the row, so a name must stand in just
// one list or in the row itself.
void fill(db::Fields& row, const auto& columns, const db::Value& value) {
    for (const char* column : columns)
        row.push_back({column, value});
}

} // namespace

// Nothing is reckoned or checked here: the totals must already be those of the invoice's lines,
// and the texts are written as they stand, trimmed beforehand by the checks in saveInvoice. A
// supplyState of 0 is a valid value, for when no known state agrees with the lines.
db::Fields StoreSaleHeader(const Invoice& invoice, const Totals& totals, const Transporter& transporter,
                           double supplyState, const app::Stamps& stamps) {
    // GR_DATE falls back to the invoice date, and the two cannot be told apart afterwards: an
    // invoice of 5 March saved without an LR date is recalled with an LR date of 5 March.
    db::Fields row{
        {"VOUCH_NO", invoice.number},
        {"BOOK_CD", app::book::Sales},
        {"GSTPOST", 1},
        {"BL_TYPE", invoice.billType},
        {"BILL_NO", invoice.billNo},
        {"CHLN_NO", values::plainNumber(invoice.challanNo)},
        {"ORDER_NO", invoice.orderNo},
        {"ORDER_DT", values::formatDate(invoice.date, u"dd/MMM/yyyy")},
        {"PARTY_CD", invoice.party},
        // Whatever their names suggest, these hold the consignee, the tax amounts and the quantity.
        {"CASH_CD", invoice.consignee},
        {"TCGSTRT", totals.taxes.central},
        {"TSGSTRT", totals.taxes.state},
        {"TIGSTRT", totals.taxes.integrated},
        {"NO_OF_ITEM", totals.quantity},
        {"ITEM_AMT", totals.assessable},
        {"ROUND_OFF", totals.roundOff},
        {"NET_AMT", totals.billAmount},
        {"SUPPLY_ST", supplyState},
        {"NARRATION", invoice.narration},
        {"CR_DAYS", invoice.creditDays},
        {"TRANSPORT", invoice.transport},
        {"TRANS_CD", transporter.code},
        {"TRANS_GOV_ID", transporter.governmentId},
        {"DESTI", invoice.destination},
        {"GR_NO", invoice.lrNo},
        {"GR_DATE", invoice.lrDate.isValid() ? invoice.lrDate : invoice.date},
        {"PARCLE", invoice.parcels},
        {"SMAN_CD", app::kSalesman},
        {"GWDN", "1"},
        {"PRV_BDT", stamps.date}};
    fill(row, std::array{"SALE_CD", "DESPATCH_FROM"}, app::account::Sales);
    fill(row, std::array{"VOUCH_DT", "DT_GOODS", "CHLN_DT", "ACK_DT"}, invoice.date);
    // invoiceOf reads no time back, so a header that is saved again takes the time of the new
    // stamps, whereas its lines keep their own.
    fill(row, std::array{"VOUCH_TIME", "BL_TIME", "TIME_GOODS"}, stamps.time);
    // These three get the text "0", unlike the columns of kZeroColumns, which get the number.
    fill(row, std::array{"PLA_NO", "DIST_KM", "PRV_BNO"}, "0");
    fill(row, kDotColumns, ".");
    fill(row, kZeroColumns, 0);
    return stamps.onHeader(std::move(row));
}

// The serial number counts from 1 in the order of the lines, and findInvoice sorts by it, so lines
// are recalled in the order they were saved.
db::Fields StoreItemLine(const Invoice& invoice, const InvoiceLine& line, int serialNo,
                         const app::Stamps& stamps) {
    // One valid date vouches for three values: the line's own date, time and order number are used
    // together or not at all. An entered line with order number 0 therefore stores 0 and does not
    // take the invoice's.
    const bool entered = line.enteredOn.isValid();
    // VOUCH_DT follows the invoice while CHLN_DT stays with the line: a line entered on 3 April,
    // in an invoice later redated to 5 April, has 5 April in the first and 3 April in the second.
    return stamps.onRow({{"VOUCH_NO", invoice.number},
                         {"VOUCH_DT", invoice.date},
                         {"VOUCH_TIME", entered ? line.enteredAt : stamps.time},
                         {"BOOK_CD", app::book::Sales},
                         {"SR_NO", serialNo},
                         {"ITEM_CD", line.itemCode.trimmed()},
                         {"ITEM_NAME", line.itemName.trimmed()},
                         {"SIZE_CD", line.unit},
                         {"QUANTITY", line.quantity},
                         {"RATE", line.rate},
                         {"SALE_DISC", line.discount},
                         {"SALE_DISC1", 0},
                         {"AMOUNT", line.assessableAmount()},
                         {"TAX_CD", 0},
                         {"tax_rt", 0},
                         {"TAX_AMT", 0},
                         {"VAT_AMT", 0},
                         {"BRKRG", 0},
                         {"ORDER_NO", entered ? line.orderNo : values::leadingNumber(invoice.orderNo)},
                         {"NET_AMOUNT", roundHalfEven(line.amount)},
                         {"DESC1", "0"},
                         {"ITEM_DESC", line.detail.trimmed()},
                         {"ITEM_SNAME", "."},
                         {"MFG_DT", "."},
                         {"EXP_DT", "."},
                         {"YOUR_REF", "."},
                         {"CHLN_DT", entered ? line.enteredOn : invoice.date},
                         {"BLTYPE", "TAX"},
                         {"CGSTRT", line.taxRates.central},
                         {"SGSTRT", line.taxRates.state},
                         {"IGSTRT", line.taxRates.integrated},
                         // In whole paise, as the totals count them.
                         {"CGSTAMT", roundHalfEven(line.taxes.central)},
                         {"SGSTAMT", roundHalfEven(line.taxes.state)},
                         {"IGSTAMT", roundHalfEven(line.taxes.integrated)},
                         {"GSTPOST", 1},
                         {"CESS_PERC1", 0},
                         {"CESS_AMT1", 0},
                         {"DEPT_CD", "E001"},
                         {"CUR_NM", "."},
                         {"CUR_RT", 0},
                         {"CUR_ITM_RT", 0},
                         {"CUR_AMT", 0},
                         {"DISC3", 0},
                         {"DISC4", 0}});
}

// The totals are those stored at the last save, not reckoned again from lines. The caller has to
// add the lines, which are left empty here.
SavedInvoice invoiceOf(const db::Row& header) {
    const auto text = [&](const char* column) { return header[column].text(); };
    const auto number = [&](const char* column) { return header[column].number(); };
    // The first braces fill the Invoice base, the next the totals, and the last two numbers go by
    // position alone: swapping them would still compile, but would exchange the transporter code
    // and the supply state.
    return {{.number = number("VOUCH_NO"),
             .date = header["VOUCH_DT"].date(),
             .party = text("PARTY_CD"),
             .billType = text("BL_TYPE"),
             .billNo = text("BILL_NO"),
             .consignee = text("CASH_CD"),
             .challanNo = number("CHLN_NO"),
             .orderNo = text("ORDER_NO"),
             .narration = text("NARRATION"),
             .creditDays = number("CR_DAYS"),
             .transport = text("TRANSPORT"),
             .destination = text("DESTI"),
             .lrNo = text("GR_NO"),
             .lrDate = header["GR_DATE"].date(),
             .parcels = text("PARCLE")},
            {.assessable = number("ITEM_AMT"),
             .taxes = {number("TCGSTRT"), number("TSGSTRT"), number("TIGSTRT")},
             .roundOff = number("ROUND_OFF"),
             .billAmount = number("NET_AMT"),
             .quantity = number("NO_OF_ITEM")},
            number("TRANS_CD"),
            number("SUPPLY_ST")};
}

// Taxes and amount come back as StoreItemLine rounded them, so a tax reckoned as 0.125 is recalled
// as 0.12. The name is the one that the item master has now.
InvoiceLine lineOf(const db::Row& row) {
    const auto number = [&](const char* column) { return row[column].number(); };
    // CHLN_DT and VOUCH_TIME return to the fields they were stored from, so a recalled line counts
    // as entered and keeps its date and time when it is saved again.
    return {.itemCode = row["ITEM_CD"].text(),
            .unit = row["SIZE_CD"].text(),
            .quantity = number("QUANTITY"),
            .rate = number("RATE"),
            .discount = number("SALE_DISC"),
            .taxRates = {number("CGSTRT"), number("SGSTRT"), number("IGSTRT")},
            .taxes = {number("CGSTAMT"), number("SGSTAMT"), number("IGSTAMT")},
            .amount = number("NET_AMOUNT"),
            .detail = row["ITEM_DESC"].text(),
            .itemName = row["ITEM_NAME"].text(),
            .enteredOn = row["CHLN_DT"].date(),
            .enteredAt = row["VOUCH_TIME"].time(),
            .orderNo = number("ORDER_NO")};
}

} // namespace sales
