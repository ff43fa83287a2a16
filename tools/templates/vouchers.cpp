/*
 * Builds, for each kind of voucher and for the address card, the formulas that pick its contents
 * out of the data sheet. The public functions register their formulas with the `Fields` they are
 * given and return them grouped, as parties, facts, sums and columns for instance, ready to be
 * placed in a template. C++ conditions are settled while the template is made, whereas `when` and
 * `Formula::of` leave the choice to the spreadsheet. The helpers share the reading of parties,
 * states, words and item lines, and the tax summaries are separate calls on a `Fields`.
 */
#include "vouchers.h"

#include "app/codes.h"
#include "masters/account_store.h"
#include "printing/documents.h"

namespace templates {
namespace {

/// The commas of lakhs and crores are spelled out, so that they do not depend on the computer's language. The
/// smallest numbers must come first: Calc gives a minus sign only to the first section of a format.
Style figure(const QString& decimals) {
    // With ".00", 1234567.5 falls into the second section and reads 12,34,567.50, and 123456789
    // into the third and reads 12,34,56,789.00. The bounds lie half a thousandth below a lakh and
    // a crore, where a number of three decimals rounds up. The last section gives texts, such as a
    // dash, the same space on the right as the figures.
    const QString format = R"([<99999.9995]#,##0%1_.;[<9999999.9995]##\,##\,##0%1_.;##\,##\,##\,##0%1_.;@_.)";
    return {.numberFormat = format.arg(decimals), .align = Align::Right};
}

Style percentage(const QString& none) {
    // The percent sign is quoted, so it is mere text behind the number: 18 reads 18%, where a real
    // percent format would make it 1800%. Zero has a section of its own, which prints `none`.
    return {.numberFormat = QString(R"(General"%"_.;-General"%"_.;"%1"_.;@_.)").arg(none),
            .align = Align::Right};
}

const Style kCentred{.align = Align::Centre};
/// "Dadra and Nagar Haveli and Daman and Diu (26)".
constexpr int kLongestStateName = 45;
constexpr auto kBetween = "  ·  ";
/// In the place of an amount of nothing.
constexpr auto kDash = "–";

/// By GST state code, from 1.
constexpr auto kStates =
    "Jammu and Kashmir|Himachal Pradesh|Punjab|Chandigarh|Uttarakhand|Haryana|Delhi|Rajasthan|Uttar "
    "Pradesh|Bihar|"
    "Sikkim|Arunachal Pradesh|Nagaland|Manipur|Mizoram|Tripura|Meghalaya|Assam|West Bengal|Jharkhand|Odisha|"
    "Chhattisgarh|Madhya Pradesh|Gujarat|Daman and Diu|Dadra and Nagar Haveli and Daman and Diu|Maharashtra|"
    "Andhra Pradesh|Karnataka|Goa|Lakshadweep|Kerala|Tamil Nadu|Puducherry|Andaman and Nicobar "
    "Islands|Telangana|"
    "Andhra Pradesh|Ladakh";

// Rounds first, so that the remainder of a calculation, such as 0.00001, counts as nothing too.
// Four decimals are as many as the format of the rates can show.
Formula unlessZero(const Formula& number, const Formula& otherwise = "") {
    return when(Formula::of("ROUND(%1;4)=0", {number}), otherwise, number);
}

/// A text in which the books keep "0" for none.
Formula unlessNought(const Formula& text) {
    return when(Formula::of("%1=%2", {text, "0"}), "", text);
}

// The rate is its own condition, since zero counts as false. The result is a text such as 2.5%,
// unlike `percentage`, which leaves the number a number and only formats it.
Formula percent(const Formula& rate, const Formula& none = "") {
    return when(rate, Formula::of("ROUND(%1;4)", {rate}) + "%", none);
}

// The addition is spelled out because `+` between two formulas joins texts. The list must not be
// empty. The sum has no brackets around it, so a formula that subtracts it must add them.
Formula sumOf(const std::vector<Formula>& numbers) {
    Formula sum = numbers.front();
    for (size_t i = 1; i < numbers.size(); ++i)
        sum = Formula::of("%1+%2", {sum, numbers[i]});
    return sum;
}

/// `typed` names a state whose code is missing or unknown.
State stateOf(Fields& fields, const QString& who, const Formula& codeText, const Formula& typed) {
    // VALUE fails on a text that is no number, and the test turns that into 0, which stands for no
    // code.
    const Formula code =
        fields.add(who + "'s state code", Formula::of("IF(ISNUMBER(VALUE(%1));VALUE(%1);0)", {codeText}));
    const QStringList states = QString(kStates).split('|');
    // Codes 1 to 38 have a name. 27 gives "Maharashtra (27)", 0 gives only what was typed, and 97
    // gives what was typed with "(97)" behind it.
    const Formula known = Formula::of("AND(%1>=1;%1<=%2)", {code, static_cast<int>(states.size())});
    // The names form a single row of an array, in which the code is the column. Their order in
    // `kStates` must therefore stay as it is, and a name that two codes share has to stand there
    // twice.
    const Formula name = Formula::of("INDEX({\"" + states.join("\";\"") + "\"};1;%1)", {code});
    // TRIM takes away the space before the bracket when there is a code but no name.
    return {code,
            fields.add(who + "'s state",
                       Formula::of("TRIM(%1)",
                                   {when(known, name, typed) +
                                    when(code, " (" + Formula::of("TEXT(%1;%2)", {code, "00"}) + ")")}))};
}

// The state here is the finished name from `stateOf`, with its code in brackets, so the code needs
// no label of its own.
Formula registration(Fields& fields, const QString& who, const Formula& gstin, const Formula& state) {
    return fields.add(who + "'s registration",
                      joined(kBetween, {labelled("GSTIN ", gstin), labelled("State: ", state)}));
}

/// The cells of the data sheet that hold the company's particulars.
struct CompanyCells {
    // Row first, then column, both counted from 1.
    spreadsheet::Cell address, city, state, stateCode, gstin, phone1, phone2, email;
    std::optional<spreadsheet::Cell> pin;
};
// These cells hold for the invoice and the quotation. The challan's data sheet has the particulars
// in other columns, so `challanFields` works out its own.
constexpr CompanyCells kVoucherCompany{
    {3, 1}, {4, 28}, {4, 9}, {4, 26}, {4, 24}, {3, 3}, {3, 5}, {4, 20}, spreadsheet::Cell{4, 29}};

/// Whether `street` ends with `part`, or nearly: many type the city and the PIN into the address as well.
Formula endsWith(const Formula& street, const Formula& part) {
    // Looks only at the last characters, nine more than `part` has, so that a PIN may follow the
    // city. For Pune and "MG Road, Pune - 411001" these are the 13 of "Pune - 411001". The same
    // word further to the front does not count. FIND minds capitals, hence UPPER on both sides,
    // and ISNUMBER makes its error for no match a FALSE.
    return Formula::of("ISNUMBER(FIND(UPPER(%1);UPPER(RIGHT(%2;LEN(%1)+9))))", {part, street});
}

/// The address, then the city and the PIN where it does not end with them already.
Formula wholeAddress(const Formula& street, const Formula& city, const Formula& pin) {
    // "MG Road" with Pune and 411001 becomes "MG Road, Pune 411001", and an address that ends like
    // that already stays as it is. Both tests look at the street as it was typed, not at the text
    // joined so far.
    return joined(" ", {joined(", ", {street, when(endsWith(street, city), "", city)}),
                        when(endsWith(street, pin), "", pin)});
}

// The parts are registered from the smallest up, because each larger formula is built from what
// the earlier calls returned.
Party supplierOf(Fields& fields, const CompanyCells& cells) {
    const Formula pin = cells.pin ? fields.text("Company's PIN code", *cells.pin) : "";
    const Formula street = fields.text("Company's address", cells.address);
    const Formula city = fields.text("Company's city", cells.city);
    const Formula address = fields.add("Company's whole address", wholeAddress(street, city, pin));
    const Formula phones =
        fields.add("Company's phones", joined(", ", {fields.text("Company's first phone", cells.phone1),
                                                     fields.text("Company's second phone", cells.phone2)}));
    const Formula contact = fields.add(
        "Company's contacts",
        joined(kBetween, {labelled("Phone ", phones), fields.text("Company's e-mail", cells.email)}));
    const State state = stateOf(fields, "Company", fields.text("Company's STATECD", cells.stateCode),
                                fields.text("Company's STATE", cells.state));
    // The company's name lies in the same cell for all three vouchers, so `CompanyCells` has no
    // place for it.
    return {fields.text("Company", {1, 3}),
            fields.add("Company's particulars",
                       stacked({fields.add("Company's address lines", inTwoLines(address, 70)), contact,
                                registration(fields, "Company", fields.text("Company's GSTIN", cells.gstin),
                                             state.name)})),
            state};
}

// Reads fixed columns of row 4, as the invoice and the quotation have them. The challan's row 4
// follows another order, and `challanFields` does not call this.
Formula bankOf(Fields& fields) {
    const Formula bank = fields.add(
        "Bank and branch", joined(", ", {fields.text("Bank", {4, 16}), fields.text("Branch", {4, 17})}));
    const Formula account = fields.add(
        "Account and IFSC", joined(kBetween, {labelled("A/c no. ", fields.text("Bank account", {4, 19})),
                                              labelled("IFSC ", fields.text("IFSC", {4, 18}))}));
    return fields.add("Bank details", stacked({labelled("Bank: ", bank), account}));
}

/// An account keeps its city in AREA and its state in CITY.
State stateOfAccount(Fields& fields, LineTable& lines, const QString& who, const QString& table) {
    return stateOf(fields, who, lines.headerText(table + ".STATECD"), lines.headerText(table + ".CITY"));
}

// `table` is the prefix of the account's columns, so the same code reads the buyer from ACCOUNT
// and an invoice's consignee from ACCOUNT_1. `who` goes before the names of the fields and keeps
// the two apart.
Party accountOf(Fields& fields, LineTable& lines, const QString& who, const QString& table) {
    const auto text = [&](const char* column) { return lines.headerText(table + '.' + column); };
    const Formula town =
        fields.add(who + "'s town", joined(" ", {text("AREA"), unlessNought(text("PINCODE"))}));
    const Formula place = fields.add(who + "'s place", joined(", ", {town, text("CITY")}));
    const Formula placeAndPhone =
        fields.add(who + "'s place and phone", joined(kBetween, {place, labelled("Phone ", text("PHONE1"))}));
    const State state = stateOfAccount(fields, lines, who, table);
    // The address lines; the city, PIN, state and phone; and "GSTIN …  ·  State: … (26)".
    const int placeLength = 3 * kLongestText + 2 + 3 + 6 + kLongestText;
    const int registered = 6 + masters::kGstinLength + 3 + 7 + kLongestStateName;
    // The four lengths belong to the four stacked lines, in the same order. A line that is added,
    // dropped or moved in the one has to be changed in the other as well.
    return {
        text("ACC_NAME"),
        fields.add(who + "'s particulars", stacked({text("ADD1"), text("ADD2"), placeAndPhone,
                                                    registration(fields, who, text("GSTINNO"), state.name)})),
        state,
        {kLongestText, kLongestText, placeLength, registered}};
}

// "AND FIFTY PAISE" becomes "RUPEES ZERO AND FIFTY PAISE". Words that are missing, or only "..",
// become NIL without the RUPEES.
Formula wordsOf(Fields& fields, const QString& name, spreadsheet::Cell cell) {
    const Formula words = fields.text(name, cell);
    // Under one rupee the words begin with the AND of the paise.
    const Formula rupees = when(Formula::of("LEFT(%1;4)=%2", {words, "AND "}), "ZERO ") + words;
    return when(Formula::of("OR(%1=%2;%1=%3)", {words, "..", ""}), "NIL", "RUPEES " + rupees);
}

/// The columns that every voucher has. `table` is its table of lines.
void addColumns(Voucher& voucher, Fields& fields, LineTable& lines, const QString& table,
                const Formula& itemName) {
    voucher.lineCount = lines.count();
    // Must be set before the detail, which is compared with it below.
    voucher.itemName = fields.addForLines("Item", lines.ofLine(itemName));
    const Formula detail = lines.stored("ITEM_DESC");
    // A detail that only repeats the printed name, or is a lone dot, is left out.
    const Formula saysNothing = Formula::of("OR(%1=%2;%1=%3)", {detail, ".", voucher.itemName});
    // A carriage return and a line feed become two spaces, of which TRIM leaves one.
    const Formula inOneLine =
        Formula::of("TRIM(SUBSTITUTE(SUBSTITUTE(%1;CHAR(13);%2);CHAR(10);%2))", {detail, " "});
    voucher.itemDetail = fields.addForLines("Detail", lines.ofLine(when(saysNothing, "", inOneLine)));
    voucher.serial = {"No.", lines.ofLine(lineNumber()), kCentred};
    voucher.hsn = {"HSN/SAC", lines.ofLine(lines.text("HSNCODE")), kCentred};
    voucher.quantity = {"Qty", lines.ofLine(unlessZero(lines.number("QUANTITY"))), figure(".###")};
    voucher.unit = {"Unit", lines.ofLine(lines.text(table + ".SIZE_CD")), kCentred};
    voucher.rate = {"Rate", lines.ofLine(unlessZero(lines.number(table + ".RATE"))), figure(".00##")};
}

void addTaxColumns(Voucher& voucher, LineTable& lines, const char* discount, const char* taxable,
                   const char* amount) {
    // Rate and tax are each added up from the central to the integrated column, so that 9 + 9
    // within a state and 18 between states both read 18%.
    const Formula rate = lines.sumAcross("CGSTRT", "IGSTRT");
    const Formula tax = lines.sumAcross("CGSTAMT", "IGSTAMT");
    // Discount and tax rate stay numbers even at zero, and the zero section of their format prints
    // nothing or "Nil". The amounts get a dash in the place of zero instead, which is a text.
    voucher.discount = {"Disc.", lines.ofLine(lines.number(discount)), percentage("")};
    voucher.taxable = {"Taxable value", lines.ofLine(unlessZero(lines.number(taxable), kDash)), kMoney};
    voucher.taxRate = {"GST", lines.ofLine(rate), percentage("Nil")};
    voucher.tax = {"Tax", lines.ofLine(unlessZero(tax, kDash)), kMoney};
    voucher.amount = {"Amount", lines.ofLine(unlessZero(lines.number(amount), kDash)), kMoney};
}

/// The name that was typed for the free item, where the line keeps one in `typedColumn`; else the item's own.
Formula typedOrOwnName(const LineTable& lines, const QString& table, const char* typedColumn) {
    const Formula typed = lines.stored(table + '.' + typedColumn);
    // A typed name counts only for the free item, and not if it consists of dots alone. Any other
    // item goes by its own name, whatever its line holds in `typedColumn`.
    const Formula isTyped = Formula::of("AND(UPPER(%1)=%2;SUBSTITUTE(%3;%4;%5)<>%5)",
                                        {lines.stored(table + ".ITEM_CD"), app::kFreeItem, typed, ".", ""});
    return when(isTyped, typed, lines.stored("ITEM_NAME") + "");
}

/// Where a table of tax groups lies in the data sheet.
struct GroupTable {
    // Both rows belong to the table.
    int firstRow, lastRow;
    /// Without one, a group is named by its rate.
    std::optional<int> name;
    // Columns of the data sheet, counted from 1.
    int taxable, centralRate, central, stateRate, state, integratedRate, integrated;
};

// Makes exactly `rows` rows, however many groups a print turns out to have. With fewer groups the
// rows left over stay empty; with more, the last one gathers the rest. For 4 rows and 6 groups,
// rows 1 to 3 show a group each, and row 4 adds up groups 4 to 6 under "Others".
TaxSummary summaryOf(Fields& fields, const GroupTable& table, int rows) {
    // COUNT passes over texts and empty cells, so the groups are counted by their central rate.
    // This relies on the groups following each other without a gap from the first row, and on that
    // rate being a number even where it is zero.
    const Formula count = fields.add(
        "Tax groups",
        Formula::of("COUNT(%1)", {fields.cells(table.centralRate, table.firstRow, table.lastRow)}));
    TaxSummary summary;
    for (int group = 1; group <= rows; ++group) {
        const int row = table.firstRow + group - 1;
        const bool takesRest = group == rows;
        const auto shown = [&](const Formula& value) {
            return when(Formula::of("%1>=%2", {count, group}), value);
        };
        // Only the last row can stand for several groups, so the others go without the test.
        const auto ofOne = [&](const Formula& value, const Formula& ofSeveral) {
            return shown(takesRest ? when(Formula::of("%1>%2", {count, rows}), ofSeveral, value) : value);
        };
        const auto cell = [&](int column) { return fields.cell({row, column}); };
        // The last row sums down to the end of the table in either case. If it has just one group,
        // there are no numbers below to add.
        const auto sum = [&](int column) {
            return takesRest ? Formula::of("SUM(%1)", {fields.cells(column, row, table.lastRow)})
                             : cell(column);
        };
        const auto amount = [&](const Formula& value) { return shown(unlessZero(value, kDash)); };
        // The groups gathered under "Others" have no rate in common, so theirs stays empty.
        const auto rate = [&](int column) { return ofOne(percent(cell(column)), ""); };

        // Rates of 9, 9 and 0 name the group 18%, and three zeros name it Nil.
        const Formula name =
            table.name
                ? fields.text(QString("HSN code %1").arg(group), {row, *table.name})
                : percent(sumOf({cell(table.centralRate), cell(table.stateRate), cell(table.integratedRate)}),
                          "Nil");
        summary.groups.push_back(
            {ofOne(name, "Others"), amount(sum(table.taxable)), rate(table.centralRate),
             amount(sum(table.central)), rate(table.stateRate), amount(sum(table.state)),
             rate(table.integratedRate), amount(sum(table.integrated)),
             amount(sumOf({sum(table.central), sum(table.state), sum(table.integrated)}))});
    }
    return summary;
}

} // namespace

// This is built as the program starts, so a constant of another source file cannot count on
// finding it ready.
const Style kMoney = figure(".00");

Invoice invoiceFields(Fields& fields, db::Connection& books) {
    LineTable lines(fields, books, "GSTBLPRN", "SR_NO", true);
    const auto sum = [&](const char* column) { return unlessZero(lines.headerNumber(column), kDash); };
    Invoice invoice;
    invoice.supplier = supplierOf(fields, kVoucherCompany);
    invoice.bank = bankOf(fields);
    invoice.buyer = accountOf(fields, lines, "Buyer", "ACCOUNT");
    const Party other = accountOf(fields, lines, "Consignee", "ACCOUNT_1");
    // The second account counts only if it has a name and the two codes of the invoice differ in
    // more than capitals.
    invoice.shipsElsewhere = fields.add(
        "Ships to another",
        Formula::of("AND(%1;UPPER(%2)<>UPPER(%3))",
                    {filled(other.name), lines.headerText("CASH_CD"), lines.headerText("PARTY_CD")}));
    // The choice is made for name and particulars alike, so the two cannot come from different
    // accounts. The lengths may be the buyer's, as `accountOf` gives the same ones for every
    // account.
    invoice.consignee = {when(invoice.shipsElsewhere, other.name, invoice.buyer.name),
                         when(invoice.shipsElsewhere, other.particulars, invoice.buyer.particulars),
                         {},
                         invoice.buyer.longest};

    // The invoice keeps the state under which it was taxed. One saved before it did is taxed by the buyer's
    // state, wherever the goods go; a buyer without one, such as the counter's cash account, takes the goods
    // where the shop is.
    const State taxed = stateOf(fields, "Taxed place",
                                fields.text("State code of the place of supply", printing::kSupplyState), "");
    // The code decides, not the name: a buyer whose state was typed without a usable code gets the
    // company's state.
    const Formula fromMasters =
        when(invoice.buyer.state.code, invoice.buyer.state.name, invoice.supplier.state.name);
    invoice.facts = {
        {"Invoice no.", lines.headerText("BILL_NO")},
        {"Date", lines.headerDate("SALE.VOUCH_DT")},
        {"Place of supply",
         fields.add("Place of supply", when(Formula::of("%1>0", {taxed.code}), taxed.name, fromMasters)),
         kLongestStateName},
        {"Reverse charge", "No"}};
    // 0 days leave the credit empty, 1 gives "1 day" and 30 gives "30 days".
    const Formula days = lines.headerNumber("CR_DAYS");
    // The receipt's date shows only together with its number.
    const Formula lorryReceipt = lines.headerText("GR_NO");
    invoice.references = {{"Order no.", lines.headerText("ORDER_NO")},
                          {"Challan no.", unlessNought(lines.headerText("CHLN_NO"))},
                          {"Credit", when(days, days + when(Formula::of("%1=1", {days}), " day", " days"))}};
    invoice.despatch = {
        {"Transport", lines.headerText("TRANSPORT")},
        {"LR no.", when(filled(lorryReceipt), lorryReceipt + labelled(" of ", lines.headerDate("GR_DATE")))},
        {"Destination", lines.headerText("DESTI")},
        {"Parcels", unlessNought(lines.headerText("PARCLE"))}};
    // TCGSTRT and its like are amounts of tax here, although CGSTRT on a line is a rate. The total
    // does not go through `sum`, so it stays a number even at zero.
    invoice.sums = {{"Taxable value", sum("ITEM_AMT")}, {"CGST", sum("TCGSTRT")},
                    {"SGST", sum("TSGSTRT")},           {"IGST", sum("TIGSTRT")},
                    {"Round off", sum("ROUND_OFF")},    {"Total ₹", lines.headerNumber("NET_AMT")}};
    invoice.totalInWords = wordsOf(fields, "Total in words", {2, 6});
    invoice.taxInWords = wordsOf(fields, "Tax in words", {2, 10});
    invoice.remarks = lines.headerText("NARRATION");
    addColumns(invoice, fields, lines, "SALEITM", typedOrOwnName(lines, "SALEITM", "ITEM_DESC"));
    // In these lines AMOUNT is the value before tax and NET_AMOUNT the one with it. In a
    // quotation's lines it is AMOUNT that includes the tax, so the names cannot be carried over
    // from one to the other.
    addTaxColumns(invoice, lines, "SALE_DISC", "AMOUNT", "NET_AMOUNT");
    return invoice;
}

// The groups begin two rows below the row of `kInvoiceTaxes` and end just above the item groups.
// From its column on lie three rates, the three taxes in the same order, and the taxable value. No
// column of names is given, so a group goes by its rate.
TaxSummary taxesByRate(Fields& fields, int rows) {
    // Below the tax totals, these columns hold only texts.
    const auto [names, first] = printing::kInvoiceTaxes;
    return summaryOf(fields,
                     {.firstRow = names + 2,
                      .lastRow = printing::data_row::ItemGroups - 1,
                      .taxable = first + 6,
                      .centralRate = first,
                      .central = first + 3,
                      .stateRate = first + 1,
                      .state = first + 4,
                      .integratedRate = first + 2,
                      .integrated = first + 5},
                     rows);
}

// Here each rate lies beside its tax, and column 1 holds the HSN code that names the group. The
// table is read for 500 rows, from `first` to `first + 499`.
TaxSummary taxesByHsn(Fields& fields, int rows) {
    const int first = printing::data_row::HsnGroups + 2;
    return summaryOf(fields,
                     {.firstRow = first,
                      .lastRow = first + 499,
                      .name = 1,
                      .taxable = 8,
                      .centralRate = 2,
                      .central = 3,
                      .stateRate = 4,
                      .state = 5,
                      .integratedRate = 6,
                      .integrated = 7},
                     rows);
}

Quotation quotationFields(Fields& fields, db::Connection& books) {
    LineTable lines(fields, books, "QUOTPRN", "SRNO");
    Quotation quotation;
    quotation.supplier = supplierOf(fields, kVoucherCompany);
    quotation.bank = bankOf(fields);
    quotation.buyer = accountOf(fields, lines, "Customer", "ACCOUNT");
    quotation.attention = lines.headerText("TO_NAME");
    quotation.subject = lines.headerText("SUB_DESC");
    quotation.facts = {{"Quotation no.", lines.headerText("QUOT.VOUCH_NO")},
                       {"Date", lines.headerDate("QUOT.VOUCH_DT")}};
    quotation.references = {{"Your reference", lines.headerText("YOUR_REF_NO")}};
    quotation.terms = {
        {"Validity", lines.headerText("DESC8")},     {"Rates", lines.headerText("QUOT.DESC1")},
        {"Payment", lines.headerText("DESC2")},      {"Taxes", lines.headerText("DESC3")},
        {"Delivery", lines.headerText("DESC4")},     {"Packing and forwarding", lines.headerText("DESC5")},
        {"Installation", lines.headerText("DESC6")}, {"Subject to", lines.headerText("DESC7")}};

    // A line's AMOUNT includes its tax, and may be a lump sum that was typed over it.
    const std::vector parts{lines.sum("ASSIVAL"), lines.headerNumber("TCGST"), lines.headerNumber("TSGST"),
                            lines.headerNumber("TIGST")};
    const Formula total = lines.headerNumber("NET_AMT");
    // Parts of 1000, 90 and 90 under a total of 1100 leave -80. The brackets are needed because
    // `sumOf` sets none: without them only the first part would be subtracted and the others
    // added. Rounding clears the tiny remainders of the subtraction.
    const Formula rest =
        fields.add("Round off or adjustment", Formula::of("ROUND(%1-(%2);2)", {total, sumOf(parts)}));
    // The label is a formula as well: a rest of 0.40 is called "Round off" and one of -80
    // "Adjustment". The taxable value is summed from the lines, the taxes are taken from the
    // header.
    quotation.sums = {
        {"Taxable value", unlessZero(parts[0], kDash)},
        {"CGST", unlessZero(parts[1], kDash)},
        {"SGST", unlessZero(parts[2], kDash)},
        {"IGST", unlessZero(parts[3], kDash)},
        {when(Formula::of("ABS(%1)<1", {rest}), "Round off", "Adjustment"), unlessZero(rest, kDash)},
        {"Total ₹", total}};
    quotation.totalInWords = wordsOf(fields, "Total in words", {2, 6});
    // The name comes from the quotation's own line, without the choice that `typedOrOwnName` makes
    // for the other two vouchers.
    addColumns(quotation, fields, lines, "QUOTITM", lines.text("QUOTITM.ITEM_NAME"));
    addTaxColumns(quotation, lines, "DISC", "ASSIVAL", "AMOUNT");
    return quotation;
}

Voucher challanFields(Fields& fields, db::Connection& books) {
    LineTable lines(fields, books, "CHLNPRN", "SR_NO");
    // Row 4 is the company's row of details, column for column.
    const db::Recordset details = books.query("SELECT * FROM COMP_DET");
    // `columnIndex` counts from 0 and the sheet from 1. The query has to ask for all columns in
    // the table's own order, or the cells would shift.
    const auto detail = [&](const char* column) {
        return spreadsheet::Cell{4, details.columnIndex(column) + 1};
    };

    Voucher challan;
    // The cells follow the order of the members of `CompanyCells`. As nearly all have the same
    // type, two that change places would still compile.
    challan.supplier = supplierOf(fields, {detail("ADDRS"), detail("CITY"), detail("STATE"),
                                           detail("STATECD"), detail("GSTINNO"), detail("PH1"), detail("PH2"),
                                           detail("C_EMAIL"), detail("CPIN")});
    challan.buyer = accountOf(fields, lines, "Consignee", "ACCOUNT");
    challan.facts = {{"Challan no.", lines.headerText("CHLN_NO")}, {"Date", lines.headerDate("VOUCH_DT")}};
    challan.references = {{"Type", lines.headerText("CHLN_TYP")},
                          {"Order no.", lines.headerText("ORDER_NO")}};
    challan.despatch = {{"Transport", lines.headerText("TRANSPORT")},
                        {"LR no.", lines.headerText("GR_NO")},
                        {"Destination", lines.headerText("DESTI")}};
    // The goods are summed from the lines, discount and charges come from the header, and the
    // total is taken as the books have it, not worked out from the three above.
    challan.sums = {{"Value of goods", unlessZero(lines.sum("NET_AMOUNT"), kDash)},
                    {"Less discount", unlessZero(lines.headerNumber("CHLN.DISC_AMT"), kDash)},
                    {"Charges", unlessZero(lines.headerNumber("CHLN.CHRGS"), kDash)},
                    {"Total ₹", lines.headerNumber("NET_AMT")}};
    // The words lie in another cell here than the {2, 6} of the invoice and the quotation.
    challan.totalInWords = wordsOf(fields, "Total in words", {1, 10});
    challan.remarks = lines.headerText("NARRATION");
    addColumns(challan, fields, lines, "CHLNITM", typedOrOwnName(lines, "CHLNITM", "DESC1"));
    // `addTaxColumns` is not called for a challan, so this is its only column of money besides the
    // rate.
    challan.amount = {"Value", lines.ofLine(unlessZero(lines.number("NET_AMOUNT"), kDash)), kMoney};
    return challan;
}

// Most of the card's data runs down column 1, one part to a row, so `text` needs only the row. The
// company's state and phones lie side by side in row 2.
AddressCard addressCardFields(Fields& fields) {
    const auto text = [&](const char* name, int row) { return fields.text(name, {row, 1}); };
    const Formula town =
        fields.add("Town", joined(" ", {text("City", 5), unlessNought(text("PIN code", 7))}));
    // The state is joined to the address here, because the card has no line of registration to
    // name it.
    const Formula sender =
        fields.add("Company's whole address",
                   joined(", ", {wholeAddress(text("Company's address", 18), text("Company's city", 16),
                                              fields.text("Company's PIN code", printing::kCardCompanyPin)),
                                 fields.text("Company's state", {2, 15})}));
    const Formula phones =
        fields.add("Company's phones", joined(", ", {fields.text("Company's first phone", {2, 7}),
                                                     fields.text("Company's second phone", {2, 8})}));
    // The five lengths of `to` go with its five stacked lines: the town is two texts and the space
    // between them, and the phone has the six characters of "Phone " before it. The sender is
    // given none.
    return {
        .to = {.name = text("Name", 1),
               .particulars =
                   fields.add("Address", stacked({text("First line", 2), text("Second line", 3), town,
                                                  text("State", 6), labelled("Phone ", text("Phone", 8))})),
               .longest = {kLongestText, kLongestText, 2 * kLongestText + 1, kLongestText, 6 + kLongestText}},
        .from = {text("Company", 12),
                 fields.add("Company's particulars",
                            stacked({inTwoLines(sender, 70), labelled("Phone ", phones)}))}};
}

} // namespace templates
