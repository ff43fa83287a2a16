#include "company/details.h"

#include "masters/lookups.h"
#include "platform/values/number.h"

#include <algorithm>

namespace company {
namespace {

constexpr auto kSelect = "select COMP_DET.* FROM COMP_DET";

struct Particular {
    QString Details::*text;
    const char* column;
    int width;
    /// What is stored in place of a text shorter than `shortest`.
    const char* standIn = "";
    int shortest = 1;
};

constexpr Particular kParticulars[] = {
    {&Details::address, "ADDRS", 250},
    {&Details::state, "STATE", 250},
    {&Details::stateCode, "STATECD", 250},
    {&Details::pan, "PLA_NO", 50},
    {&Details::phone1, "ph1", 50},
    {&Details::phone2, "ph2", 50},
    {&Details::pin, "CPIN", 50},
    {&Details::gstin, "GSTINNO", 250, "."},
    {&Details::city, "CITY", 50, "Ahmedabad", 2},
    {&Details::email, "C_EMAIL", 150},
    {&Details::bankName, "C_BANK_NAME", 150, "."},
    {&Details::accountNo, "C_AC_NO", 150, "."},
    {&Details::branch, "C_BRNCH", 150, "."},
    {&Details::ifsc, "C_IFSC", 150, "."},
};

Details asStored(Details details) {
    for (const Particular& particular : kParticulars) {
        QString& text = details.*particular.text;
        // The length is that of the text as typed, before trimming. A city of one letter becomes
        // Ahmedabad and an empty GSTIN a full stop, while an empty PAN stays empty.
        text = text.size() < particular.shortest ? particular.standIn : text.trimmed();
    }
    return details;
}

void writeRow(db::Connection& books, const Details& details, const QString& formerName,
              const app::Stamps& stamps) {
    db::Fields fields{{"TERMS", 30},   {"AD1", "."},    {"AD2", "."},  {"AREA", "."},
                      {"C_PASS", "."}, {"C_SMTP", "."}, {"C_PORT", 0}, {"COMPNM", formerName}};
    for (const Particular& particular : kParticulars)
        fields.push_back({particular.column, details.*particular.text});

    db::Recordset rows = books.edit(kSelect);
    if (rows.isEmpty())
        rows.add(fields);
    else
        rows.update(fields);
    // Has no WHERE, so every row of the table gets the stamps.
    books.execute("update COMP_DET set MOBNOCO = ?, DATANM = ?, DATASENT = 'N'",
                  {stamps.mobNoCo, stamps.dataNm});
}

} // namespace

int longestText(QString Details::*particular) {
    const Particular* found = std::ranges::find(kParticulars, particular, &Particular::text);
    // The name has no row in kParticulars, being kept in the list, and so takes kLongestName.
    return found == std::end(kParticulars) ? kLongestName : found->width;
}

QString panOf(const QString& gstin) {
    // Takes the third to the twelfth character: 24ABCDE1234F1Z5 gives ABCDE1234F.
    return gstin.size() == 15 ? gstin.sliced(2, 10) : QString();
}

Details loadDetails(db::Connection& books) {
    Details details;
    // An empty table leaves all particulars blank.
    if (const std::optional<db::Row> row = books.firstRow(kSelect)) {
        for (const Particular& particular : kParticulars)
            details.*particular.text = (*row)[particular.column].text();
    }
    return details;
}

Details saveDetails(db::Connection& books, db::Connection& list, const CompanyYear& company,
                    const Details& typed, const app::Stamps& stamps) {
    const Details stored = asStored(typed);
    // Checks the stored form, and before anything is written, so that a refusal leaves both files
    // untouched.
    if (const auto mismatch =
            masters::gstinStateMismatch(stored.gstin, values::leadingNumber(stored.stateCode)))
        throw Refusal(&Details::gstin, *mismatch);
    // Rolled back unless committed, so a rename that fails undoes the row in the books too.
    db::Transaction save(books);
    writeRow(books, stored, company.name, stamps);

    // No transaction spans two files. The name goes first because it is the one that can be put back.
    renameCompany(list, company.code, stored.name);
    try {
        save.commit();
    } catch (const db::Error&) {
        // `company` must therefore carry the name from before the save.
        renameCompany(list, company.code, company.name);
        throw;
    }
    return stored;
}

} // namespace company
