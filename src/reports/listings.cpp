#include "reports/listings.h"

// A voucher is joined to its party, and a line to its item, by a LEFT JOIN throughout: neither may drop out
// of a register because the master record has gone.
namespace reports::listings {
namespace {

using enum Form;

/// A Null would blank every text that it is joined to.
QString orEmpty(const QString& column) {
    return QString("IIf(%1 IS NULL, '', %1)").arg(column);
}

QString joined(const QString& first, const QString& second) {
    return orEmpty(first) + " + ' ' + " + orEmpty(second);
}

QString withParty(const QString& vouchers) {
    return QString("%1 LEFT JOIN ACCOUNT ON %1.PARTY_CD = ACCOUNT.ACC_CD").arg(vouchers);
}

/// `dealers` tells the registered from the unregistered. The place of supply is the state under which the
/// invoice was taxed, which it keeps whatever its party's master says later; an invoice stored before that
/// was kept shows its party's state, and a counter sale, whose cash account has no state, the shop's.
Listing gstr1(const QString& dealers, const Request& request) {
    const QString taxedIn = "IIf(SALE.SUPPLY_ST > 0, SALE.SUPPLY_ST, IIf(STATECD > 0, STATECD, ?))";
    // The shop's city stands beside the shop's state only: a party without a state (or without a master) that
    // was taxed elsewhere shows its state code alone.
    const QString city =
        "IIf(STATECD > 0, " + orEmpty("CITY") + ", IIf(SALE.SUPPLY_ST > 0 AND SALE.SUPPLY_ST <> ?, '', ?))";
    const QString placeOfSupply = "IIf(ACC_CD IS NULL AND NOT SALE.SUPPLY_ST > 0, '', FORMAT(" + taxedIn +
                                  ", '00') & '-' & " + city + ')';
    // Bill numbers repeat between bill types; the voucher number keeps such invoices apart.
    const QString invoiceAndRate = "SALE.VOUCH_DT, BILL_NO, SALE.VOUCH_NO, IGSTRT, CGSTRT, SGSTRT";
    // The invoice number is as wide as the page leaves room for, so that one of 16 characters, the most
    // that a tax invoice may carry, reads whole, and one of the 20 that the invoice takes at 6 points; the
    // longest state's name goes on onto further lines.
    return {.columns = {{"Inv No.", 1400, "BILL_NO", Whole},
                        {"Date", 1200, "SALE.VOUCH_DT"},
                        {"Party Name", 2500, "ACC_NAME"},
                        {"GSTIN No", 1400, "GSTINNO", Whole},
                        {"State", 1400, placeOfSupply, Wrapped},
                        {"Taxable Val", 1100, "Sum(AMOUNT)", Amount},
                        {"I-Rt", 600, "IGSTRT"},
                        {"I-Amt", 1000, "Sum(IGSTAMT)", Amount},
                        {"C-Rt", 600, "CGSTRT"},
                        {"C-Amt", 1000, "Sum(CGSTAMT)", Amount},
                        {"S-Rt", 600, "SGSTRT"},
                        {"S-Amt", 1000, "Sum(SGSTAMT)", Amount},
                        {"Inv Val", 1200, "Sum(NET_AMOUNT)", Amount}},
            .from =
                '(' + withParty("SALE") +
                ") LEFT JOIN SALEITM ON SALE.VOUCH_NO = SALEITM.VOUCH_NO AND SALE.BOOK_CD = SALEITM.BOOK_CD",
            .selection = {"SALE.BOOK_CD = 'SA' AND SALE.GSTPOST = 1 AND " + dealers,
                          "SALE.VOUCH_DT",
                          {{Party, "PARTY_CD"}}},
            .order = "GROUP BY " + invoiceAndRate + " ORDER BY " + invoiceAndRate,
            .params = {request.companyStateCode, request.companyStateCode, request.companyCity}};
}

} // namespace

Listing parties() {
    return {.columns = {{"ACC_CD", 700, "ACC_CD", Whole},
                        {"acc_name", 2800, "ACC_NAME"},
                        {"ADRS", 3000, joined("ADD1", "ADD2")},
                        {"area", 1300, "AREA"},
                        {"city", 1300, "CITY"},
                        {"phone1", 1300, "PHONE1", Whole},
                        {"GSTINNO", 1400, "GSTINNO", Whole},
                        {"PANNO", 1300, "BANK_NAME", Whole}},
            .from = "ACCOUNT",
            .selection = {.always = "GROUP_CD = 85",
                          .filters = {{Area, "AREA"}, {City, "CITY"}, {Party, "ACC_CD"}}},
            .order = "ORDER BY ACC_NAME, ACC_CD"};
}

Listing categories() {
    return {.columns = {{"Code", 1000, "DEPT_CD", Whole},
                        {"Name", 2500, "DEPT_NAME"},
                        {"HSN", 1400, "HSNCODE", Whole},
                        {"Description", 2500, "ITEMDESC"},
                        {"Tax Rt", 1000, "RATEOFTAX", Decimals}},
            .from = "DEPTMENT",
            .order = "ORDER BY DEPT_NAME, DEPT_CD"};
}

Listing prices() {
    return {.columns = {{"Code", 1200, "ITEM.ITEM_CD", Whole},
                        {"Name", 2800, "ITEM_NAME"},
                        {"Catg", 1700, "DEPT_NAME"},
                        {"Unit", 900, "SIZE_CD"},
                        {"Hsn", 1000, "ITEM.HSNCODE", Whole},
                        {"Tax-Rt", 800, "ITEM.RATEOFTAX", Decimals},
                        {"S-Rate", 1000, "SALE_RATE1", Decimals},
                        {"Disc", 800, "SALE_DISC", Decimals}},
            .from = "(ITEM INNER JOIN ITEMDTL ON ITEM.ITEM_CD = ITEMDTL.ITEM_CD)"
                    " INNER JOIN DEPTMENT ON ITEM.DEPT_CD = DEPTMENT.DEPT_CD",
            .selection = {.filters = {{Category, "ITEM.DEPT_CD"}, {Item, "ITEM.ITEM_CD"}}},
            .order = "ORDER BY ITEM_NAME, SIZE_CD"};
}

Listing priceCategories() {
    return {.columns = {{"Particulars", 3000, "DEPT_NAME"},
                        {"Code", 1000, "DEPT_CD", Whole},
                        {"Unit", 1000, "''"},
                        {"HSN", 1000, "''", Whole},
                        {"Rate", 1000, "0"},
                        {"Disc", 1000, "0"}},
            .from = "DEPTMENT",
            .selection = {.filters = {{Category, "DEPT_CD"}}},
            .order = "ORDER BY DEPT_NAME, DEPT_CD"};
}

Detail categoryPrices() {
    return {.key = "DEPT_CD",
            .cells = {{"ITEM_NAME"},
                      {"ITEM.ITEM_CD"},
                      {"SIZE_CD"},
                      {"ITEM.HSNCODE"},
                      {"SALE_RATE1", Decimals},
                      {"SALE_DISC", Decimals}},
            .from = "ITEM INNER JOIN ITEMDTL ON ITEM.ITEM_CD = ITEMDTL.ITEM_CD"
                    " WHERE ITEM.DEPT_CD = ? ORDER BY ITEM_NAME, SIZE_CD"};
}

Listing closingBalances() {
    const QString balance = "Sum(OP_BALDR + OP_BALTDR + TR_BALDR - OP_BALCR - OP_BALTCR - TR_BALCR)";
    return {.columns = {{"Code", 1100, "ACCOUNT.ACC_CD", Whole},
                        {"Name", 3000, "ACCOUNT.ACC_NAME"},
                        {"Dr", 1200, QString("IIf(%1 > 0, %1, 0)").arg(balance), Amount},
                        {"Cr", 1200, QString("IIf(%1 < 0, -%1, 0)").arg(balance), Amount},
                        {"City", 1500, "AREA"},
                        {"Phone1", 1400, "PHONE1", Whole}},
            .from = "T_FINALNEW INNER JOIN ACCOUNT ON ACCOUNT.ACC_CD = T_FINALNEW.ACC_CD",
            .selection = {.always = "T_FINALNEW.GROUP_CD = 85", .filters = {{Area, "AREA"}, {City, "CITY"}}},
            .order = "GROUP BY ACCOUNT.ACC_NAME, ACCOUNT.ACC_CD ORDER BY ACCOUNT.ACC_NAME, ACCOUNT.ACC_CD"};
}

// A GSTIN of one character is a placeholder.
Listing registeredSales(const Request& request) {
    return gstr1("LEN(GSTINNO) > 1", request);
}

Listing unregisteredSales(const Request& request) {
    return gstr1("(GSTINNO IS NULL OR LEN(GSTINNO) <= 1)", request);
}

// Invoice numbers and references read whole, in the longest form that a tax invoice may carry, and amounts
// in crores have room at no less than 6 points, in each register.
Listing sales() {
    return {
        .columns = {{"No", 1400, "BILL_NO", Whole},
                    {"Date", 1200, "VOUCH_DT"},
                    {"Party", 3000, "ACC_NAME"},
                    {"City", 1300, "AREA"},
                    {"Gstin", 1300, "GSTINNO", Whole},
                    {"Assival", 1200, "ITEM_AMT", Amount},
                    {"Cgst", 1000, "TCGSTRT", Amount},
                    {"Sgst", 1000, "TSGSTRT", Amount},
                    {"Igst", 1000, "TIGSTRT", Amount},
                    {"R.Off", 900, "ROUND_OFF", Amount},
                    {"N.Amt", 1200, "NET_AMT", Amount}},
        .from = withParty("SALE"),
        .selection = {"BOOK_CD = 'SA'", "VOUCH_DT", {{Party, "PARTY_CD"}, {Area, "AREA"}, {City, "CITY"}}},
        .order = "ORDER BY VOUCH_DT, VOUCH_NO"};
}

Listing detailedSales() {
    Listing invoices = sales();
    invoices.columns = {{"No.", 700, "VOUCH_NO", Whole},
                        {"Date", 1100, "VOUCH_DT"},
                        {"B.No", 1400, "BILL_NO", Whole},
                        {"Party", 2400, "ACC_NAME"},
                        {"Type", 1200, "AREA"},
                        {"Qty", 1000, "NO_OF_ITEM", Amount},
                        {"Rate/Tax", 1100, "ITEM_AMT", Amount},
                        {"Chrg/Disc", 1000, "Abs(NET_AMT - ITEM_AMT)", Amount},
                        {"AMOUNT", 1200, "NET_AMT", Amount}};
    invoices.selection.filters.push_back({Category, "SALE_CD"});
    return invoices;
}

Detail saleLines() {
    return {.key = "VOUCH_NO",
            .cells = {{"''"},
                      {"ITEM.HSNCODE"},
                      {"IIf(SALEITM.DESC1 <> '0', SALEITM.DESC1, '')"},
                      {"ITEM_NAME"},
                      {"ITEM_DESC"},
                      {"QUANTITY", Decimals},
                      {"RATE", Amount},
                      {"SALE_DISC", Amount},
                      {"NET_AMOUNT - (CGSTAMT + SGSTAMT + IGSTAMT)", Amount}},
            .from = "SALEITM LEFT JOIN ITEM ON SALEITM.ITEM_CD = ITEM.ITEM_CD"
                    " WHERE VOUCH_NO = ? AND BOOK_CD = 'SA' ORDER BY SR_NO"};
}

Listing quotations() {
    return {.columns = {{"No", 600, "VOUCH_NO", Whole},
                        {"Date", 1200, "VOUCH_DT"},
                        {"Party / Item", 2400, "ACC_NAME"},
                        {"Qty", 900, "TOTQTY", Figure},
                        {"I-Amt", 1000, "ITEM_AMT + CHRG_AMT - DISC_AMT", Amount},
                        {"C/I GST", 1000, "TCGST", Amount},
                        {"SGST", 1000, "TSGST", Amount},
                        {"IGST", 1000, "TIGST", Amount},
                        {"N-AMT", 1200, "NET_AMT", Amount}},
            .from = withParty("QUOT"),
            .selection = {.date = "VOUCH_DT", .filters = {{Party, "PARTY_CD"}}},
            .order = "ORDER BY VOUCH_NO"};
}

Detail quotationLines() {
    // TNO is a whole number kept as a text, in which 10 would come before 2.
    return {.key = "VOUCH_NO",
            .cells = {{"VOUCH_NO"},
                      {"VOUCH_DT"},
                      {joined("ITEM_NAME", "SIZE_CD")},
                      {"QUANTITY", Amount},
                      {"AMOUNT", Amount},
                      {"CGSTAMT", Amount},
                      {"SGSTAMT", Amount},
                      {"IGSTAMT", Amount},
                      {"AMOUNT", Amount}},
            .from = "QUOTITM WHERE VOUCH_NO = ? ORDER BY LEN(TNO), TNO"};
}

Listing challans() {
    return {
        .columns = {{"No", 600, "VOUCH_NO", Whole},
                    {"Date", 1200, "VOUCH_DT"},
                    {"Party / Item", 2600, "ACC_NAME"},
                    {"Qty", 900, "NO_OF_ITEM", Figure},
                    {"Amt", 1000, "ITEM_AMT", Figure},
                    {"Chrgs", 1000, "CHRGS", Figure},
                    {"Disc", 1000, "DISC_AMT", Figure},
                    {"N-Amt", 1200, "NET_AMT", Amount}},
        .from = withParty("CHLN"),
        .selection = {.date = "VOUCH_DT", .filters = {{Party, "PARTY_CD"}, {Area, "AREA"}, {City, "CITY"}}},
        .order = "ORDER BY VOUCH_NO"};
}

Detail challanLines() {
    return {.key = "VOUCH_NO",
            .cells = {{"VOUCH_NO"},
                      {"VOUCH_DT"},
                      {joined("ITEM_NAME", "SIZE_CD")},
                      {"QUANTITY", Amount},
                      {"RATE * QUANTITY", Decimals},
                      {"RATE"},
                      {"SALE_DISC"},
                      {"NET_AMOUNT"}},
            .from = "CHLNITM LEFT JOIN ITEM ON CHLNITM.ITEM_CD = ITEM.ITEM_CD"
                    " WHERE VOUCH_NO = ? ORDER BY BOOK_CD, SR_NO"};
}

Listing receipts() {
    return {.columns = {{"No.", 600, "VOUCH_NO", Whole},
                        {"Date", 1200, "VOUCH_DT"},
                        {"Party", 2600, joined("ACC_NAME", "AREA")},
                        {"Amount", 1200, "AMOUNT", Amount},
                        {"Remarks", 1500, "NARRATION", Wrapped}},
            .from = withParty("RPTPAY"),
            .selection = {"BOOK_CD = 'RC'",
                          "VOUCH_DT",
                          {{Party, "PARTY_CD"},
                           {Area, "AREA"},
                           {City, "CITY"},
                           {Category, "ACCOUNT.GROUP_CD", Filter::Number}}},
            .order = "ORDER BY VOUCH_DT, VOUCH_NO, REF_NO"};
}

Listing debtors() {
    // The city heads the column in which each party's bills show their numbers.
    return {.columns = {{"Party", 2400, "ACCOUNT.ACC_NAME"},
                        {"B.No.", 1700, "ACCOUNT.AREA", Whole},
                        {"Bills", 1200, "Sum(CAL.CR)", Amount},
                        {"Paid", 1200, "Sum(CAL.DR)", Amount},
                        {"Balance", 1200, "Sum(CAL.CL_BAL)", Amount},
                        {"Days / Mob", 1400, "ACCOUNT.PHONE1", Whole}},
            .from = "CAL INNER JOIN ACCOUNT ON ACCOUNT.ACC_CD = CAL.PARTY_CD",
            .order = "GROUP BY CAL.PARTY_CD ORDER BY ACCOUNT.ACC_NAME, ACCOUNT.AREA, CAL.PARTY_CD"};
}

Detail openBills() {
    return {
        .key = "CAL.PARTY_CD",
        .cells =
            {{"VOUCH_DT"}, {"PARTY_BL"}, {"CR", Amount}, {"DR", Amount}, {"CL_BAL", Amount}, {"DATE_DIF"}},
        .from = "CAL WHERE PARTY_CD = ? ORDER BY VOUCH_DT, PARTY_BL",
        .totalLabel = ""};
}

} // namespace reports::listings
