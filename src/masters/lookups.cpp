/*
 * Reads single master records from the books into plain structs, and prepares some of their texts
 * for use elsewhere. Each lookup returns nothing when no row has the code, so a caller can tell a
 * missing record from one with empty columns. The lookups by a text code trim it first, so blanks
 * around a typed code do not matter.
 */
#include "masters/lookups.h"

#include "platform/values/number.h"
#include "platform/values/text.h"

#include <algorithm>

namespace masters {
namespace {

// Keeps a Null apart from a stored 0, which number() alone would not show to the caller.
std::optional<double> numberIfAny(const db::Value& value) {
    return value.isNull() ? std::nullopt : std::optional(value.number());
}

} // namespace

// The pointer leads into `units`, so it is valid only while the item lives and that vector is
// unchanged.
const ItemUnit* Item::findUnit(const QString& unit) const {
    const auto found = std::find_if(units.begin(), units.end(),
                                    [&](const ItemUnit& row) { return values::sameText(row.unit, unit); });
    return found == units.end() ? nullptr : &*found;
}

std::optional<Party> LookupParty(db::Connection& books, const QString& code) {
    const auto found = books.firstRow("SELECT * FROM ACCOUNT WHERE ACC_CD = ?", {code.trimmed()});
    if (!found)
        return std::nullopt;
    // Some columns hold something other than their names say: the PAN is read from BANK_NAME.
    // Whatever writes an account must use the same columns.
    const db::Row& row = *found;
    return Party{.code = row["ACC_CD"].text(),
                 .name = row["ACC_NAME"].text(),
                 .group = row["GROUP_CD"].number(),
                 .person = row["PERSON_NM"].text(),
                 .address1 = row["ADD1"].text(),
                 .address2 = row["ADD2"].text(),
                 .area = row["AREA"].text(),
                 .city = row["CITY"].text(),
                 .pinCode = row["PINCODE"].text(),
                 .phone = row["PHONE1"].text(),
                 .email = row["EMAIL"].text(),
                 .gstin = row["GSTINNO"].text(),
                 .stateCode = numberIfAny(row["STATECD"]),
                 .pan = row["BANK_NAME"].text(),
                 .creditDays = row["CREDIT_DAY"].number(),
                 .openingBalance = row["OP_BAL"].number(),
                 .closingBalance = row["CL_BAL"].number()};
}

std::optional<Category> LookupDept(db::Connection& books, const QString& code) {
    const auto found = books.firstRow("SELECT * FROM DEPTMENT WHERE DEPT_CD = ?", {code.trimmed()});
    if (!found)
        return std::nullopt;
    const db::Row& row = *found;
    return Category{.code = row["DEPT_CD"].text(),
                    .name = row["DEPT_NAME"].text(),
                    .hsn = row["HSNCODE"].text(),
                    .description = row["ITEMDESC"].text(),
                    .taxRate = row["RATEOFTAX"].number(),
                    .cessRate = row["RATEOFCESS"].number()};
}

std::optional<Item> LookupItem(db::Connection& books, const QString& code) {
    const auto found = books.firstRow("SELECT * FROM ITEM WHERE ITEM_CD = ?", {code.trimmed()});
    if (!found)
        return std::nullopt;
    const db::Row& row = *found;
    Item item{.code = row["ITEM_CD"].text(),
              .name = row["ITEM_NAME"].text(),
              .shortName = row["ITEM_SNAME"].text(),
              .category = row["DEPT_CD"].text(),
              .hsn = row["HSNCODE"].text(),
              .taxRate = numberIfAny(row["RATEOFTAX"]),
              .cessRate = row["RATEOFCESS"].number()};
    // The IIf gives the unit named in UOM a 0 and the others a 1, which puts the main unit first
    // and sorts the rest by name: BOX, KG and PCS with a UOM of PCS come as PCS, BOX, KG. When UOM
    // matches no unit, the order is by name alone. The parameters follow the order of the question
    // marks.
    books.forEachRow("SELECT SIZE_CD, SALE_RATE1, SALE_DISC, PUR_RATE, OP_STK FROM ITEMDTL WHERE ITEM_CD = ? "
                     "ORDER BY IIf(SIZE_CD = ?, 0, 1), SIZE_CD",
                     {item.code, row["UOM"].text()}, [&](const db::Row& unit) {
                         // The values are taken by position, so the SELECT list and the members of
                         // ItemUnit must stay in the same order.
                         item.units.push_back({unit[0].text(), unit[1].number(), unit[2].number(),
                                               unit[3].number(), unit[4].number()});
                     });
    return item;
}

std::optional<QString> gstinStateMismatch(const QString& gstin, double stateCode) {
    const QString registered = gstin.trimmed();
    if (registered.isEmpty() || registered == ".")
        return std::nullopt;
    // Made before the prefix is examined, because both messages below end with it.
    const QString given = stateCode == 0 ? QString("no State Code is given")
                                         : "the State Code is " + values::plainNumber(stateCode);
    const QString prefix = registered.left(2);
    if (prefix.size() < 2 || !prefix[0].isDigit() || !prefix[1].isDigit())
        return QString("GSTIN %1 does not begin with the two digits of its state, and %2.")
            .arg(registered, given);
    // The comparison is by number, so the prefix 07 agrees with a state code of 7. With a state
    // code of 0, a GSTIN that begins with 27 gets the message that no State Code is given.
    if (prefix.toInt() == stateCode)
        return std::nullopt;
    return QString("GSTIN %1 is of state %2, but %3.").arg(registered, prefix, given);
}

QString fitted(const QString& text, int width) {
    const QString whole = text.trimmed();
    if (whole.size() <= width)
        return whole;
    // A word ends where a blank follows it, and the text cut at `width` may end with a whole word.
    const qsizetype blank = whole.lastIndexOf(' ', width);
    // "Blue Cotton Shirt" at width 11 has a blank at index 11, just past the cut, and gives "Blue
    // Cotton"; at width 10 the last blank is at 4 and gives "Blue"; at width 3 there is none, and
    // the word is cut to "Blu". The final trim matters where several blanks stand together.
    return (blank > 0 ? whole.left(blank) : whole.left(width)).trimmed();
}

std::optional<QString> LookupGroup(db::Connection& books, double code) {
    const auto found = books.firstRow("SELECT GROUP_NAME FROM GRP WHERE GROUP_CD = ?", {code});
    return found ? std::optional((*found)[0].text()) : std::nullopt;
}

} // namespace masters
