/*
 * Copies the company's particulars from the books into program-wide strings, and words the help
 * for the date keys. One table pairs each column with its string, and loadCompanyDetails() walks
 * it twice: first to empty the strings, then to fill those whose column the books have.
 * dateKeyHelp() shares nothing with it and works from its arguments alone.
 */
#include "app/company_details.h"

#include "app/state.h"

namespace app {
namespace {

// The pairs are constant but the strings they point to are not. A further particular needs only a
// pair here to be both cleared and loaded.
const std::pair<const char*, QString*> kParticulars[] = {{"ADDRS", &gCompAddress},
                                                         {"TINNO", &gCompTinNo},
                                                         {"CSTNO", &gCompCstNo},
                                                         {"PH1", &gCompPhone1},
                                                         {"PH2", &gCompPhone2},
                                                         {"EX_DTL", &gCompExDetail},
                                                         {"AD1", &gCompAdd1},
                                                         {"AD2", &gCompAdd2},
                                                         {"AREA", &gCompArea},
                                                         {"CITY", &gCompCity},
                                                         {"PLA_NO", &gCompPlaNo},
                                                         {"EX_REG_NO", &gCompExRegNo},
                                                         {"RANG", &gCompRange},
                                                         {"DIVI", &gCompDivision},
                                                         {"COMISNRT", &gCompCommissionerate},
                                                         {"C_BANK_NAME", &gCompBankName},
                                                         {"C_BRNCH", &gCompBankBranch},
                                                         {"C_IFSC", &gCompIfsc},
                                                         {"C_AC_NO", &gCompBankAcNo},
                                                         {"C_EMAIL", &gCompEmail},
                                                         {"GSTINNO", &gCompGstin},
                                                         {"STATE", &gCompState},
                                                         {"STATECD", &gCompStateCd},
                                                         {"CPIN", &gCompPin}};

} // namespace

void loadCompanyDetails(db::Connection& books) {
    // Cleared before the query, so that a failed query or an absent column cannot leave the
    // particulars of a company opened earlier.
    for (const auto& [column, copy] : kParticulars)
        copy->clear();

    db::Recordset details;
    try {
        // Asks for whatever columns there are, because naming one that the table lacks would fail
        // the whole statement.
        details = books.query("select COMP_DET.* FROM COMP_DET");
    } catch (const db::Error& error) {
        // Books without the table must still open, so that the database check can repair them.
        if (error.kind() != db::Error::Kind::Statement)
            throw;
    }
    for (const auto& [column, copy] : kParticulars) {
        // Only the first row counts. A table without rows, or a column it does not have, leaves
        // the string empty.
        if (!details.isEmpty() && details.columnNames().contains(column, Qt::CaseInsensitive))
            *copy = details.at(0)[QString(column)].text();
    }
}

QString dateKeyHelp(QDate today, const values::Period& period) {
    // The help lists the keys in this order. addMonths() falls back to the last day of a shorter
    // month, so from 31 January the Page Up entry shows the end of February.
    const std::pair<QDate, const char*> keys[] = {
        {today, "Press ::  F2 ::  Button To Get Current Date "},
        {period.from, "Press ::  F1 ::  Button To Get First Date of Accounting Period "},
        {period.to, "Press ::  F3 ::  Button To Last Date of Accounting Period "},
        {today.addDays(1), "Press ::  Up Arrow ::  Button Get Next Date"},
        {today.addDays(-1), "Press ::  Down Arrow ::  Button Get Previous Date"},
        {today.addMonths(1), "Press ::  Page Up ::  Button Get Next Month Date"},
        {today.addMonths(-1), "Press ::  Page Down ::  Button Get Previous Month Date"}};
    QStringList entries;
    for (const auto& [date, key] : keys)
        entries << '\'' + values::shortDate(date) + "' : " + key;
    // A blank line stands between two entries, and none follows the last.
    return entries.join("\r\n\r\n");
}

} // namespace app
