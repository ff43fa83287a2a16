/*
 * Keeps challans in the books: headers in CHLN, lines in CHLNITM and two ledger entries for each
 * challan. saveChallan tidies its copy, works out the totals, makes its checks and then replaces
 * rows and ledger entries in one transaction; deleteChallan undoes both parts in the same way.
 * loadChallan reads header and lines back, and the row functions and lineOf must agree on how a
 * value is stored. What cannot be accepted is thrown as a Refusal that names the field concerned.
 */
#include "challans/challan_store.h"

#include "accounts/ledger.h"
#include "app/codes.h"
#include "app/messages.h"
#include "app/voucher_tables.h"
#include "masters/lookups.h"
#include "platform/values/number.h"
#include "platform/values/text.h"

namespace challans {
namespace {

constexpr auto kBook = app::book::Challans;

const app::VoucherTables kTables{
    .headers = "CHLN", .lines = "CHLNITM", .work = "T_CHLNITM", .kindColumn = "BOOK_CD", .kind = kBook};

// 12A and 12 both become 12. Saving, loading and the search for duplicates all go through here, so
// that they compare the same form.
QString storedChallanNo(const QString& typed) {
    return values::plainNumber(values::leadingNumber(typed));
}

// The number columns that neither row names keep their default of 0.

db::Fields headerRow(const Challan& challan, const Totals& totals, QTime savedAt) {
    // The totals are stored beside the figures they come from, but loadChallan does not read them;
    // they are worked out again from the lines, the charges and the discount.
    return {{"VOUCH_NO", challan.number},
            {"VOUCH_DT", challan.date},
            {"VOUCH_TIME", savedAt},
            {"BOOK_CD", kBook},
            {"PARTY_CD", challan.party},
            {"ORDER_NO", challan.orderNo.trimmed()},
            {"CHLN_TYP", challan.type.trimmed()},
            {"CHLN_NO", storedChallanNo(challan.challanNo)},
            {"NO_OF_ITEM", totals.quantity},
            {"ITEM_AMT", totals.items},
            {"DISC_PERC", challan.discountPercent},
            {"DISC_AMT", challan.discount},
            {"CHRGS", challan.charges},
            {"NET_AMT", totals.net},
            {"NARRATION", challan.remarks.trimmed()},
            {"TRANSPORT", challan.transport.trimmed()},
            {"GR_NO", challan.lrNo.trimmed()},
            {"GR_DATE", challan.date},
            {"DESTI", app::dotIfEmpty(challan.destination)},
            {"SMAN_CD", app::kSalesman},
            {"GWDN", "1"},
            {"NARRATION1", "."},
            {"FREIGHT", "."},
            {"VEHI_NO", "."}};
}

/// CHLNITM has no column for an item's name, so the name typed for the free item is kept in DESC1.
db::Fields lineRow(const Challan& challan, const Line& line, size_t serial) {
    // For other items DESC1 gets only the dot that stands for empty, and lineOf turns it back.
    const bool isFreeItem = values::sameText(line.itemCode.trimmed(), app::kFreeItem);
    return {{"VOUCH_NO", challan.number},
            {"VOUCH_DT", challan.date},
            {"BOOK_CD", kBook},
            {"SR_NO", serial},
            {"DEPT_CD", app::kLineCategory},
            {"ITEM_CD", line.itemCode.trimmed()},
            {"DESC1", app::dotIfEmpty(isFreeItem ? line.itemName : QString())},
            {"ITEM_DESC", line.detail.trimmed()},
            {"SIZE_CD", line.unit.trimmed()},
            {"QUANTITY", line.quantity},
            {"RATE", line.rate},
            {"NET_AMOUNT", line.amount()},
            {"NOS", "0"},
            {"LOT_NO", "0"}};
}

Line lineOf(const db::Row& row) {
    Line line{.itemCode = row["ITEM_CD"].text().trimmed(),
              .itemName = row["ITEM_NAME"].text().trimmed(),
              .detail = row["ITEM_DESC"].text().trimmed(),
              .unit = row["SIZE_CD"].text().trimmed(),
              .quantity = row["QUANTITY"].number(),
              .rate = row["RATE"].number()};
    // The name from ITEM stands unless this is the free item and a name was typed for it.
    const QString typedName = app::emptyIfDot(row["DESC1"].text());
    if (values::sameText(line.itemCode, app::kFreeItem) && !typedName.isEmpty())
        line.itemName = typedName;
    return line;
}

// The party is debited and the sales account credited with the same net amount, so the two entries
// balance. Each names the other's account as its counterpart.
void PostChallanToLedger(db::Connection& books, const Challan& challan, double netAmount) {
    using enum ledger::Side;
    ledger::replace(
        books, {kBook, challan.number, challan.date},
        {{Debit, challan.party, app::account::Sales, netAmount, challan.challanNo, challan.remarks},
         {Credit, app::account::Sales, challan.party, netAmount, challan.challanNo, challan.remarks}});
}

} // namespace

double nextEntryNumber(db::Connection& books) {
    return kTables.nextNumber(books);
}

// Continues from the entry with the highest entry number in this type, not from the highest
// challan number. If that entry holds 41, the proposal is 42.
double nextChallanNo(db::Connection& books, const QString& type) {
    const db::Value last =
        books.scalar("SELECT CHLN_NO FROM CHLN WHERE BOOK_CD = ? AND CHLN_TYP = ? ORDER BY VOUCH_NO DESC",
                     {kBook, type.trimmed()});
    return last.number() + 1;
}

void checkNumberIsFree(db::Connection& books, double number) {
    if (kTables.header(books, number))
        throw Refusal(Field::Number, app::message::NumberTaken);
}

// The same number may occur again under another type. The row whose entry number equals own is
// passed over; with own empty, any row found is a duplicate.
void checkChallanNoIsFree(db::Connection& books, const Challan& challan, std::optional<double> own) {
    for (const db::Row& holder :
         books.query("SELECT VOUCH_NO FROM CHLN WHERE BOOK_CD = ? AND CHLN_TYP = ? AND CHLN_NO = ?",
                     {kBook, challan.type.trimmed(), storedChallanNo(challan.challanNo)}))
        if (holder[0].number() != own)
            throw Refusal(Field::ChallanNo, "Duplicate Challan Number Not Allowed");
}

// Returns nothing if there is no header with this number.
std::optional<Challan> loadChallan(db::Connection& books, double number) {
    const std::optional<db::Row> found = kTables.header(books, number);
    if (!found)
        return {};

    const db::Row& header = *found;
    const auto text = [&](const char* column) { return header[column].text().trimmed(); };
    Challan challan{.number = number,
                    .date = header["VOUCH_DT"].date(),
                    .party = text("PARTY_CD"),
                    .orderNo = text("ORDER_NO"),
                    .type = text("CHLN_TYP"),
                    .challanNo = storedChallanNo(text("CHLN_NO")),
                    .remarks = text("NARRATION"),
                    .discountPercent = header["DISC_PERC"].number(),
                    .discount = header["DISC_AMT"].number(),
                    .charges = header["CHRGS"].number(),
                    .transport = text("TRANSPORT"),
                    .lrNo = text("GR_NO"),
                    .destination = text("DESTI")};
    // The left join keeps a line whose item is no longer in ITEM. SR_NO restores the order in
    // which the lines were saved.
    books.forEachRow("SELECT CHLNITM.*, ITEM.ITEM_NAME FROM CHLNITM LEFT JOIN ITEM "
                     "ON CHLNITM.ITEM_CD = ITEM.ITEM_CD WHERE VOUCH_NO = ? AND BOOK_CD = ? ORDER BY SR_NO",
                     {number, kBook}, [&](const db::Row& row) { challan.lines.push_back(lineOf(row)); });
    return challan;
}

// Takes the challan by value, because it trims the party and drops lines before saving. The totals
// returned are those of the lines that were kept.
Totals saveChallan(db::Connection& books, Challan challan, const app::Stamps& stamps,
                   std::optional<double> recalled) {
    if (challan.number == 0)
        throw Refusal(Field::Number, app::message::InvalidEntry);
    if (!challan.date.isValid())
        throw Refusal(Field::Date, app::message::InvalidEntry);

    challan.party = challan.party.trimmed();
    // Must come before the totals and the serial numbers, so that neither counts a dropped line.
    std::erase_if(challan.lines,
                  [](const Line& line) { return !app::isKeptLine(line.itemCode, line.quantity); });
    // Items of 100 with charges of 20 and a discount of 150 come to -30, which is refused below; a
    // net of exactly 0 passes.
    const Totals totals = totalsOf(challan);
    // As for an invoice: a line below zero may lower the value of the goods, but not below nothing.
    if (values::toPaise(totals.net) < 0)
        throw Refusal(Field::Lines, QString("The challan comes to %1, below zero, and cannot be saved.")
                                        .arg(values::amountText(totals.net)));
    // The serial is the count of rows so far plus one. If the second of three lines was dropped,
    // the remaining two get 1 and 2 without a gap.
    std::vector<db::Fields> lineRows;
    for (const Line& line : challan.lines)
        lineRows.push_back(stamps.onRow(lineRow(challan, line, lineRows.size() + 1)));

    // The checks that need the books share the transaction with the writes and come before the
    // first of them, so a Refusal leaves rows and ledger as they were.
    db::Transaction save(books);
    // A challan recalled as 7 and saved as 7 may replace itself. Saved as 9, or newly entered, it
    // needs a free number.
    if (recalled != challan.number)
        checkNumberIsFree(books, challan.number);
    if (!masters::LookupParty(books, challan.party))
        throw Refusal(Field::Party, app::message::PartyNotFound);
    // Its own entry number is passed even for a new challan; that does no harm, as the number was
    // just found to be free.
    checkChallanNoIsFree(books, challan, challan.number);

    kTables.replace(books, challan.number, stamps.onHeader(headerRow(challan, totals, stamps.time)),
                    lineRows);
    // Part of the same transaction, so that the ledger cannot show another amount than the header.
    PostChallanToLedger(books, challan, totals.net);
    save.commit();
    return totals;
}

void deleteChallan(db::Connection& books, double number) {
    db::Transaction deletion(books);
    kTables.erase(books, number);
    // An empty list takes the place of the two entries, inside the same transaction that erases
    // the rows.
    ledger::replace(books, {kBook, number}, {});
    deletion.commit();
}

// Earlier rates for the same party, item and unit, latest first. Lines are matched to headers by
// book as well as number.
db::Recordset rateHistory(db::Connection& books, const QString& party, const QString& itemCode,
                          const QString& unit) {
    return books.query("SELECT CHLNITM.VOUCH_NO, CHLNITM.VOUCH_DT, QUANTITY, RATE, SALE_DISC, NET_AMOUNT "
                       "FROM CHLN INNER JOIN CHLNITM "
                       "ON CHLN.VOUCH_NO = CHLNITM.VOUCH_NO AND CHLN.BOOK_CD = CHLNITM.BOOK_CD "
                       "WHERE CHLN.BOOK_CD = ? AND PARTY_CD = ? AND ITEM_CD = ? AND SIZE_CD = ? "
                       "ORDER BY CHLN.VOUCH_DT DESC, CHLN.VOUCH_NO DESC",
                       {kBook, party, itemCode, unit});
}

} // namespace challans
