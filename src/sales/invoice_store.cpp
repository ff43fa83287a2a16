#include "sales/invoice_store.h"

#include "accounts/ledger.h"
#include "app/codes.h"
#include "app/messages.h"
#include "app/voucher_tables.h"
#include "masters/lookups.h"
#include "platform/values/number.h"
#include "platform/values/text.h"

#include <QSet>

#include <cmath>

namespace sales {
namespace {

const app::VoucherTables& tables() {
    static const app::VoucherTables invoices{
        .headers = "SALE",
        .lines = "SALEITM",
        .work = "T_SLITM",
        .kindColumn = "BOOK_CD",
        .kind = app::book::Sales,
        .workOnly = {"ITEM_NAME", "ITEM_SNAME", "BLTYPE", "DEPT_CD", "YOUR_REF", "GSTPOST"}};
    return invoices;
}

/// Whether another invoice of the year has the bill number, in whatever series: a tax invoice's number is
/// unique in the financial year.
bool isBillNoTaken(db::Connection& books, const QString& billNo, double ownNumber) {
    // The index of bill types and numbers finds a number within a type at once, and there are few types: each
    // is found from the one before it on the same index, without reading the invoices.
    const QString sql =
        "SELECT VOUCH_NO FROM SALE WHERE %1 AND BILL_NO = ? AND BOOK_CD = ? AND VOUCH_NO <> ?";
    const db::Params rest{billNo.trimmed(), app::book::Sales, ownNumber};
    if (books.firstRow(sql.arg("BL_TYPE IS NULL"), rest))
        return true;
    for (db::Value type = books.scalar("SELECT MIN(BL_TYPE) FROM SALE"); !type.isNull();
         type = books.scalar("SELECT MIN(BL_TYPE) FROM SALE WHERE BL_TYPE > ?", {type})) {
        db::Params params{type};
        params.insert(params.end(), rest.begin(), rest.end());
        if (books.firstRow(sql.arg("BL_TYPE = ?"), params))
            return true;
    }
    return false;
}

/// Before bill numbers were unique in the year, two series could share one. An invoice so stored keeps its
/// number whenever it is saved again.
bool isStoredWith(db::Connection& books, const Invoice& invoice) {
    return books
        .firstRow(
            "SELECT VOUCH_NO FROM SALE WHERE VOUCH_NO = ? AND BOOK_CD = ? AND BILL_NO = ? AND BL_TYPE = ?",
            {invoice.number, app::book::Sales, invoice.billNo.trimmed(), invoice.billType.trimmed()})
        .has_value();
}

/// The account's code as the master spells it.
QString existingAccount(db::Connection& books, const QString& code, Field field) {
    const db::Value found = books.scalar("SELECT ACC_CD FROM ACCOUNT WHERE ACC_CD = ?", {code.trimmed()});
    if (found.isNull())
        throw Refusal(field, app::message::PartyNotFound);
    return found.text();
}

/// An item can be deleted while the invoice is being typed, and its code then goes to the next new item. A
/// line that was saved before is let through.
void checkItemStands(db::Connection& books, const QString& code, double number) {
    if (!books.firstRow("SELECT ITEM_CD FROM ITEM WHERE ITEM_CD = ?", {code}) &&
        !books.firstRow("SELECT ITEM_CD FROM SALEITM WHERE VOUCH_NO = ? AND ITEM_CD = ?", {number, code}))
        throw Refusal(Field::Lines, "Item " + code + " no longer exists.");
}

QString headsText(TaxHeads heads) {
    switch (heads) {
    case TaxHeads::WithinState: return "CGST + SGST";
    case TaxHeads::AcrossStates: return "IGST";
    case TaxHeads::Both: return "CGST + SGST With IGST";
    case TaxHeads::None: break;
    }
    return "No Tax";
}

/// A sale is made either within the state or across states, so every line of an invoice bears the same heads
/// of tax. Lines are counted as the window shows them, dropped ones included.
void checkOneSplit(const InvoiceLines& lines) {
    const auto refuse = [](const QString& what) {
        throw Refusal(Field::Lines, what + ". Pl. Tax Every Line Alike");
    };
    std::optional<std::pair<qsizetype, TaxHeads>> first;
    for (qsizetype number = 1; number <= std::ssize(lines); ++number) {
        const InvoiceLine& line = lines[number - 1];
        const TaxHeads heads = headsOf(line);
        if (heads == TaxHeads::None || !app::isKeptLine(line.itemCode, line.quantity))
            continue;
        if (heads == TaxHeads::Both)
            refuse(QString("Line %1 Is Taxed As %2").arg(number).arg(headsText(heads)));
        if (!first)
            first = {number, heads};
        else if (heads != first->second)
            refuse(QString("Line %1 Is Taxed As %2 But Line %3 As %4")
                       .arg(number)
                       .arg(headsText(heads))
                       .arg(first->first)
                       .arg(headsText(first->second)));
    }
}

/// The invoice as it is stored, or the Refusal of its first fault in the order of entry.
Invoice checked(db::Connection& books, Invoice invoice, const values::Period& period,
                std::optional<double> recalledNo) {
    for (QString* text :
         {&invoice.consignee, &invoice.billType, &invoice.billNo, &invoice.orderNo, &invoice.narration,
          &invoice.transport, &invoice.destination, &invoice.lrNo, &invoice.parcels})
        *text = text->trimmed();

    if (!recalledNo)
        checkNewVoucherNo(books, invoice.number);
    else if (invoice.number != *recalledNo)
        throw Refusal(Field::VoucherNo,
                      QString("The Entry Being Modified Is No. %1. Its Number Cannot Be Changed")
                          .arg(values::plainNumber(*recalledNo)));
    checkDate(invoice.date, period);
    invoice.party = existingAccount(books, invoice.party, Field::Party);
    invoice.consignee = invoice.consignee.isEmpty()
                            ? invoice.party
                            : existingAccount(books, invoice.consignee, Field::Consignee);
    checkBillNo(books, invoice);
    checkOneSplit(invoice.lines);
    invoice.lines = keptLines(invoice.lines);
    if (invoice.lines.empty())
        throw Refusal(Field::Lines, app::message::InvalidEntry);
    // A line below zero may lower an invoice, as a return of goods on it does, but no invoice is owed to the
    // party.
    if (const double billAmount = totalsOf(invoice.lines).billAmount; values::toPaise(billAmount) < 0)
        throw Refusal(Field::Lines, QString("The invoice comes to %1, below zero, and cannot be saved.")
                                        .arg(values::amountText(billAmount)));
    for (const InvoiceLine& line : invoice.lines)
        checkItemStands(books, line.itemCode, invoice.number);
    return invoice;
}

/// The GST state code of the company, from its details.
double companyState(db::Connection& books) {
    return values::leadingNumber(books.scalar("SELECT TOP 1 STATECD FROM COMP_DET").text());
}

/// The GST state code that the master gives the party; 0 for none.
double partyState(db::Connection& books, const QString& code) {
    const auto party = masters::LookupParty(books, code);
    return party ? party->stateCode.value_or(0) : 0;
}

/// The GST state code of the place of supply under which the lines are taxed: the company's state for a sale
/// within it, the buyer's for one across states. A modified invoice keeps its own while it keeps its party
/// and agrees with the split of its lines, as those keep the split they were saved with. 0 where no state
/// that the books know agrees with the lines: taxed across states, to a party that the master now places in
/// the company's state or in none.
double placeOfSupply(db::Connection& books, const Invoice& invoice, const std::optional<db::Row>& stored) {
    const double company = companyState(books);
    const std::optional<bool> withinState = isTaxedWithinState(invoice.lines);
    if (stored && values::sameText((*stored)["PARTY_CD"].text(), invoice.party)) {
        const double kept = (*stored)["SUPPLY_ST"].number();
        if (kept != 0 && (!withinState || (kept == company) == *withinState))
            return kept;
    }
    const double buyer = partyState(books, invoice.party);
    if (withinState.value_or(masters::isWithinState(company, buyer)))
        return company;
    return masters::isWithinState(company, buyer) ? 0 : buyer;
}

/// The party owes the bill amount; the sales, tax and round-off accounts share it.
void PostSaleToLedger(db::Connection& books, const Invoice& invoice, const Totals& totals) {
    using enum ledger::Side;
    namespace account = app::account;
    const QString& party = invoice.party;
    const QString withLrNo = invoice.narration + ' ' + invoice.lrNo;

    ledger::Postings postings{{Debit,
                               party,
                               account::Sales,
                               totals.billAmount,
                               invoice.billNo,
                               withLrNo,
                               {{"SUB_DESC", values::plainNumber(invoice.creditDays)}}},
                              {Credit, account::Sales, party, totals.assessable, invoice.billNo, withLrNo},
                              {Credit, account::Cgst, party, totals.taxes.central, {}, invoice.narration},
                              {Credit, account::Sgst, party, totals.taxes.state, {}, invoice.narration},
                              {Credit, account::Igst, party, totals.taxes.integrated, {}, invoice.narration}};
    if (totals.roundOff != 0)
        postings.push_back({totals.roundOff < 0 ? Debit : Credit, account::RoundOff, party,
                            std::abs(totals.roundOff), invoice.billNo, invoice.narration});
    ledger::replace(books, {app::book::Sales, invoice.number, invoice.date}, postings);
}

} // namespace

double nextVoucherNo(db::Connection& books) {
    return tables().nextNumber(books);
}

QString nextBillNo(db::Connection& books, const QString& billType) {
    const QString latest =
        books
            .scalar("SELECT TOP 1 BILL_NO FROM SALE WHERE BL_TYPE = ? AND BOOK_CD = ? ORDER BY VOUCH_NO DESC",
                    {billType.trimmed(), app::book::Sales})
            .text();
    // Two series that take turns leave the next free number close by. One that starts again where another has
    // gone far would ask once for every number taken: its numbers are read together.
    constexpr int kNearby = 32;
    QString billNo = billNoAfter(latest);
    for (int tries = 0; tries < kNearby; ++tries, billNo = billNoAfter(billNo))
        if (!isBillNoTaken(books, billNo, 0))
            return billNo;
    QSet<QString> taken;
    books.forEachRow(
        "SELECT BILL_NO FROM SALE WHERE BOOK_CD = ?", {app::book::Sales},
        [&taken](const db::Row& row) { taken.insert(row["BILL_NO"].text().trimmed().toUpper()); });
    while (taken.contains(billNo.toUpper()))
        billNo = billNoAfter(billNo);
    return billNo;
}

void checkNewVoucherNo(db::Connection& books, double number) {
    if (number < 1 || number != std::trunc(number))
        throw Refusal(Field::VoucherNo, app::message::InvalidEntry);
    if (tables().header(books, number))
        throw Refusal(Field::VoucherNo, app::message::NumberTaken);
}

void checkDate(QDate date, const values::Period& period) {
    if (!period.contains(date))
        throw Refusal(Field::Date, app::outsidePeriodText(period));
}

void checkBillNo(db::Connection& books, const Invoice& invoice) {
    if (invoice.billNo.trimmed().isEmpty())
        throw Refusal(Field::BillNo, "Blank Bill Number Not Allowed");
    if (isBillNoTaken(books, invoice.billNo, invoice.number) && !isStoredWith(books, invoice))
        throw Refusal(Field::BillNo, "Duplicate Bill No Not Allowed");
}

void saveInvoice(db::Connection& books, Invoice invoice, const values::Period& period,
                 const app::Stamps& stamps, std::optional<double> recalledNo) {
    // The checks are inside the transaction, so that no other running copy can take a number after them.
    db::Transaction save(books);
    invoice = checked(books, std::move(invoice), period, recalledNo);
    const Totals totals = totalsOf(invoice.lines);

    std::vector<db::Fields> lineRows;
    for (const InvoiceLine& line : invoice.lines)
        lineRows.push_back(StoreItemLine(invoice, line, static_cast<int>(lineRows.size()) + 1, stamps));
    const Transporter transporter = SaveTransport(books, invoice.transport);
    const double supplyState =
        placeOfSupply(books, invoice, recalledNo ? tables().header(books, invoice.number) : std::nullopt);
    tables().replace(books, invoice.number,
                     StoreSaleHeader(invoice, totals, transporter, supplyState, stamps), lineRows);
    PostSaleToLedger(books, invoice, totals);
    save.commit();
}

void deleteInvoice(db::Connection& books, double number) {
    db::Transaction deletion(books);
    tables().erase(books, number);
    ledger::replace(books, {app::book::Sales, number}, {});
    deletion.commit();
}

bool hasInvoices(db::Connection& books) {
    return books.firstRow("SELECT VOUCH_NO FROM SALE WHERE BOOK_CD = ? AND GSTPOST = 1", {app::book::Sales})
        .has_value();
}

std::optional<SavedInvoice> findInvoice(db::Connection& books, double number) {
    const auto header = tables().header(books, number);
    if (!header || (*header)["GSTPOST"].number() != 1)
        return std::nullopt;
    SavedInvoice invoice = invoiceOf(*header);
    for (const db::Row& row : books.query("SELECT SALEITM.*, ITEM.ITEM_NAME FROM SALEITM "
                                          "LEFT JOIN ITEM ON ITEM.ITEM_CD = SALEITM.ITEM_CD "
                                          "WHERE SALEITM.VOUCH_NO = ? AND SALEITM.BOOK_CD = ? ORDER BY SR_NO",
                                          {number, app::book::Sales}))
        invoice.lines.push_back(lineOf(row));
    return invoice;
}

db::Recordset rateHistory(db::Connection& books, const QString& party, const QString& itemCode,
                          const QString& unit) {
    // Left to itself the engine reads every sale of the item. For an item that sells all day it is quicker to
    // go back through the party's invoices, which is the order that an outer join imposes.
    constexpr int kManySales = 1000;
    const QString someSales = QString("SELECT TOP %1 ITEM_CD FROM SALEITM WHERE ITEM_CD = ?").arg(kManySales);
    const bool staple = books.query(someSales, {itemCode.trimmed()}).count() == kManySales;
    const QString sql = "SELECT TOP 6 S.VOUCH_NO, S.VOUCH_DT, S.BOOK_CD, S.BILL_NO, L.QUANTITY, L.RATE, "
                        "L.SALE_DISC, L.NET_AMOUNT FROM SALE AS S "
                        "%1 JOIN SALEITM AS L ON L.VOUCH_NO = S.VOUCH_NO AND L.BOOK_CD = S.BOOK_CD "
                        "WHERE S.PARTY_CD = ? AND S.BOOK_CD = ? AND L.ITEM_CD = ? AND L.SIZE_CD = ? "
                        "ORDER BY S.VOUCH_DT DESC, S.VOUCH_NO DESC";
    return books.query(sql.arg(staple ? "LEFT" : "INNER"),
                       {party.trimmed(), app::book::Sales, itemCode.trimmed(), unit});
}

bool wasTaxedWithinState(db::Connection& books, const SavedInvoice& invoice) {
    if (const std::optional<bool> split = isTaxedWithinState(invoice.lines))
        return *split;
    const double company = companyState(books);
    if (invoice.supplyState != 0)
        return invoice.supplyState == company;
    return masters::isWithinState(company, partyState(books, invoice.party));
}

} // namespace sales
