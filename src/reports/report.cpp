/*
 * Keeps the table of reports and the functions that run them. reportOf finds an entry by its menu
 * key; the entry's run function chooses a listing, with a detail where lines go under each row,
 * has it filled from the books and returns the table, with a title if the report's own is to be
 * replaced. unlessEmpty and evenIfEmpty settle what a result without entries becomes: no table at
 * all, or one that is shown empty. Reports that read a work table have it built first within the
 * same run.
 */
#include "reports/report.h"

#include "accounts/final_accounts.h"
#include "masters/lookups.h"
#include "reports/fill.h"
#include "reports/listings.h"
#include "reports/receivables.h"

namespace reports {
namespace {

using Table = std::shared_ptr<reportout::ReportTable>;

// The result is never null, so a report kept this way does not lead to the message that there are
// no records.
Table evenIfEmpty(Filled filled) {
    return std::make_shared<reportout::ReportTable>(std::move(filled.table));
}

Table unlessEmpty(Filled filled) {
    return filled.entries > 0 ? evenIfEmpty(std::move(filled)) : nullptr;
}

/// A report that is its listing and no more.
template <Table (*keep)(Filled), Listing (*listing)()>
Outcome flat(db::Connection& books, const Request& request, Dialogue&) {
    // No title is given, so the window keeps the report's own. As the choices are template
    // arguments, each combination is a plain function that fits Report::run.
    return {keep(LoadGridWithTotals(books, listing(), request))};
}

// The same with a Detail for the lines under each entry. quotations and challans serve both
// templates, once without their lines and once with them.
template <Table (*keep)(Filled), Listing (*listing)(), Detail (*detail)()>
Outcome detailed(db::Connection& books, const Request& request, Dialogue&) {
    return {keep(FillReportGrid(books, listing(), detail(), request))};
}

/// `lead` and the party's name, or nothing when `code` names no party.
QString partyTitle(db::Connection& books, const QString& lead, const QString& code) {
    // The code arrives as it stands in the box, hence the trimming. An empty result leaves the
    // report's own title in place.
    const auto party = masters::LookupParty(books, code.trimmed());
    return party ? lead + party->name : QString();
}

// Takes no filters and no dates, and is shown even when there are no categories.
Outcome categoryList(db::Connection& books, const Request& request, Dialogue&) {
    return {evenIfEmpty(LoadGridWithTotals(books, listings::categories(), request)), "DEPARTMENT MASTER"};
}

Outcome priceList(db::Connection& books, const Request& request, Dialogue& dialogue) {
    QString title;
    // Without a category the title stays empty and the window's caption remains.
    if (const QString& category = request.fields[Category]; !category.isEmpty())
        title = "Price List PRINT For : " +
                masters::LookupDept(books, category).value_or(masters::Category()).name;
    // Yes puts the items under their categories, No gives one run of items in the order of their
    // names.
    const bool byCategory = dialogue.ask("Category Wise Print = Yes\nContinious Print = No");
    return {unlessEmpty(byCategory ? FillReportGrid(books, listings::priceCategories(),
                                                    listings::categoryPrices(), request)
                                   : LoadGridWithTotals(books, listings::prices(), request)),
            title};
}

// Area and City are the fields by which the listing filters, so the title names them: North and
// Delhi end it with "Customers North Delhi".
Outcome closingBalanceList(db::Connection& books, const Request& request, Dialogue&) {
    QString title = "Closing Balance Statement For : Customers";
    for (const Field field : {Area, City}) {
        if (!request.fields[field].isEmpty())
            title += ' ' + request.fields[field];
    }
    // Has to come before the loading, since the listing reads the T_FINALNEW that this fills.
    accounts::BuildFinalAccounts(books, request.period);
    return {unlessEmpty(LoadGridWithTotals(books, listings::closingBalances(), request)), title};
}

/// Titled with its register's name, so that printed copies of the two can be told apart.
template <Listing (*listing)(const Request&), const char* name>
Outcome ListGstr1Invoices(db::Connection& books, const Request& request, Dialogue&) {
    // The listing needs the request as well as the loading does: it binds the company's state and
    // city as parameters of its columns.
    return {unlessEmpty(LoadGridWithTotals(books, listing(request), request)),
            QString("GSTR-1 %1 Sales Register : Company GSTIN No. : %2").arg(name, request.companyGstin)};
}

// Named arrays, because a string literal cannot be a template argument.
constexpr char kRegistered[] = "RD";
constexpr char kUnregistered[] = "URD";

Outcome salesRegister(db::Connection& books, const Request& request, Dialogue&) {
    return {unlessEmpty(LoadGridWithTotals(books, listings::sales(), request)),
            partyTitle(books, "Sales Bill Summary For : ", request.fields[Party])};
}

/// The party is named only when `anyDebtor` was selected.
QString outstandingTitle(db::Connection& books, const Request& request, bool anyDebtor) {
    // When several fields are filled in, City goes before Area and either of them before the
    // party.
    if (!request.fields[City].isEmpty())
        return "OutStanding Receivables  For : " + request.fields[City];
    if (!request.fields[Area].isEmpty())
        return "OutStanding Receivables For : " + request.fields[Area];
    return anyDebtor ? partyTitle(books, "Outstanding Receivables For : ", request.fields[Party]) : QString();
}

// CAL must be filled before anything else here, as the test for rows and both layouts read it. The
// filling has committed by the time the operator is warned or asked, which keeps the rule of
// Dialogue that no transaction is open during a call.
Outcome outstandingList(db::Connection& books, const Request& request, Dialogue& dialogue) {
    const bool anyDebtor = ON_AC_RECEIVABLES(books, request);
    if (!anyDebtor)
        dialogue.warn("pl select proper code");
    const QString title = outstandingTitle(books, request, anyDebtor);
    // CAL can be empty although customers were selected, when what they paid covers their bills up
    // to the last day. Returning here spares the operator a question about the layout of nothing.
    if (!books.firstRow("SELECT PARTY_CD FROM CAL"))
        return {nullptr, title};
    const bool withBills = dialogue.ask("Regular Report WIth Bill Detail = Yes\nParty Summary Only = No");
    // CAL is known to have rows by now, so the result needs no test for emptiness.
    return {evenIfEmpty(withBills ? FillReportGrid(books, listings::debtors(), listings::openBills(), request)
                                  : LoadGridWithTotals(books, listings::debtors(), request)),
            title};
}

} // namespace

// Both the table and the fallback are static, so the returned reference stays valid while the
// program runs. The comparison is exact to the letter case: "recipt" is found, "Recipt" is not.
const Report& reportOf(const QString& key) {
    using enum Kind;
    using namespace listings;
    // clang-format off
    static const Report none{"", "Reports", Dated, {}, "reports"};
    // The first match wins, so a key may stand here only once. The fields listed are the boxes
    // that the window enables; a filter whose field is missing from the list stays out of the
    // operator's reach.
    static const Report all[] = {
        {"accmastADD", "Party List PRINT", Dated, {Party, Area, City}, "party_list",
         flat<unlessEmpty, parties>},
        {"dept", "Category List Print", Undated, {}, "category_list",
         categoryList},
        {"priclstprn", "Price List PRINT", Prices, {Item, Category, Salesman}, "price_list",
         priceList},
        {"accmastclbl", "Closing Balance List Print", Accounts, {Party, Area, City, Category}, "reports",
         closingBalanceList},
        {"GSTR1-RD", "GST-1 RD Sales Register : Gstin No : ", Gstr1, {Party}, "gstr1_registered",
         ListGstr1Invoices<registeredSales, kRegistered>},
        {"GSTR1-URD", "GST-1 URD Sales Register : Gstin No : ", Gstr1, {Party}, "gstr1_unregistered",
         ListGstr1Invoices<unregisteredSales, kUnregistered>},
        {"SALEBILLSUMMARY", "SALE Bill Register", Dated, {Party, Area, City}, "sales_registers",
         salesRegister},
        {"slblreg", "SALE Bill Detailed Register", Dated, {Party, Area, City}, "sales_registers",
         detailed<unlessEmpty, detailedSales, saleLines>},
        {"QUOTREG", "Reports", Dated, {}, "reports",
         flat<evenIfEmpty, quotations>},
        {"QUOTREGDTL", "Reports", Dated, {}, "reports",
         detailed<evenIfEmpty, quotations, quotationLines>},
        {"CHLNRPT", "Challan Register", Dated, {Party, Area, City}, "reports",
         flat<evenIfEmpty, challans>},
        {"CHLNRPTDTL", "Challan Detailed Register", Dated, {Party, Area, City}, "reports",
         detailed<evenIfEmpty, challans, challanLines>},
        {"recipt", "Receipt Register", Accounts, {Party, Area, City, Category, Salesman}, "reports",
         flat<evenIfEmpty, receipts>},
        {"ONACRCV", "Outstandings Receivables", Accounts, {Party, Area, City, Category}, "reports",
         outstandingList},
    };
    // clang-format on
    const auto* found = std::ranges::find_if(all, [&](const Report& report) { return key == report.key; });
    // The fallback's run is null, which a caller has to test before calling it.
    return found == std::end(all) ? none : *found;
}

} // namespace reports
